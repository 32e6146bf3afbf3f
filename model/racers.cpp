#include "model/racers.h"

#include "platform/services.h"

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
