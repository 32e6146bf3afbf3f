// The reset of the program's state: every global of the core holds its start value when the
// program starts, and holds it again after a reset however it was changed.
#include "engine/finishrules.h"
#include "engine/hooks.h"
#include "engine/programstate.h"
#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "engine/startsequence.h"
#include "model/lapstats.h"
#include "model/mainmenus.h"
#include "model/raceformat.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "model/selltimewindow.h"
#include "platform/clocktimer.h"
#include "platform/racetimer.h"
#include "platform/services.h"
#include "results/datafiles.h"
#include "results/qualify.h"
#include "results/textreports.h"
#include "results/viewlaps.h"
#include "results/viewresults.h"
#include "settings/appsettings.h"
#include "settings/captions.h"
#include "settings/modsound.h"
#include "track/clsprotocol3.h"
#include "track/diagnostics.h"
#include "track/iprotocol.h"
#include "track/modautodetectcomport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace vyn;

namespace {

// A global: how a run changes it, and whether it holds its start value.
struct Global {
  // Printed when a check fails, to tell which row it was.
  const char* name;
  // Must change something that atStart looks at, or the test stops at this row.
  std::function<void()> dirty;
  // Reads the live global at each call. The test asks it three times: before any change, after
  // dirty, and after the reset.
  std::function<bool()> atStart;
};

// For number arrays of any type or length; an empty one counts as all zero.
bool allZero(const auto& values) {
  for (const auto& v : values) {
    if (v != 0) return false;
  }
  return true;
}

// One row for each global or group of related globals. State added to the program is checked here
// only once it has a row, with a dirty and an atStart that look at the same fields.
std::vector<Global> globals() {
  using namespace modRotation;
  return {
      {"g",
       [] {
         // A sample of g's fields rather than all of them: plain numbers, cells deep inside
         // arrays, a text and a nested record.
         g.NumLanes = 6;
         g.HwTimeMs = 1234;
         g.LapTimes[3][100] = 4.5f;
         g.RacerNameByLane[2] = QStringLiteral("Al");
         g.RaceFormat.NumLaps = 25;
         g.SellRemainingByLane[8] = 60;
       },
       [] {
         // RaceFormat is compared whole with a default record, so a leftover in any field its
         // comparison covers fails; the other fields are checked one by one.
         return g.NumLanes == 0 && g.HwTimeMs == 0 && g.LapTimes[3][100] == 0 && g.RacerNameByLane[2].isEmpty() &&
                g.RaceFormat == RaceFormatRecord{} && g.SellRemainingByLane[8] == 0;
       }},
      {"race loop", [] { race::Timer1().setEnabled(true); }, [] { return !race::Timer1().isEnabled(); }},
      {"raceScreen",
       [] {
         raceScreen.cmdStartState = StartButton::Pause;
         raceScreen.lblRaceOverVisible = true;
         raceScreen.delay.RotateLeftSec = 12;
         raceScreen.lblName[3].Caption = QStringLiteral("Cy");
       },
       [] {
         // The start button's start value is the named state Start, so it is checked by name and
         // not as a zero.
         return raceScreen.cmdStartState == StartButton::Start && !raceScreen.lblRaceOverVisible &&
                raceScreen.delay.RotateLeftSec == 0 && raceScreen.lblName[3].Caption.isEmpty();
       }},
      {"mainMenus", [] { mainMenus.mnuFile = false; }, [] { return mainMenus == MainMenus{}; }},
      {"optionBoxesEnabled", [] { optionBoxesEnabled.AutoPrint = false; },
       [] { return optionBoxesEnabled == OptionBoxesEnabled{}; }},
      {"sellTimeWindow",
       [] {
         sellTimeWindow.Visible = true;
         // The start value here is -1, so a reset that merely cleared this to 0 would fail the
         // check.
         sellTimeWindow.cmbTimeIncrement = 3;
       },
       [] { return !sellTimeWindow.Visible && sellTimeWindow.cmbTimeIncrement == -1; }},
      {"heat and racer tables",
       [] {
         NumRacers = 5;
         CurHeat = 2;
         NumHeats = 7;
         NumHeatColumns = 3;
         LaneSequence = QStringLiteral("1234");
         // These calls give access to the cells of the tables themselves, so assigning to them
         // changes the program's state.
         Racers(3).Name = QStringLiteral("Cy");
         LaneByRacerHeat(2, 2) = 1;
         RacerByLaneHeat(1, 2) = 2;
         RunByRacerHeat(2, 2) = 1;
         PointsByPlace(1) = 9;
         PointsIndexByPlace(1) = 4;
         AddLapsToPoints = 1;
       },
       [] {
         // The same cells are read again while NumRacers and NumHeats are 0, so the tables must
         // stay readable at these indexes whatever the counts say.
         return NumRacers == 0 && CurHeat == 0 && NumHeats == 0 && NumHeatColumns == 0 && LaneSequence.isEmpty() &&
                Racers(3).Name.isEmpty() && LaneByRacerHeat(2, 2) == 0 && RacerByLaneHeat(1, 2) == 0 &&
                RunByRacerHeat(2, 2) == 0 && PointsByPlace(1) == 0 && PointsIndexByPlace(1) == 0 && AddLapsToPoints == 0;
       }},
      {"lapStats",
       [] {
         lapStats.AvgLapSecByLane[1] = 4.2f;
         lapStats.MedianLapTextByLane[2] = QStringLiteral("4.20");
       },
       [] { return lapStats.AvgLapSecByLane[1] == 0 && lapStats.MedianLapTextByLane[2].isEmpty(); }},
      {"appSettings",
       [] {
         // One field is changed in each of the four parts, so a reset that skipped a part would be
         // noticed.
         appSettings().installation.TrackName = QStringLiteral("Basement Oval");
         appSettings().options.ShowTips = 1;
         appSettings().sounds.AnnounceLapTimes = 1;
         appSettings().installationControls.Disable[2] = 1;
       },
       [] {
         const AppSettings& s = appSettings();
         // Each part is compared whole with a default-built one, which covers more than the single
         // field changed above.
         return s.installation == InstallationFile{} && s.options == OptionsFile{} && s.sounds == SoundsFile{} &&
                s.installationControls == InstallationControls{};
       }},
      {"windowTitles",
       [] {
         windowTitles.Caption = QStringLiteral("Vyn Timer Track#03");
         windowTitles.HeightTwips = 4755;
         windowTitles.LaneControlsVisible[4] = true;
       },
       [] {
         return windowTitles.Caption.isEmpty() && windowTitles.HeightTwips == 0 && !windowTitles.LaneControlsVisible[4];
       }},
      {"sound switches",
       [] {
         ModSound::RaceSoundOn[3] = -1;
         ModSound::RaceSoundPlayed[4] = -1;
         ModSound::LapSoundOn[1] = 1;
         ModSound::LapSoundFile[0] = QStringLiteral("best.wav");
       },
       [] {
         // allZero compares with 0 and so suits the number arrays; the file names are texts and
         // are compared with an array of three empty strings.
         return allZero(ModSound::RaceSoundOn) && allZero(ModSound::RaceSoundPlayed) && allZero(ModSound::LapSoundOn) &&
                ModSound::LapSoundFile == std::array<QString, 3>{};
       }},
      {"Protocol", [] { Protocol = std::make_unique<clsProtocol3>(); }, [] { return Protocol == nullptr; }},
      {"diagWindow", [] { diagWindow.Caption = QStringLiteral("Test"); }, [] { return diagWindow.Caption.isEmpty(); }},
      {"sensorStatusWindow", [] { sensorStatusWindow.Visible = true; }, [] { return !sensorStatusWindow.Visible; }},
      {"sReply", [] { modAutoDetectComPort::sReply = QStringLiteral("V3.0"); },
       [] { return modAutoDetectComPort::sReply.isEmpty(); }},
      {"QualifyOrder", [] { modQualify::QualifyOrder[1] = 4; }, [] { return allZero(modQualify::QualifyOrder); }},
      {"report texts",
       [] {
         // The chained assignment gives all five texts the same content; what they hold does not
         // matter, only that none is empty.
         DataFileTitle = SummaryTextHeader = SummaryTextBody = LapTextHeader = LapTextBody = QStringLiteral("x");
       },
       [] {
         return DataFileTitle.isEmpty() && SummaryTextHeader.isEmpty() && SummaryTextBody.isEmpty() &&
                LapTextHeader.isEmpty() && LapTextBody.isEmpty();
       }},
      {"sort orders",
       [] {
         // The lap order and the grid's column and direction are separate globals, so each is
         // changed and checked.
         modViewLaps::SortLapsByTime = true;
         modGrid::SortCol = 2;
         modGrid::SortOrder = 1;
       },
       [] { return !modViewLaps::SortLapsByTime && modGrid::SortCol == 0 && modGrid::SortOrder == 0; }},
      {"flagDisplay",
       [] {
         flagDisplay.Picture = FlagPicture::Checkered;
         flagDisplay.RaceOverForeColor = 0x0000FF;
       },
       [] { return flagDisplay.Picture == FlagPicture::None && flagDisplay.RaceOverForeColor == 0; }},
      {"penalty delay", [] { race::PauseButton(1.5f); }, [] { return !race::tmrPenaltyDelay().isEnabled(); }},
      {"delays between heats",
       [] {
         // Both timers are switched on directly, without running a heat to its end.
         race::tmrDelayView().setEnabled(true);
         race::tmrDelayRotate().setEnabled(true);
       },
       [] { return !race::tmrDelayView().isEnabled() && !race::tmrDelayRotate().isEnabled(); }},
      {"hooks",
       [] {
         // One callback is set in each of two separate groups of hooks.
         race::raceOverCalls().ShowQualify = [] {};
         startseq::mainWindowCalls().redraw = [] {};
       },
       [] {
         bool anySet = false;
         // Goes through the hook slots instead of naming the two set above, so a callback left in
         // any slot it visits fails the check.
         ForEachHookSlot([&anySet](const HookSlot& slot) { anySet = anySet || slot.set; });
         return !anySet;
       }},
  };
}

// The order matters: the start values are checked first with no reset before them, then each row
// is changed, then a single reset must restore them all. Since nothing is reset at the beginning,
// a test run earlier in the same process must not leave these globals changed.
TEST(ProgramState, ResetPutsEveryGlobalBackToItsStartValue) {
  ScopedTestServices seams;
  // The table holds functions and no saved values, so building it once serves all three passes.
  const std::vector<Global> table = globals();
  // As the program starts.
  for (const Global& global : table) EXPECT_TRUE(global.atStart()) << global.name << " at program start";

  for (const Global& global : table) {
    global.dirty();
    // Without this, a row whose dirty had no effect would pass the last check even if the reset
    // ignored that global.
    ASSERT_FALSE(global.atStart()) << global.name << " was not changed";
  }
  // Read after the changes and just before the reset, so that a difference found later comes from
  // the reset and not from the dirty functions.
  const uint64_t changes = ResultsChangeCount();
  ResetProgramState();
  // EXPECT lets the loop go on, so one run names every global the reset missed.
  for (const Global& global : table) EXPECT_TRUE(global.atStart()) << global.name;
  // The result tables rebuild from what they show.
  EXPECT_NE(ResultsChangeCount(), changes);
}

}  // namespace
