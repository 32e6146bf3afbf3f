/*
 * Holds the event's racers and heat tables, refuses fields and rotations that would not fit them,
 * and computes figures per racer. The capacity checks belong before any writing, because the
 * tables answer a bad index only with an exception. The statistics use LaneByRacerHeat to tell
 * driven heats from waits and take laps or points from the racer's record.
 */
#include "model/racers.h"

#include "model/racestate.h"
#include "platform/services.h"

#include <algorithm>

namespace vyn::modRotation {

Table1<RacerRecord, kMaxRacers + 1> Racers;
int16_t NumRacers = 0;
int16_t CurHeat = 0;
int16_t NumHeats = 0;
int16_t NumHeatColumns = 0;
QString LaneSequence;
Table2<int16_t, kMaxRacers + 1, kMaxHeats + 1> LaneByRacerHeat;
Table2<int16_t, 9, kMaxHeats + 1> RacerByLaneHeat;
Table2<int16_t, kMaxRacers + 1, kMaxHeats + 1> RunByRacerHeat;
Table1<int16_t, kMaxPlaces + 1> PointsByPlace;
Table1<int16_t, kMaxPlaces + 1> PointsIndexByPlace;
int16_t AddLapsToPoints = 0;

QString tooManyRacersMessage() {
  return QStringLiteral("No more than %1 racers can take part in one event.").arg(kMaxRacers);
}

QString tooManyHeatsMessage(int heats) {
  return QStringLiteral("This rotation needs %1 heats; no more than %2 heats can be run in one event.\r\n"
                        "Use fewer racers or fewer repeats.")
      .arg(heats)
      .arg(kMaxHeats);
}

QString tooManyRunsMessage(int runs) {
  return QStringLiteral("This rotation puts a racer %1 times in one lane; no more than %2 runs per lane can be "
                        "recorded.\r\nUse fewer lane or track repeats.")
      .arg(runs)
      .arg(kMaxRuns);
}

bool CheckRacerCapacity(int numRacers) {
  if (numRacers <= kMaxRacers) return true;
  MsgBox(tooManyRacersMessage(), MsgButtons::Ok, MsgIcon::Exclamation);
  return false;
}

// Heats are tested first, so a rotation that breaks both limits shows only the message about
// heats. The limits themselves pass: 200 heats, 16 runs.
bool CheckRotationCapacity(int numHeats, int runsPerLane) {
  if (numHeats > kMaxHeats) {
    MsgBox(tooManyHeatsMessage(numHeats), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
  }
  if (runsPerLane > kMaxRuns) {
    MsgBox(tooManyRunsMessage(runsPerLane), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
  }
  return true;
}

// Covers each variable defined above; a new one left out here would keep its old value after a
// reset.
void ClearAll() {
  Racers.fill(RacerRecord{});
  NumRacers = 0;
  CurHeat = 0;
  NumHeats = 0;
  NumHeatColumns = 0;
  LaneSequence.clear();
  LaneByRacerHeat.fill(0);
  RacerByLaneHeat.fill(0);
  RunByRacerHeat.fill(0);
  PointsByPlace.fill(0);
  PointsIndexByPlace.fill(0);
  AddLapsToPoints = 0;
}

}  // namespace vyn::modRotation

namespace vyn {

namespace {

// Heats bounded to the heat tables.
int heatsInTables(int heats) { return std::min(heats, kMaxHeats); }

bool racedHeat(int racer, int heat) { return modRotation::LaneByRacerHeat(racer, heat) != 0; }

// sum / count to two decimals, halves to the even neighbour, rounded on the exact quotient: a
// binary double of a quotient such as 49 / 40 = 1.225 lies just off the half and would round the
// wrong way.
float averageTwoDecimals(int64_t sum, int count) {
  // Works in whole hundredths: 49 / 40 gives q = 122 and r = 20, an exact half with q even, so
  // 1.22; 51 / 40 gives 127 and 20, q odd, so 1.28. A count of 0 would divide by zero; the callers
  // return before that.
  const int64_t hundredths = sum * 100;
  int64_t q = hundredths / count;
  int64_t r = hundredths % count;
  if (r < 0) {  // floor, so that the remainder is never negative
    --q;
    r += count;
  }
  if (2 * r > count || (2 * r == count && (q % 2) != 0)) ++q;
  return float(double(q) / 100.0);
}

uint64_t resultsChanges = 0;

}  // namespace

namespace modVynTimer {

float CountHeatsRun(int racer, int heats) {
  // A racer number outside the table gives 0 here instead of the exception the table would throw.
  if (!modRotation::Racers.contains(racer)) return 0;
  // While a race runs its last heat is left out, but heat 1 stays in: 5 becomes 4, 1 stays 1.
  if (g.RaceOverState == RaceOver::Running && heats > 1) --heats;
  heats = heatsInTables(heats);
  int count = 0;
  for (int heat = 1; heat <= heats; ++heat) count += racedHeat(racer, heat) ? 1 : 0;
  return float(count);
}

float RacerAverageByLane(int racer, int heats) {
  if (!modRotation::Racers.contains(racer)) return 0;
  if (g.RaceOverState == RaceOver::Running && heats > 1) --heats;
  heats = heatsInTables(heats);
  const RacerRecord& record = modRotation::Racers(racer);
  int64_t sum = 0;
  int count = 0;
  for (int heat = 1; heat <= heats; ++heat) {
    const int lane = modRotation::LaneByRacerHeat(racer, heat);
    // A heat spent waiting adds neither laps nor a heat, so it does not pull the average down.
    if (lane == 0) continue;
    if (record.LapsByLane.contains(lane)) sum += record.LapsByLane(lane);
    ++count;
  }
  return count == 0 ? 0.0f : averageTwoDecimals(sum, count);
}

// Takes heats as given, with no step back for a running heat, and divides the record's whole
// TotalPoints by the heats that had a lane.
float RacerAveragePerHeat(int racer, int heats) {
  if (!modRotation::Racers.contains(racer)) return 0;
  heats = heatsInTables(heats);
  int count = 0;
  for (int heat = 1; heat <= heats; ++heat) count += racedHeat(racer, heat) ? 1 : 0;
  return count == 0 ? 0.0f : averageTwoDecimals(modRotation::Racers(racer).TotalPoints, count);
}

}  // namespace modVynTimer

void MarkResultsChanged() { ++resultsChanges; }

uint64_t ResultsChangeCount() { return resultsChanges; }

}  // namespace vyn
