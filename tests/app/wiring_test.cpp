// The program's wiring: every hook set, every slot emptied and race control's timers stopped when
// the main window goes, the race loop stopped by the test window's load, the result windows' slots
// reaching nothing once those windows are gone, a heat's files written without a window; Continue
// asks an open race-format dialog for the time or laps it lacks.
#include "app/wiring.h"
#include "common/textformat.h"
#include "engine/enginefixture.h"
#include "engine/hooks.h"
#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "platform/clocktimer.h"
#include "platform/racetimer.h"
#include "results/resultgrids.h"
#include "engine/ui/frmvyntimer.h"
#include "results/ui/resultwindows.h"
#include "setup/raceformatdialog.h"
#include "setup/ui/frmvynraceformat.h"
#include "track/diagnostics.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

using namespace vyn;

namespace {

class Wiring : public vyntest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    main = std::make_unique<frmVynTimer>();
    results = std::make_unique<ResultWindows>(main.get());
    WireWindows(*main, *results);
  }
  void TearDown() override {
    closeWindows();
    EngineTest::TearDown();
  }
  // As at the program's end: the result windows first, then the main window.
  void closeWindows() {
    results.reset();
    main.reset();
  }
  std::unique_ptr<frmVynTimer> main;
  std::unique_ptr<ResultWindows> results;
};

std::string nameOf(const HookSlot& s) { return std::string(s.hook) + "." + s.slot; }

}  // namespace

TEST_F(Wiring, LeavesNoHookUnset) {
  int count = 0;
  ForEachHookSlot([&count](const HookSlot& s) {
    ++count;
    EXPECT_TRUE(s.set) << nameOf(s) << " is not set";
  });
  EXPECT_GT(count, 0);
}

// Nothing of the race runs on once the main window is gone: neither the race loop nor a
// count-down between heats that would start the next heat.
TEST_F(Wiring, TheMainWindowGoneEmptiesEverySlotAndStopsRaceControlsTimers) {
  race::Timer1().setEnabled(true);
  race::tmrDelayView().setEnabled(true);
  race::tmrDelayRotate().setEnabled(true);
  closeWindows();
  ForEachHookSlot([](const HookSlot& s) { EXPECT_FALSE(s.set) << nameOf(s); });
  EXPECT_FALSE(race::Timer1().isEnabled());
  EXPECT_FALSE(race::tmrDelayView().isEnabled());
  EXPECT_FALSE(race::tmrDelayRotate().isEnabled());
}

// The test window's load in the core, whoever calls it, leaves the race loop stopped: the window
// reads the interface itself.
TEST_F(Wiring, TheTestWindowsCoreLoadStopsTheRaceLoop) {
  vyntest::InterfaceInMemory interface;
  race::Timer1().setEnabled(true);
  frmVynDiag::Form_Load();
  EXPECT_FALSE(race::Timer1().isEnabled());
}

// At the program's end the result windows go before the main window: what still reaches for them
// through their slots prints nothing and opens no window.
TEST_F(Wiring, TheResultWindowsGoneFirstTheirSlotsReachNothing) {
  results.reset();
  race::RaceOverCalls& over = race::raceOverCalls();
  ASSERT_TRUE(over.AutoPrintSummary && over.ShowRaceResults && resultWindowCalls().UnloadResultWindows);
  over.AutoPrintSummary(false);
  over.AutoPrintResults(true);
  over.ReshowResultWindows();
  over.ShowQualify();
  over.ShowRaceResults();
  resultWindowCalls().tablesRefreshed();
  resultWindowCalls().UnloadResultWindows();
  EXPECT_TRUE(seams.printer.documents().isEmpty());
  EXPECT_EQ(main->findChild<ResultWindow*>(), nullptr);
}

// A heat of a heat race ends after the windows are gone (the program's end, a test of the core):
// its result block goes to the event's running result files all the same, the lap file holding
// the same block followed by the laps.
TEST_F(Wiring, AHeatEndedWithoutAWindowAppendsItsBlocksToTheRunningResultFiles) {
  closeWindows();
  setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  seams.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
  vyntest::raceFormat(RaceTypes::LapRace, 3);
  vyntest::heatOne(2, QStringLiteral("1234"));
  const char* names[] = {"Ann", "Bob", "Cy", "Di"};
  for (int r = 1; r <= 4; ++r) modRotation::Racers(r).Name = QString::fromLatin1(names[r - 1]);
  cross(1, 1000);  // Ann's first crossing: lap 0
  cross(1, 5000);  // lap 1 in 4.000
  cross(2, 6000);  // Bob's first crossing: lap 0
  race::RaceOrHeatOver();
  // Worked out by hand: heat 1 of the event opens with the separator; every lane column holds the
  // racer's laps in that lane, the average is over the one heat, the best lap of the racer's lane
  // or "Sit-Out" without one; the lap block lists lap 1 (lap 0 never) and ends at the empty lap 2.
  const QByteArray heat =
      "\r\n\r\n\r\n"
      "Heat 1 of 2\tDec-17-2026\t9:05\r\n"
      "Racers         \tLane 1\tLane 2\tLane 3\tLane 4\tAvg\tTotal\tBest Lap\r\n"
      "Ann            \t1\t0\t0\t0\t1\t1\t4.000\r\n"
      "Bob            \t0\t0\t0\t0\t0\t0\tSit-Out\r\n"
      "Cy             \t0\t0\t0\t0\t0\t0\tSit-Out\r\n"
      "Di             \t0\t0\t0\t0\t0\t0\tSit-Out\r\n";
  const QByteArray laps =
      "\tLane 1\tLane 2\tLane 3\tLane 4\r\n"
      "Lap\tAnn\tBob\tCy\tDi\r\n"
      "1\t4.000\t-\t-\t-\t\r\n"
      "\r\n\r\n\r\n\r\n";
  EXPECT_EQ(vyntest::readFile(DataFolder + "DefaultRaceFile.txt"), heat);
  EXPECT_EQ(vyntest::readFile(DataFolder + "DefaultRaceFileWithLaps.txt"), heat + laps);
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}

// Continue while a race-format dialog is open with neither a time nor a lap count: the race does
// not go on, the operator is asked for one and the dialog's list of the format's limit (time or
// laps) gets the focus. Once the dialog is gone the limits count as chosen again.
TEST_F(Wiring, ContinueWithARaceFormatDialogLackingTimeAndLapsAsksForThem) {
  g.DemoMode = 1;
  for (const bool timed : {true, false}) {
    seams.prompts.clear();
    raceScreen.cmdStartState = StartButton::Continue;
    raceScreen.cmdStartEnabled = true;
    {
      frmVynRaceFormatWindow dialog(main.get());
      // The operator chooses the format in the dialog.
      emit dialog.cmbRaceFormat->activated(timed ? RaceTypes::TimedRace : RaceTypes::LapRace);
      dialog.show();
      dialog.model().c.cmbTime = -1;
      dialog.model().c.cmbLaps = -1;
      race::cmdStart_Click();
      ASSERT_EQ(seams.prompts.messages().size(), 1) << timed;
      EXPECT_EQ(seams.prompts.messages()[0].text, QStringLiteral("Please select Time or Laps "));
      EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), QStringLiteral("Continue"));
      EXPECT_EQ(dialog.focusWidget(), timed ? dialog.cmbTime : dialog.cmbLaps) << timed;
    }
    EXPECT_FALSE(frmVynRaceFormat::LimitsUnset());
  }
}
