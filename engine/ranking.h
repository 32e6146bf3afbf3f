#pragma once
// Orders of the running race: the lanes by laps and last crossing, the lanes by their racers'
// totals, the racers of an event by laps then time or by points; the gap texts beside each lane.
//
// Every ranking starts again from lane (or racer) order and sorts stably, so equal keys always
// keep lane or racer number order.
#include <cstdint>

namespace vyn {

namespace race {

// LaneByPosition / PositionByLane: more laps first; on equal laps the earlier last crossing.
void ComputePosition();
// The same order into LaneByHeatPosition / HeatPositionByLane.
void ComputePositionHeat();
// LaneByPosition / PositionByLane by the total laps of each lane's racer over the event, then the
// earlier last crossing.
void ComputePositionBasedOnTotal();
// LagBehindTextByLane / LagFirstTextByLane from the current race order.
void ComputeInterval();

}  // namespace race

namespace modLapCount {

// RacerRecord.Position of racers 1..NumRacers: more total laps first, then the smaller total time,
// which it first adds up again from the run times of the heats so far.
void RankByLapsThenTime();
// RacerRecord.Position of racers 1..NumRacers by total points as the records hold them (the caller
// computes the points first); equal points keep racer order.
void RankByScore();

}  // namespace modLapCount
}  // namespace vyn
