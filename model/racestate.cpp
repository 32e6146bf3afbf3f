/*
 * Holds the program's single race state and returns one lane to its count before any crossing.
 */
#include "model/racestate.h"

#include "model/lapstats.h"

namespace vyn {

RaceState g;

namespace modVynTimer {

void ResetLaneLaps(int lane) {
  if (!isLane(lane)) return;
  g.LapCountByLane[size_t(lane)] = g.FirstLapMinus1;
  g.LapTimes[size_t(lane)].fill(0.0f);
  lapstats::ResetLane(lane);
}

}  // namespace modVynTimer
}  // namespace vyn
