// The field an operator accepted survives the program's end: the next start-up runs the stored heat
// format with it, so the main screen, the rotation and Select Racers agree, after a plain restart
// and after the restart that a change of the lane count asks for. What cannot come back is told.
#include "engine/installationwindow.h"
#include "engine/nostartupwindow.h"
#include "engine/startup.h"
#include "platform/serial/seriallink.h"
#include "settings/captions.h"
#include "setup/racerselection.h"
#include "setupfixture.h"

#include <QFile>

using namespace vyn;
using frmSelectRacers::RacerSelection;

namespace {

using NoWindow = vyntest::NoStartUpWindow;

class Restart : public vyntest::SetupTest {
protected:
  void SetUp() override {
    SetupTest::SetUp();
    setMSComm1(&link);
    // The first start, as the program makes it: the shipped settings (four lanes, demo mode).
    startUp();
  }
  void TearDown() override {
    installationwindow::programCalls() = {};
    setMSComm1(nullptr);
  }

  void startUp() {
    NoWindow window;
    RunStartUp(window);
    EndStartUp();
    seams.prompts.clear();
  }
  // The program ends and starts again on the same data folder.
  void restart() {
    ResetProgramState();
    setMSComm1(&link);
    NoWindow window;
    RunStartUp(window);
  }

  // The race-format dialog's OK for a heat format on the straight sequence, then Select Racers
  // accepting the lane names and the waiting racers in slots 1, 2 ...
  void acceptField(int16_t type, const QStringList& laneNames, const QStringList& waiting) {
    frmVynRaceFormat::RaceFormatDialog d;
    d.Form_Load();
    d.c.cmbRaceFormat = type;
    d.cmbRaceFormat_Click();
    d.c.optSeq = {true, false, false};
    d.optSeq_Click();
    ASSERT_TRUE(d.cmdOk_Click());
    for (int lane = 1; lane <= laneNames.size(); ++lane) raceScreen.lblName[size_t(lane)].Caption = " " + laneNames[lane - 1];
    RacerSelection s;
    s.Form_Load();
    for (qsizetype i = 0; i < waiting.size(); ++i) {
      s.lstRace << waiting[i];
      s.lstRaceIndex = int(s.lstRace.size()) - 1;
      s.cmdSitOut_Click(int(i) + 1);
    }
    ASSERT_TRUE(s.CommandOK_Click());
    seams.prompts.clear();
  }

  // The installation window's lane list set to a new count, the restart it asks for accepted.
  void changeLaneCount(int lanes) {
    bool ended = false;
    installationwindow::programCalls().endProgram = [&ended] { ended = true; };
    installationwindow::InstallationForm form = installationwindow::Form_Load();
    seams.prompts.answerMessage(MsgResult::Ok);
    installationwindow::cmbNoOfLanes_Click(form, int16_t(lanes - 1));
    ASSERT_TRUE(ended);
    seams.prompts.clear();
  }

  // The field in the racer table: name, start lane and start slot of racers 1..NumRacers.
  static QStringList racerTable() {
    QStringList rows;
    for (int racer = 1; racer <= modRotation::NumRacers; ++racer) {
      const RacerRecord& r = modRotation::Racers(racer);
      rows << QString("%1 lane %2 slot %3").arg(r.Name).arg(r.StartLane).arg(r.StartSitOutSlot);
    }
    return rows;
  }
  // The waiting racers Select Racers shows in its slots, and the racers it counts.
  static QStringList selectionSlots(int* total) {
    RacerSelection s;
    s.Form_Load();
    QStringList names;
    for (int slot = 1; slot <= frmSelectRacers::kSlots && !s.sitOuts[size_t(slot)].Name.isEmpty(); ++slot) {
      names << s.sitOuts[size_t(slot)].Name;
    }
    *total = s.TotalRacers;
    return names;
  }

  MemoryLink link;
};

}  // namespace

// Six racers on four lanes, two of them waiting: the same six after a restart, numbered as the
// accept numbered them, the same rotation of 6 heats ("1234" and two sit-outs, one position on
// each heat), the caption counting them, and Select Racers holding the same two in its slots.
TEST_F(Restart, TheAcceptedFieldComesBackWithTheStoredHeatFormat) {
  acceptField(RaceTypes::RoundRobinTimedHeats, {"Ann", "Bo", "Cy", "Dee"}, {"Eve", "Fay"});
  const QStringList accepted = {"Ann lane 1 slot 0", "Bo lane 2 slot 0", "Cy lane 3 slot 0",
                                "Dee lane 4 slot 0", "Eve lane 0 slot 1", "Fay lane 0 slot 2"};
  ASSERT_EQ(racerTable(), accepted);
  ASSERT_EQ(modRotation::NumHeats, 6);
  EventTables before;
  before.keep();

  restart();
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(racerTable(), accepted);
  EXPECT_EQ(modRotation::NumHeats, 6);
  EXPECT_TRUE(before.sameHeats(6));
  EXPECT_EQ(windowTitles.lblRaceFormat, "Round Robin #1/6");
  int total = 0;
  EXPECT_EQ(selectionSlots(&total), QStringList({"Eve", "Fay"}));
  EXPECT_EQ(total, 6);
}

// Four lanes become three: in a round robin the racer of lane 4 waits first, before the two who
// waited already, so nobody is left out: "123" padded with three sit-outs is 6 heats. A rotation
// race runs the lanes alone: its fourth racer has no place, and the operator is told whom it
// leaves out.
TEST_F(Restart, ALaneCountChangeKeepsTheFieldOrSaysWhoIsLeftOut) {
  struct Case {
    int16_t type;
    QStringList waiting;
    QStringList field;
    const char* title;
    QStringList messages;
  };
  const Case cases[] = {
      {RaceTypes::RoundRobinTimedHeats,
       {"Eve", "Fay"},
       {"Ann lane 1 slot 0", "Bo lane 2 slot 0", "Cy lane 3 slot 0", "Dee lane 0 slot 1", "Eve lane 0 slot 2",
        "Fay lane 0 slot 3"},
       "Round Robin #1/6",
       {}},
      {RaceTypes::RotationTimedHeats,
       {},
       {"Ann lane 1 slot 0", "Bo lane 2 slot 0", "Cy lane 3 slot 0"},
       "Rotation #1/3",
       {"The last accepted field does not fit this event on 3 lanes; left out: Dee"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ResetProgramState();
    setMSComm1(&link);
    g.NumLanes = 4;
    QFile::remove(settingsPath("VynInstallation.dat"));
    QFile::copy(QString(VYN_DIST_DIR) + "/VynDat/VynInstallation.dat", settingsPath("VynInstallation.dat"));
    startUp();
    acceptField(c.type, {"Ann", "Bo", "Cy", "Dee"}, c.waiting);
    changeLaneCount(3);

    restart();
    EXPECT_EQ(g.NumLanes, 3);
    EXPECT_EQ(racerTable(), c.field);
    EXPECT_EQ(windowTitles.lblRaceFormat, c.title);
    EXPECT_EQ(seams.prompts.messageTexts(), c.messages);
  }
}

// A field file that cannot be read: one message naming it, and the event starts with the racers
// of the lanes, as a start-up without a field does.
TEST_F(Restart, AFieldThatCannotBeReadIsToldOnceNamingItsFile) {
  acceptField(RaceTypes::RoundRobinTimedHeats, {"Ann", "Bo", "Cy", "Dee"}, {"Eve", "Fay"});
  ASSERT_TRUE(QFile::remove(settingsPath("RoundRobinChamp.dat")));

  restart();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_TRUE(seams.prompts.messages()[0].text.contains(settingsPath("RoundRobinChamp.dat")))
      << seams.prompts.messages()[0].text.toStdString();
  EXPECT_EQ(racerTable(), QStringList({"Ann lane 1 slot 0", "Bo lane 2 slot 0", "Cy lane 3 slot 0", "Dee lane 4 slot 0"}));
  EXPECT_EQ(windowTitles.lblRaceFormat, "Round Robin #1/4");
}

// More waiting racers than Select Racers has slots: the first 90 wait, in file order, and the two
// after them are named (4 lanes and 90 waiting: "1234" padded with 90 sit-outs, 94 heats).
TEST_F(Restart, WaitingRacersBeyondTheSlotsAreNamed) {
  acceptField(RaceTypes::RoundRobinTimedHeats, {"Ann", "Bo", "Cy", "Dee"}, {});
  QByteArray field = "Ann\r\nBo\r\nCy\r\nDee\r\n";
  for (int k = 1; k <= 92; ++k) field += QString("W%1\r\n").arg(k).toLatin1();
  vyntest::writeFile(settingsPath("RoundRobinChamp.dat"), field);

  restart();
  EXPECT_EQ(seams.prompts.messageTexts(),
            QStringList({"The last accepted field does not fit this event on 4 lanes; left out: W91, W92"}));
  ASSERT_EQ(modRotation::NumRacers, 94);
  EXPECT_EQ(modRotation::Racers(5).Name, "W1");
  EXPECT_EQ(modRotation::Racers(94).Name, "W90");
  EXPECT_EQ(modRotation::Racers(94).StartSitOutSlot, 90);
  EXPECT_EQ(windowTitles.lblRaceFormat, "Round Robin #1/94");
}
