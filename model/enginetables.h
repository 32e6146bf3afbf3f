#pragma once
// Checked reach into the shared race state and the heat tables for the race engine: lane counts
// bounded by the lane arrays, and the racer and run of a lane taken from the heat tables only when
// every index is inside them.
#include "model/racers.h"
#include "model/racestate.h"

#include <algorithm>
#include <cstdint>

namespace vyn::race {

// A clock value (milliseconds) computed in double or 64 bits, kept inside the 32-bit clock's range.
inline int32_t clockMs(double ms) { return int32_t(std::clamp(ms, double(INT32_MIN), double(INT32_MAX))); }

// NumLanes bounded to the lane arrays (0..8).
inline int lanesInUse() { return std::clamp<int>(g.NumLanes, 0, kMaxLanes); }

// True when the lane's decimal digit occurs in LaneSequence.
inline bool laneInSequence(int lane) {
  return modRotation::LaneSequence.contains(QChar(u'0' + char16_t(lane)));
}

// A lane takes part: every lane outside heat races, in heat races the lanes of the sequence.
inline bool laneActive(int lane) { return g.RaceFormat.HeatRace == 0 || laneInSequence(lane); }

// The racer number in the lane during the current heat, or -1 when the heat or the racer number
// held in the table is outside the tables.
inline int racerInLane(int lane) {
  const int heat = modRotation::CurHeat;
  if (!modRotation::RacerByLaneHeat.contains(lane, heat)) return -1;
  const int racer = modRotation::RacerByLaneHeat(lane, heat);
  return modRotation::Racers.contains(racer) ? racer : -1;
}

// The record of the racer in the lane, or nullptr (see racerInLane).
inline RacerRecord* racerRecordInLane(int lane) {
  const int racer = racerInLane(lane);
  return racer < 0 ? nullptr : &modRotation::Racers(racer);
}

}  // namespace vyn::race
