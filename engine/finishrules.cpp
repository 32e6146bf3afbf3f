#include "engine/finishrules.h"

#include "common/itemform.h"
#include "common/textformat.h"
#include "model/enginetables.h"
#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "engine/ranking.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "platform/racetimer.h"
#include "platform/services.h"
#include "results/qualify.h"
#include "results/resultgrids.h"
#include "settings/appsettings.h"
#include "settings/defaults.h"
#include "settings/modsound.h"
#include "track/iprotocol.h"

#include <algorithm>
#include <cmath>

namespace vyn {

FlagDisplay flagDisplay;

namespace race {

namespace {

// Race sounds of the flags.
constexpr int kWhiteFlagSound = 9;
constexpr int kRedFlagSound = 10;
constexpr int kCheckeredFlagSound = 18;

bool raceSoundOn(int k) { return ModSound::RaceSoundOn[size_t(k)] != 0; }

// Track power off, and the interface's clock stopped, through the protocol object (when there is
// one).
void trackPowerOff() {
  if (Protocol) Protocol->SendRelayON(false);
}

void pauseInterface() {
  if (Protocol) Protocol->Pause();
}

// Shows a flag and keeps it for the end of a pause.
void showFlag(int16_t picture) {
  flagDisplay.Picture = picture;
  flagDisplay.FlagState = picture;
}

void raceOverRed() { flagDisplay.RaceOverForeColor = kColorRed; }

// A clock value a number of milliseconds after now, rounded to whole milliseconds and kept inside
// the clock's range.
int32_t clockAfter(double ms) {
  const double value = roundHalfEven(double(g.HwTimeMs) + ms);
  return int32_t(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

int16_t lapCount(int lane) { return isLane(lane) ? g.LapCountByLane[size_t(lane)] : g.FirstLapMinus1; }

// The white flag for the leader on its last lap.
void whiteFlag(int leader) {
  if (!isLane(leader)) return;
  if (g.RaceFormat.NumLaps == 1 || g.WhiteFlagShown != 0) return;
  if (g.LapCountByLane[size_t(leader)] != g.RaceFormat.NumLaps - 1) return;
  if (raceSoundOn(kWhiteFlagSound)) ModSound::PlayRaceWav(QStringLiteral("White Flag.wav"));
  showFlag(FlagPicture::White);
  g.WhiteFlagShown = -1;
}

// The leader has completed the race distance and the checkered flag is still to come.
bool leaderFinished(int leader) {
  return isLane(leader) && g.LapCountByLane[size_t(leader)] == g.RaceFormat.NumLaps && g.CheckeredShown == 0;
}

// The checkered flag's sound, picture and red race-over text.
void checkeredShown() {
  if (raceSoundOn(kCheckeredFlagSound)) ModSound::PlayRaceWav(QStringLiteral("Checkered Flag.wav"));
  raceOverRed();
  showFlag(FlagPicture::Checkered);
}

// Finish laps at the checkered flag: the leader (position 1) stops at its count, the lanes at
// positions 2.. get othersFinishLap(lane).
template <typename F>
void setFinishLaps(const LaneArray<int16_t>& byPosition, F othersFinishLap) {
  const int leader = byPosition[1];
  g.FinishLapByLane[size_t(leader)] = g.LapCountByLane[size_t(leader)];
  const int lanes = lanesInUse();
  for (int p = 2; p <= lanes; ++p) {
    const int lane = byPosition[size_t(p)];
    if (isLane(lane)) g.FinishLapByLane[size_t(lane)] = othersFinishLap(lane);
  }
}

// The checkered flag when the leader completes the race distance; byPosition lists the lanes in
// race order (1-based).
void checkeredFlag(const LaneArray<int16_t>& byPosition) {
  const int leader = byPosition[1];
  if (!leaderFinished(leader)) return;
  checkeredShown();
  // The leader counts no more laps; every other lane may complete the lap it is on.
  setFinishLaps(byPosition, [](int lane) { return int16_t(g.LapCountByLane[size_t(lane)] + 1); });
  g.CheckeredShown = -1;

  // The others' deadline: 1.5 minimum laps early in the race, else 1.4 of the leader's best lap.
  if (g.LapCountByLane[size_t(leader)] < 3) {
    g.RaceEndMs = clockAfter(OptionMinLapSeconds() * 1000 * 1.5);
  } else {
    g.RaceEndMs = clockAfter(1.4 * double(g.BestLapMsByLane[size_t(leader)]));
  }
}

// A running race reaches its end at once: power off, the end follows on the next tick.
void endWithoutCoast() {
  trackPowerOff();
  raceOverRed();
  g.RaceOverState = RaceOver::Coasting;
  g.RaceEndMs = g.HwTimeMs;
}

}  // namespace

double OptionMinLapSeconds() {
  double value = 0;
  if (parseItemNumber(appSettings().minLapTimeText().trimmed(), &value) && std::isfinite(value)) return value;
  if (parseItemNumber(defaultOptions().minLapTimeText(), &value)) return value;
  return 0;
}

bool LaneTakesPart(int lane) {
  if (lane < 1 || lane > lanesInUse()) return false;
  if (appSettings().laneDisabled(lane)) return false;
  return g.RaceFormat.HeatRace == 0 || (laneInSequence(lane) && racerInLane(lane) > 0);
}

void CheckFinish() {
  switch (g.RaceFormat.RaceType) {
    case 1:
      FinishTimeKill();
      FinishCoast();
      break;
    case 2:
    case 4:
      ModSound::PlayHalfWay();
      FinishWhiteFlag();
      FinishCheckeredFlag();
      FinishCurrentLap();
      FinishCoast();
      break;
    case 3:
    case 5:
    case 6:
      ModSound::PlayTimeLeft();
      FinishTimeKill();
      FinishCoast();
      break;
    case 7:
      ComputePositionHeat();
      ModSound::PlayHalfWay();
      FinishWhiteFlagHeat();
      FinishCheckeredFlagHeat();
      FinishEndNow();
      FinishCoast();
      break;
    case 8:
      ComputePosition();
      ModSound::PlayHalfWay();
      FinishWhiteFlag();
      FinishCheckeredFlag();
      FinishEndNow();
      FinishCoast();
      break;
    case 9:
      ModSound::PlayHalfWay();
      FinishWhiteFlag();
      FinishLapTrialFlag();
      FinishAllLaps();
      FinishCoast();
      break;
    case 10:
      ModSound::PlayTimeLeft();
      FinishTimeKill();
      FinishCoast();
      modQualify::RefreshQualifyDisplay(resultGrids.QualifyGrid);
      break;
    default:
      break;
  }
}

void FinishWhiteFlag() { whiteFlag(g.LaneByPosition[1]); }

void FinishWhiteFlagHeat() { whiteFlag(g.LaneByHeatPosition[1]); }

void FinishCheckeredFlag() { checkeredFlag(g.LaneByPosition); }

void FinishCheckeredFlagHeat() { checkeredFlag(g.LaneByHeatPosition); }

void FinishLapTrialFlag() {
  const int leader = g.LaneByPosition[1];
  if (!leaderFinished(leader)) return;
  g.CheckeredShown = -1;
  checkeredShown();
  // Every car runs the full distance.
  setFinishLaps(g.LaneByPosition, [](int) { return g.RaceFormat.NumLaps; });
}

void FinishFlag() {
  if (modRotation::CurHeat < modRotation::NumHeats) {
    if (raceSoundOn(kRedFlagSound)) ModSound::PlayRaceWav(QStringLiteral("Red Flag.wav"));
    showFlag(FlagPicture::Red);
    raceOverRed();
  } else {
    if (raceSoundOn(kCheckeredFlagSound)) ModSound::PlayRaceWav(QStringLiteral("Checkered Flag.wav"));
    g.RaceOverState = RaceOver::Coasting;
    showFlag(FlagPicture::Checkered);
  }
}

void FinishTimeKill() {
  if (g.RaceOverState != RaceOver::Running || g.CheckeredShown != 0) return;
  // The race time in milliseconds is a single-precision product, as the stored minutes are.
  const float raceMs = g.RaceFormat.RaceMinutes * 60.0f * 1000.0f;
  if (double(g.HwTimeMs) < double(raceMs) + double(g.RaceStartMs)) return;
  trackPowerOff();
  g.RaceEndMs = clockAfter(double(g.CoastTimeMs));
  raceOverRed();
  FinishFlag();
  g.RaceOverState = RaceOver::Coasting;
}

void FinishCurrentLap() {
  if (g.RaceOverState != RaceOver::Running || g.CheckeredShown == 0) return;
  const int lanes = lanesInUse();
  int done = 0;
  for (int lane = 1; lane <= lanes; ++lane) {
    const int count = lapCount(lane);
    if (count == g.FirstLapMinus1 || count >= g.FinishLapByLane[size_t(lane)] || !LaneTakesPart(lane)) ++done;
  }
  if (done == lanes || g.HwTimeMs >= g.RaceEndMs) endWithoutCoast();
}

void FinishEndNow() {
  if (g.RaceOverState != RaceOver::Running || g.CheckeredShown == 0) return;
  trackPowerOff();
  g.RaceEndMs = clockAfter(double(g.CoastTimeMs));
  g.RaceOverState = RaceOver::Coasting;
}

void FinishAllLaps() {
  if (g.RaceOverState != RaceOver::Running || g.CheckeredShown == 0) return;
  const int lanes = lanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (LaneTakesPart(lane) && lapCount(lane) < g.RaceFormat.NumLaps) return;
  }
  endWithoutCoast();
}

void FinishCoast() {
  if (g.RaceOverState != RaceOver::Coasting || g.HwTimeMs <= g.RaceEndMs) return;
  pauseInterface();
  trackPowerOff();
  g.ScreenDivider = 0;
  g.DateStamp = formatDate(services().clock().now(), QStringLiteral("YYMMDD-HHMM"));
  Timer1().setEnabled(false);
  g.RaceOverState = RaceOver::Over;
  RaceOrHeatOver();
}

}  // namespace race
}  // namespace vyn
