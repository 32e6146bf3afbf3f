// Lists of names that hold what the program never writes: the roster, the field of the last event
// and a qualifying file give only the names that could be read, every list that shows them shows
// the same, and the file is named in one message.
#include "settings/captions.h"
#include "model/qualifyline.h"
#include "settings/filedamage.h"
#include "setup/lateracer.h"
#include "setup/racerselection.h"
#include "settings/roster.h"
#include "setup/rosteredit.h"
#include "setupfixture.h"
#include "support/noise.h"

using namespace vyn;
using frmSelectRacers::RacerSelection;

namespace {

class DamagedLists : public vyntest::SetupTest {
protected:
  QString qualifyFile() const { return QualifiersFolder + "Qualify240101-1200.txt"; }
  QString fieldFile() const { return settingsPath("RoundRobinChamp.dat"); }
};

using vyntest::noise;

QByteArray lines(int count, const char* pattern) {
  QByteArray bytes;
  for (int i = 1; i <= count; ++i) bytes += QByteArray(pattern).replace("%", QByteArray::number(i)) + "\r\n";
  return bytes;
}

// A qualifying line as the qualifying save writes it.
QByteArray qualifyLine(int rank, const char* name, const char* best) {
  return QByteArray::number(rank).leftJustified(3, ' ') + QByteArray(name).leftJustified(20, ' ', true) + best + "\r\n";
}

}  // namespace

TEST_F(DamagedLists, RosterGivesOnlyNamesThatCouldBeReadAndNamesTheFileOnce) {
  struct Case {
    const char* what;
    QByteArray content;
    QStringList names;  // empty with `many`: the count below
    int many;
    bool damaged;
  };
  const Case cases[] = {
      {"a name with control characters", "Ann\r\nB\x02ob\x7f\r\nCarl\r\n", {"Ann", "Carl"}, 0, true},
      {"a crash's zeros at the end", "Ann\r\nBob\r\n" + QByteArray(4096, '\0'), {"Ann", "Bob"}, 0, true},
      {"random bytes", noise(64 * 1024, 7), {}, 0, true},
      {"a name longer than the input box takes", QByteArray(kLongestName + 1, 'a') + "\r\nAnn\r\n", {"Ann"}, 0, true},
      {"more names than the lists hold", lines(kMaxRosterNames + 1, "N%"), {}, kMaxRosterNames, true},
      // What the program writes, older runs included (a name holding a comma reads as two).
      {"the longest name", QByteArray(kLongestName, 'a') + "\r\n", {QString(kLongestName, 'a')}, 0, false},
      {"a name with a comma", "Ann\r\n  Bob, Carl\r\nD\xe9sir\xe9\r\n",
       {"Ann", "Bob", "Carl", QString::fromUtf8("D\u00e9sir\u00e9")}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vyntest::writeFile(rosterPath(), c.content);
    seams.prompts.clear();
    const QStringList names = readRoster();
    if (c.many > 0) {
      ASSERT_EQ(names.size(), c.many);
      EXPECT_EQ(names.last(), QStringLiteral("N%1").arg(c.many));
    } else {
      EXPECT_EQ(names, c.names);
    }
    EXPECT_EQ(readRoster(), names);
    EXPECT_EQ(seams.prompts.messageTexts(), c.damaged ? QStringList{damagedFileMessage(rosterPath())} : QStringList{});
  }
}

TEST_F(DamagedLists, EveryListShowsTheSameRosterAfterOneMessage) {
  vyntest::writeFile(rosterPath(), "Ann\r\n\x01\x02\x03\r\nBob\r\n\x1b[2J\r\nCarl\r\n");
  const QStringList want{"Ann", "Bob", "Carl"};

  modVynTimer::LoadNamesIntoComboBoxes();
  for (int lane = 1; lane <= g.NumLanes; ++lane) EXPECT_EQ(windowTitles.SelectName[size_t(lane)], want + QStringList{"Empty"});
  frmVynAddRacer::RosterEditor roster;
  roster.Form_Load();
  EXPECT_EQ(roster.lstRacers, want);
  RacerSelection selection;
  selection.Form_Load();
  EXPECT_EQ(selection.lstRacers, want);
  frmVynLateRacer::LateRacer late;
  late.Form_Load();
  EXPECT_EQ(late.lstRacers, want);
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{damagedFileMessage(rosterPath())});

  // A name added to a damaged roster is kept with the names that could be read: the file is
  // written again whole, and reads sound from then on.
  seams.prompts.answerInput(QString("dan"));
  ASSERT_TRUE(roster.cmdAdd_Click());
  EXPECT_EQ(vyntest::readFile(rosterPath()), "Ann\r\nBob\r\nCarl\r\nDan\r\n");
  seams.prompts.answerInput(QString("eve"));
  ASSERT_TRUE(roster.cmdAdd_Click());
  EXPECT_EQ(vyntest::readFile(rosterPath()), "Ann\r\nBob\r\nCarl\r\nDan\r\nEve\r\n");
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}

TEST_F(DamagedLists, FieldOfTheLastEventPutsNoUnreadableNameInASitOut) {
  struct Case {
    const char* what;
    QByteArray content;
    QStringList waiting;
    bool damaged;
  };
  const Case cases[] = {
      {"names with control characters", "R1\r\nW1\r\n\x01\x02\x03\x04\r\nW2\r\n\x7f\x80\x81\r\nW3\r\n", {"W1", "W2", "W3"}, true},
      {"random bytes", noise(16 * 1024, 11), {}, true},
      {"more names than racers", lines(201, "W%"), {}, true},
      {"the field as written", "R1\r\nW1\r\n\r\nW2\r\n", {"W1", "W2"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heatFormat(RaceTypes::RoundRobinTimedHeats);
    raceScreen.lblName[1].Caption = " R1";
    vyntest::writeFile(fieldFile(), c.content);
    seams.prompts.clear();
    RacerSelection s;
    s.Form_Load();
    QStringList waiting;
    for (int slot = 1; slot <= frmSelectRacers::kSlots; ++slot) {
      const QString& name = s.sitOuts[size_t(slot)].Name;
      EXPECT_TRUE(isReadableName(name)) << slot;
      if (!name.isEmpty()) waiting << name;
    }
    if (QByteArray(c.what) == "more names than racers") {
      // 200 names read, 90 placed.
      EXPECT_EQ(waiting.size(), frmSelectRacers::kSlots);
      EXPECT_EQ(waiting.first(), "W1");
    } else {
      EXPECT_EQ(waiting, c.waiting);
    }
    const QStringList messages = seams.prompts.messageTexts();
    EXPECT_EQ(messages.contains(damagedFileMessage(fieldFile())), c.damaged) << messages.join('\n').toStdString();
    EXPECT_EQ(messages.count(damagedFileMessage(fieldFile())), c.damaged ? 1 : 0);
  }
}

TEST_F(DamagedLists, QualifyingFileGivesOnlyLinesAQualifyingSaveWrites) {
  const QByteArray zoe = qualifyLine(1, "Zoe", "12.345");
  const QByteArray max = qualifyLine(2, "Max", "13.000");
  QByteArray many;
  for (int rank = 1; rank <= 300; ++rank) many += qualifyLine(rank, "Racer", "20.000");
  struct Case {
    const char* what;
    QByteArray content;
    QStringList race;  // empty with `many`: the count below
    int count;
    bool damaged;
  };
  const Case cases[] = {
      {"lines with control characters", zoe + "\x01\x02\x7fjunk\x03\r\n" + max, {"1  Zoe", "2  Max"}, 0, true},
      {"a line no save writes", zoe + "Hello there, world\r\n" + max, {"1  Zoe", "2  Max"}, 0, true},
      {"a line longer than any", zoe + qualifyLine(2, "Max", QByteArray(40, '9').constData()), {"1  Zoe"}, 0, true},
      {"random bytes", noise(64 * 1024, 5), {}, 0, true},
      {"more qualifiers than racers", many, {}, 200, true},
      // As the save writes them: a name holding a comma, a best lap with a decimal comma, no lap.
      {"as saved", qualifyLine(1, "Smith, J", "12,345") + qualifyLine(2, "Ann", "999.999") + "\r\n",
       {"1  Smith, J", "2  Ann"}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vyntest::writeFile(qualifyFile(), c.content);
    RacerSelection s;
    s.Form_Load();
    seams.prompts.clear();
    seams.prompts.answerFile(qualifyFile());
    s.mnuLoadQualifiers_Click();
    if (c.count > 0) {
      ASSERT_EQ(s.lstRace.size(), c.count);
      EXPECT_EQ(s.lstRace.last(), QStringLiteral("200Racer"));
    } else {
      EXPECT_EQ(s.lstRace, c.race);
    }
    EXPECT_EQ(seams.prompts.messageTexts(), c.damaged ? QStringList{damagedFileMessage(qualifyFile())} : QStringList{});
  }
}
