#include "engine/programstate.h"

#include "engine/finishrules.h"
#include "engine/hooks.h"
#include "engine/racecontrol.h"
#include "model/lapstats.h"
#include "model/mainmenus.h"
#include "model/raceformat.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "model/selltimewindow.h"
#include "results/datafiles.h"
#include "results/qualify.h"
#include "results/textreports.h"
#include "results/viewlaps.h"
#include "results/viewresults.h"
#include "settings/appsettings.h"
#include "settings/captions.h"
#include "settings/modsound.h"
#include "track/diagnostics.h"
#include "track/iprotocol.h"
#include "track/modautodetectcomport.h"

#include <memory>

// Left as they are, on purpose:
// - the data folders' paths (common/datafolders): where the installation lives, found by the
//   start-up; tests point them at folders of their own before they reset;
// - the seams (platform/services) and the serial link in use (platform/serial/seriallink):
//   installed by the program or by a test, not state of the race;
// - the result tables (results/resultgrids, the live lap rows of results/livelaps): bound by
//   address to the result windows' grids; each is rebuilt from what it shows when that changes,
//   which the reset marks (MarkResultsChanged);
// - caches that compare what they were built from (lap statistics' per-lane caches, emptied by
//   lapstats::ResetAll; the qualifying table's last rows; the result tables' inputs);
// - guards that are set only for the length of a call (race control's pause, the delay timers'
//   ticks, the port search) and the printout hold (platform/printer), empty outside its scope;
// - the open race-format dialog and rotation table (setup/): set by the window while it is open;
// - what is told once per run (a damaged file, a file that cannot be read, a modal window holding
//   up the start, an error of a delay timer's tick): the operator is not told again;
// - the display locale (common/textformat), the system's.

namespace vyn {

void ResetProgramState() {
  // The race state and the models the windows draw. The race state is too large for the stack; a
  // fresh one is made once and copied.
  static const auto fresh = std::make_unique<const RaceState>();
  g = *fresh;
  raceScreen = RaceScreen{};
  mainMenus = MainMenus{};
  optionBoxesEnabled = OptionBoxesEnabled{};
  sellTimeWindow = SellTimeWindow{};
  modRotation::ClearAll();
  lapstats::ResetAll();
  MarkResultsChanged();

  // The settings, the window titles and the sound switches.
  appSettings() = AppSettings{};
  windowTitles = WindowTitles{};
  ModSound::RaceSoundOn.fill(0);
  ModSound::RaceSoundPlayed.fill(0);
  ModSound::LapSoundOn.fill(0);
  ModSound::LapSoundFile = {};
  ModSound::ForgetReportedProblems();

  // The track interface: no protocol object, the test windows' models fresh.
  Protocol.reset();
  diagWindow = DiagWindow{};
  sensorStatusWindow = SensorStatusWindow{};
  modAutoDetectComPort::sReply.clear();

  // The results: qualifying order, report texts, sort orders.
  modQualify::QualifyOrder.fill(0);
  DataFileTitle.clear();
  SummaryTextHeader.clear();
  SummaryTextBody.clear();
  LapTextHeader.clear();
  LapTextBody.clear();
  modViewLaps::SortLapsByTime = false;
  modGrid::SortCol = 0;
  modGrid::SortOrder = 0;

  // The race's own: the flag, race control's timers off (the race loop, a pending track-call
  // pause, the count-downs between heats), every hook empty.
  flagDisplay = FlagDisplay{};
  race::StopTimers();
  ClearHooks();
}

}  // namespace vyn
