#pragma once
// The shared race data: every variable of the running race or heat and the shared settings values
// that windows and modules read and write directly. One global `g` lives for the life of the
// program; at program start every variable holds 0, "" or False.
//
// Types follow the stored and transmitted forms: Integer = int16_t (truth values True -1,
// False 0; check boxes 0/1), Long = int32_t, Single = float. Lane arrays are indexed by lane 1..8
// (index 0 left empty); entries above NumLanes hold values that nothing reads.
#include "model/raceformat.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

namespace vyn {

inline constexpr int kMaxLanes = 8;
// The last lap index of the lap tables (laps 0..3000).
inline constexpr int kLastLap = 3000;

// Sentinels.
inline constexpr int32_t kNoBestLapMs = 999999;             // BestLapMsByLane, RacerRecord best laps
inline constexpr int16_t kFinishLapNotAssigned = 3000;      // FinishLapByLane
inline constexpr int32_t kNoDeadlineMs = 2147483647;        // RaceEndMs
inline constexpr int32_t kNoCrossingSeenMs = -1000;         // LastTriggerMsByLane
inline constexpr int32_t kNoLapTimeMs = -1;                 // ShownLapTimeMsByLane: the lap has no time
// A lap of the lap tables without a time: a lap added by hand, or counted when the race clock
// could not time it (after noise on the interface's line or a reopened port). The tables' reset
// value, so every lap past a lane's count reads so too.
inline constexpr float kNoLapTime = 0.0f;

// Values of RaceOverState.
namespace RaceOver {
inline constexpr int16_t Running = 0;   // race running, also idle before a start
inline constexpr int16_t Coasting = 1;  // end reached, track power off, crossings counted until RaceEndMs
inline constexpr int16_t Over = 2;      // interface paused, race timer off, end-of-heat work done
}  // namespace RaceOver

template <typename T>
using LaneArray = std::array<T, kMaxLanes + 1>;  // index by lane 1..8
// Lap table: [lane 1..8][lap 0..3000], seconds rounded to three decimals.
using LapTable = std::array<std::array<float, kLastLap + 1>, kMaxLanes + 1>;

struct RaceState {
  // --- Race clock and race state ---
  int32_t HwTimeMs = 0;        // sum of the interface's millisecond increments; every crossing is stamped with it
  int32_t RaceStartMs = 0;     // race time = HwTimeMs - RaceStartMs
  int32_t RaceEndMs = 0;       // finish deadline, then end of the coast; kNoDeadlineMs = none
  int16_t RaceOverState = 0;   // RaceOver::Running / Coasting / Over
  int16_t CheckeredShown = 0;  // True once the checkered flag was given
  int16_t WhiteFlagShown = 0;  // True once the white flag was given
  int16_t TrackCallActive = 0; // True from a track-call pause until Continue, abort or reset
  int16_t MaxLapCount = 0;     // highest LapCountByLane of the race
  QString DateStamp;           // "yymmdd-hhmm" stamp for default result file names
  QString RaceFileName;        // "yymmdd-hhmm" of the start of heat 1: names the event's heat result text file
  int16_t ScreenDivider = 0;   // race loop tick counter, 5 down to 0
  int16_t IsPractice = 0;      // True for race types 0 and 1
  int16_t NumLanes = 0;        // 1..8

  // --- Per lane ---
  LaneArray<int16_t> LapCountByLane{};        // FirstLapMinus1 = no crossing yet
  LaneArray<int32_t> LapStartMsByLane{};      // clock at which the current lap began
  LaneArray<int32_t> LapEndMsByLane{};        // clock of the last counted crossing (ranking tie-break)
  LaneArray<int32_t> ShownLapTimeMsByLane{};  // lap time shown in the lane row; kNoLapTimeMs = none
  LaneArray<int32_t> BestLapMsByLane{};       // kNoBestLapMs = none
  LaneArray<int32_t> LastTriggerMsByLane{};   // last crossing seen; kNoCrossingSeenMs = none
  LaneArray<int16_t> LapRestartByLane{};      // 1: the next crossing has no lap time and starts the lap timing again
  LaneArray<int16_t> FinishLapByLane{};       // kFinishLapNotAssigned = not assigned
  LaneArray<int32_t> LapHoldUntilMsByLane{};  // the lane row marks a fresh lap until then
  LaneArray<int16_t> ShortLapFlagByLane{};    // 1 after a too-short crossing, 0 after a counted lap
  LaneArray<int16_t> AnnounceByLane{};        // 0/1: speak this lane's lap times
  LaneArray<int16_t> LaneByPosition{};        // lane holding race position p
  LaneArray<int16_t> PositionByLane{};        // its inverse: the screen row of a lane
  LaneArray<int16_t> LaneByHeatPosition{};    // the same for the heat ranking
  LaneArray<int16_t> HeatPositionByLane{};    // its inverse, as the ranking works it out
  LaneArray<QString> RacerNameByLane;         // index 0 left empty
  LaneArray<QString> LagBehindTextByLane;     // gap to the car ahead
  LaneArray<QString> LagFirstTextByLane;      // gap to the leader
  LaneArray<int32_t> DemoNextMsByLane{};      // demo: time of the next simulated crossing
  LaneArray<int32_t> DemoRangeMsByLane{};     // demo: random spread of a simulated lap
  LaneArray<int32_t> DemoMinMsByLane{};       // demo: minimum of a simulated lap
  LaneArray<int16_t> DemoSlowByLane{};        // demo: chance of a slow lap, 1..18
  LaneArray<int32_t> RowColorByLane{};        // row colour of each lane on the race screen

  // --- Lap tables: seconds by lane 1..8 and lap 0..3000; kNoLapTime = a lap without a time ---
  LapTable LapTimes{};
  LapTable SortedLapTimes{};

  // --- The race format of the current event (saved in VynRaceFormatSettings.dat) ---
  RaceFormatRecord RaceFormat;

  // --- Race options (filled from the options settings) ---
  float MinLapTimeSec = 0;        // minimum lap time, seconds
  int16_t MinLapBreakOut = 0;     // 0/1: every crossing restarts the lap clock
  int16_t FirstLapMinus1 = 0;     // -1 race begins with lap 0, 0 with lap 1
  int32_t CoastTimeMs = 0;        // coast after a timed or lap-heat end and after a track-call pause
  int32_t CoastCountedMs = 0;     // part of the pause coast counted as race time
  int32_t CoastUncountedMs = 0;   // CoastTimeMs - CoastCountedMs
  float PenaltyDelaySec = 0;      // delay from a track-call press to the pause
  int16_t StartDelaySec = 0;      // the options' start delay, seconds (its count: raceScreen.delay)

  // --- Installation values in effect (the track name and number, the sell-time and password
  // switches and the lane lengths are read from the settings alone: appSettings().installation) ---
  int16_t CommPort = 0;           // 1..16 (0 = none chosen)
  int16_t DemoMode = 0;           // 0/1: simulate crossings, never write to the port; set by AppSettings::SetDemoMode
  QString ScaleText;              // e.g. "1:24"
  int16_t ScaleFactor = 0;        // N of the scale 1:N
  int16_t InstallationReady = 0;  // True while no list is being filled from code
  int16_t ComPortOpenFailed = 0;  // True when the port failed to open while the installation window was shown
  LaneArray<float> SpeedMultiplierByLane{};

  // --- Main window ---
  int16_t ResizeEnabled = 0;      // False until the end of start-up
  int16_t FormHeight = 0;         // main window height, twips
  QString LagColumnCaption;       // saved caption of the lag column header
  QString BestColumnCaption;      // saved caption of the best column header
  QString RaceTitle;
  int16_t LapsNotSaved = 0;
  int16_t SummaryNotSaved = 0;
  QString InterfaceVersion;       // the interface's version reply

  // --- Selling track time per lane ---
  int16_t TimeIncrementIndex = 0;              // step selected in the sell-time window
  // Sold time is counted in 32 bits: a rental of hours holds more seconds than 16 bits can.
  LaneArray<int32_t> SellMinutesByLane{};      // minutes sold (0 = none)
  LaneArray<int16_t> SellRunningByLane{};      // truth value: the lane's countdown runs
  LaneArray<int64_t> SellStartMsByLane{};      // when the countdown started, on the program's monotonic clock
  LaneArray<int32_t> SellRemainingByLane{};    // seconds left, never below 0
};

// The one race state of the program.
extern RaceState g;

// True when lane is 1..8.
inline bool isLane(int lane) { return lane >= 1 && lane <= kMaxLanes; }

namespace modVynTimer {
// The lane starts counting again: no crossing yet, its lap times cleared.
void ResetLaneLaps(int lane);
}  // namespace modVynTimer

}  // namespace vyn
