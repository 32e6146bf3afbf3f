#include "engine/abortdialog.h"

#include "engine/finishrules.h"
#include "engine/racecontrol.h"
#include "engine/raceengine.h"
#include "platform/racetimer.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "setup/rotation.h"

#include <algorithm>

namespace vyn::frmAbort {

namespace {

// The race loop stops (it would go on counting outside demo mode) and no flag waits to be shown
// again at the next start.
void stopRace() {
  race::Timer1().setEnabled(false);
  flagDisplay.FlagState = FlagPicture::None;
}

// A best lap of a run counts when it was set: runs never driven hold 0, or the no-lap mark.
bool isBestLap(int32_t ms) { return ms > 0 && ms != kNoBestLapMs; }

}  // namespace

void cmdAbortRace_Click() {
  stopRace();
  modRotation::CurHeat = 1;
  if (race::raceControlCalls().UnloadNextHeat) race::raceControlCalls().UnloadNextHeat();
  flagDisplay.Picture = FlagPicture::Idle;
  raceScreen.lblOnDeckVisible = false;
  race::Reset();
  race::StartReset();
  race::EnableMenu();
}

void cmdStartHeat_Click() {
  using modRotation::CurHeat;
  stopRace();
  if (CurHeat != 1) {
    flagDisplay.Picture = FlagPicture::Red;
  } else {
    flagDisplay.Picture = FlagPicture::Idle;
    raceScreen.lblOnDeckVisible = false;
  }
  ClearHeatAttempt();
  race::Reset();
  // The heat has not ended: its next start must not find it over or coasting.
  g.RaceOverState = RaceOver::Running;
  if (CurHeat > 1) modRotation::LoadHeatNames();
}

void cmdCancel_Click() {}

void ClearHeatAttempt() {
  using namespace modRotation;
  const int heat = CurHeat;
  if (heat < 1 || heat > kMaxHeats) return;
  const int racers = std::clamp<int>(NumRacers, 0, kMaxRacers);
  for (int r = 1; r <= racers; ++r) {
    const int lane = LaneByRacerHeat(r, heat);
    const int run = RunByRacerHeat(r, heat);
    if (lane == 0 || !RunLaneTable<int16_t>::contains(run, lane)) continue;
    RacerRecord& racer = Racers(r);
    racer.LapsByRun(run, lane) = 0;
    racer.TimeByRun(run, lane) = 0;
    racer.BestLapByRun(run, lane) = 0;
    racer.PointsByRun(run, lane) = 0;
    racer.LapsByLane(lane) = 0;
    // The best laps as the heats before this one left them.
    int32_t best = kNoBestLapMs;
    int32_t bestInLane = kNoBestLapMs;
    for (int h = 1; h < heat; ++h) {
      const int l = LaneByRacerHeat(r, h);
      const int k = RunByRacerHeat(r, h);
      if (l == 0 || !RunLaneTable<int32_t>::contains(k, l)) continue;
      const int32_t ms = racer.BestLapByRun(k, l);
      if (!isBestLap(ms)) continue;
      best = std::min(best, ms);
      if (l == lane) bestInLane = std::min(bestInLane, ms);
    }
    racer.BestLap = best;
    racer.BestLapByLane(lane) = bestInLane;
  }
  ComputeTotalLaps();
  ComputeTotalTime();
  ComputeTotalPoints();
  // Result tables on screen are built again at their next refresh.
  MarkResultsChanged();
}

}  // namespace vyn::frmAbort
