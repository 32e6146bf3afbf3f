/*
 * Runs the roster editor against a real roster file and checks the file's bytes, the editor's list
 * and the recorded prompts. Answers have to be queued before the click that asks for them, because
 * a click prompts and acts in one call. The recorder keeps its messages until cleared, so their
 * indexes count from the last clear.
 */
#include "setup/rosteredit.h"
#include "setupfixture.h"

#include <QFile>

using namespace vyn;
using frmVynAddRacer::RosterEditor;

namespace {

class RosterEditTest : public vyntest::SetupTest {};

TEST_F(RosterEditTest, AddedNamesAreTrimmedInProperCaseAtTheEnd) {
  writeRoster({"Ann", "BOB"});
  RosterEditor r;
  r.Form_Load();
  EXPECT_EQ(r.lblQty(), "Total number of Racers: 2");
  QStringList selection;
  r.addedToSelection = [&selection](const QString& name) { selection << name; };
  seams.prompts.answerInput(QString("  mary jo SMITH "));
  EXPECT_TRUE(r.cmdAdd_Click());
  EXPECT_EQ(seams.prompts.inputs()[0].prompt, "Enter new Racer name");
  EXPECT_EQ(seams.prompts.inputs()[0].title, "Add Racer");
  // A name stored in capitals only is not the proper-case name.
  seams.prompts.answerInput(QString("bob"));
  EXPECT_TRUE(r.cmdAdd_Click());
  EXPECT_EQ(vyntest::readFile(rosterPath()), "Ann\r\nBOB\r\nMary Jo Smith\r\nBob\r\n");
  EXPECT_EQ(r.lblQty(), "Total number of Racers: 4");
  EXPECT_EQ(selection, QStringList({"Mary Jo Smith", "Bob"}));

  // The typed name is put in proper case before the comparison, which is case-sensitive: ANN
  // becomes Ann and matches, while bob became Bob and did not match BOB.
  seams.prompts.answerInput(QString("ANN"));
  EXPECT_FALSE(r.cmdAdd_Click());
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Ann already exists");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Racer");
}

TEST_F(RosterEditTest, NamesThatWouldSplitOrSwallowOthersAreRefused) {
  writeRoster({"Ann"});
  RosterEditor r;
  r.Form_Load();
  for (const char* typed : {"Smith, John", "\"Quick\" Al"}) {
    seams.prompts.clear();
    seams.prompts.answerInput(QString(typed));
    EXPECT_FALSE(r.cmdAdd_Click()) << typed;
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList({badRacerNameMessage()}));
    // The add used up the first answer, so the same text is queued again for the rename.
    seams.prompts.answerInput(QString(typed));
    r.cmdModify_Click({0});
  }
  EXPECT_EQ(vyntest::readFile(rosterPath()), "Ann\r\n");
  EXPECT_EQ(r.lstRacers, QStringList({"Ann"}));
}

TEST_F(RosterEditTest, ModifyAndDeleteRewriteTheFile) {
  writeRoster({"Ann", "Bob", "Cy", "Dee"});
  RosterEditor r;
  r.Form_Load();
  r.cmdModify_Click({});
  r.cmdDelete_Click({});
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({"Select name from list to modify", "Select name from list to delete"}));
  EXPECT_EQ(seams.prompts.messages()[0].title, "Modify Racer");
  EXPECT_EQ(seams.prompts.messages()[1].title, "Delete Racer");

  // The first selected entry is renamed; blanks stay and a name already there is accepted.
  seams.prompts.answerInput(QString(" dee"));
  // The lowest index wins, not the first one passed: {2, 1} renames Bob at 1.
  r.cmdModify_Click({2, 1});
  EXPECT_EQ(seams.prompts.inputs().last().defaultText, "Bob");
  EXPECT_EQ(vyntest::readFile(rosterPath()), "Ann\r\n Dee\r\nCy\r\nDee\r\n");
  // All indexes refer to the list before the deletion, in whatever order they come: 3, 0 and 2
  // take out Dee, Ann and Cy and leave index 1.
  r.cmdDelete_Click({3, 0, 2});
  EXPECT_EQ(vyntest::readFile(rosterPath()), " Dee\r\n");
  EXPECT_EQ(r.lblQty(), "Total number of Racers: 1");
}

TEST_F(RosterEditTest, APartlyReadRosterIsNeverWrittenBack) {
  QFile::remove(rosterPath());
  RosterEditor r;
  r.Form_Load();
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList({"File not found"}));
  r.lstRacers = QStringList{"Ghost"};
  r.cmdDelete_Click({0});
  EXPECT_FALSE(QFile::exists(rosterPath()));
  // Once the file is there again, it is read before it is rewritten.
  writeRoster({"Ann", "Ghost", "Bob"});
  // Ghost is at 0 in this list but at 1 in the file, so deleting by bare position would remove Ann
  // instead.
  r.lstRacers = QStringList{"Ghost"};
  r.cmdDelete_Click({0});
  EXPECT_EQ(vyntest::readFile(rosterPath()), "Ann\r\nBob\r\n");
}

}  // namespace
