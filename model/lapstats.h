#pragma once
// Lap statistics of each lane: the sorted lap table with the median lap, the average lap, and the
// crash laps (laps much slower than the lane's best). The summary grid, the race screen's Median
// columns and the text reports read them.
//
// The sorted table of a lane is kept up to date by inserting each new lap where it belongs, and
// the average's running sum is carried on lap by lap, so a refresh costs only the laps counted
// since the previous one; the results are those of sorting and summing the whole table each time.
#include "model/racestate.h"

#include <QString>
#include <cstdint>

namespace vyn {

struct LapStatistics {
  LaneArray<float> AvgLapSecByLane{};
  LaneArray<int32_t> CrashCountByLane{};
  LaneArray<int32_t> CrashPercentByLane{};
  LaneArray<QString> MedianLapTextByLane;  // two decimals
  LaneArray<int32_t> MedianLapSecByLane{};  // whole seconds
};

// The statistics of the race or heat; zero and empty after each reset.
extern LapStatistics lapStats;

namespace lapstats {
// The lane's lap table was written at index lap (lap counting calls this).
void LapStored(int lane, int lap);
// The lap tables of every lane were cleared: statistics and sorted tables start again.
void ResetAll();
// The lap table of one lane was cleared.
void ResetLane(int lane);

// Counts every lap stored, and every time lap tables were cleared or written over: a table built
// from the lap tables is up to date while both are what they were.
uint64_t LapsStored();
uint64_t TablesEpoch();

// True for a lap of the lap tables that has a time (not kNoLapTime: a lap added by hand, or
// counted when the race clock could not time it). Statistics are of the laps with a time.
bool HasLapTime(float seconds);
// The laps of the lane that count in the tables: LapCountByLane clamped to 0..3000.
int CountedLaps(int lane);
// The average lap of the lane as the summary computes it, when it has enough laps (more than
// FirstLapMinus1 + 3): the laps with a time from FirstLapMinus1 + 2 to the last the tables hold,
// divided by how many they are. Stores it in AvgLapSecByLane; with too few laps, or none of them
// with a time, the stored value stays.
void UpdateAverage(int lane);
// Crash laps: laps above best x 1.2 + 1.0 s in races, above best x 1.2 in practice (strictly);
// the percentage of the laps with a time that the tables hold, rounded half to even. Needs the
// sorted table (subSortLapTimes).
void UpdateCrashes(int lane, bool practice);
// Median index of n laps: n / 2 + 1 rounded half to even, never past n.
int MedianIndex(int n);
}  // namespace lapstats

namespace race {
// Sorts each lane's laps 1..LapCountByLane into SortedLapTimes (lap 0 stays where it is; laps
// without a time sort first) and sets MedianLapTextByLane and MedianLapSecByLane, the median of
// the laps with a time.
void subSortLapTimes();
}  // namespace race

}  // namespace vyn
