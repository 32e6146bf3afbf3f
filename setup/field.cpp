/*
 * Turns the racer selection into rows of the racer table and works out how big a rotation would be
 * before one is built. The check functions pass the sizes from rotationSize to modRotation, and
 * EventTables holds a copy of the tables around a trial change. Both Define functions number
 * racers by the lanes in use, so LaneSequence must be set before they run. Neither sets NumRacers,
 * which FieldNames reads.
 */
#include "setup/field.h"

#include "model/racescreen.h"
#include "model/racestate.h"
#include "setup/rotation.h"

#include <algorithm>

namespace vyn {

// Repeats and rotations below 1 count as 1. Example: sequence "1234", 6 racers, repeat 2, 1
// rotation: 8 expanded heats are padded to 6 x 2 = 12, and each lane digit occurs once, so the
// result is 12 heats and 2 runs per lane.
RotationSize rotationSize(const QString& seq, int nRacers, int repeat, int rotations) {
  repeat = std::max(repeat, 1);
  rotations = std::max(rotations, 1);
  const int expanded = int(seq.size()) * repeat;
  const int padded = std::max(expanded, nRacers * repeat);
  int most = 0;
  for (QChar digit : seq) {
    // A 0 is a sit-out, not a lane: "10200" gives most = 1, not 3.
    if (digit == u'0') continue;
    most = std::max(most, int(seq.count(digit)));
  }
  return {padded * rotations, most * repeat * rotations};
}

bool CheckFieldCapacity(int nRacers, const QString& seq) {
  return CheckFieldCapacity(nRacers, seq, g.RaceFormat.NumRepeat, g.RaceFormat.NumRotations);
}

bool CheckFieldCapacity(int nRacers, const QString& seq, int repeat, int rotations) {
  if (!modRotation::CheckRacerCapacity(nRacers)) return false;
  const RotationSize size = rotationSize(seq, nRacers, repeat, rotations);
  return modRotation::CheckRotationCapacity(size.heats, size.runsPerLane);
}

bool CheckField(int nRacers, const QString& seq, int repeat, int rotations) {
  // The && stops at a failed capacity check, so the lane check runs only for a field that fits.
  return CheckFieldCapacity(nRacers, seq, repeat, rotations) &&
         modRotation::CheckNoSharedLane(seq, nRacers, repeat, rotations);
}

void EventTables::keep() {
  NumRacers = modRotation::NumRacers;
  NumHeats = modRotation::NumHeats;
  NumHeatColumns = modRotation::NumHeatColumns;
  LaneByRacerHeat = modRotation::LaneByRacerHeat;
  RacerByLaneHeat = modRotation::RacerByLaneHeat;
  RunByRacerHeat = modRotation::RunByRacerHeat;
  Racers = modRotation::Racers;
}

// Needs an earlier keep(): a new EventTables has its counts at 0, and those would replace the
// event's.
void EventTables::putBack() const {
  modRotation::NumRacers = NumRacers;
  modRotation::NumHeats = NumHeats;
  modRotation::NumHeatColumns = NumHeatColumns;
  modRotation::LaneByRacerHeat = LaneByRacerHeat;
  modRotation::RacerByLaneHeat = RacerByLaneHeat;
  modRotation::RunByRacerHeat = RunByRacerHeat;
  modRotation::Racers = Racers;
}

bool EventTables::sameHeats(int lastHeat) const {
  const int heats = std::clamp(lastHeat, 0, kMaxHeats);
  // The kept count sets the range, so a racer appended since keep() has no row compared here. If
  // that racer took a lane in one of these heats, the lane comparison finds it. With lastHeat 0
  // nothing is compared and the answer is true.
  const int racers = std::clamp<int>(NumRacers, 0, kMaxRacers);
  for (int heat = 1; heat <= heats; ++heat) {
    for (int lane = 1; lane <= kMaxLanes; ++lane) {
      if (modRotation::RacerByLaneHeat(lane, heat) != RacerByLaneHeat(lane, heat)) return false;
    }
    for (int racer = 1; racer <= racers; ++racer) {
      if (modRotation::LaneByRacerHeat(racer, heat) != LaneByRacerHeat(racer, heat) ||
          modRotation::RunByRacerHeat(racer, heat) != RunByRacerHeat(racer, heat)) {
        return false;
      }
    }
  }
  return true;
}

namespace frmSelectRacers {

bool restoresWaitingRacers(int raceType) {
  switch (raceType) {
    case RaceTypes::PracticeRoundRobin:
    case RaceTypes::Championship:
    case RaceTypes::RoundRobinTimedHeats:
    case RaceTypes::RoundRobinLapHeats:
    case RaceTypes::QualifyTimed:
      return true;
    default:
      return false;
  }
}

QStringList waitingNamesOf(const QStringList& fieldNames, const std::array<QString, 9>& laneNames) {
  QStringList waiting;
  for (const QString& name : fieldNames) {
    if (name.trimmed().isEmpty()) continue;
    // Index 0 is no lane and is skipped.
    const bool inLane = std::any_of(laneNames.begin() + 1, laneNames.end(),
                                    [&name](const QString& lane) { return name == lane.trimmed(); });
    if (!inLane) waiting << name;
  }
  return waiting;
}

int DefineLaneRacers(const std::array<QString, 9>& laneNames) {
  using namespace modRotation;
  int n = 0;
  const int lanes = std::clamp<int>(g.NumLanes, 0, kMaxLanes);
  for (int lane = 1; lane <= lanes; ++lane) {
    // A lane outside the sequence uses up no racer number: 4 lanes with sequence "124" put racers
    // 1, 2 and 3 on lanes 1, 2 and 4 and return 3.
    if (!LaneSequence.contains(QString::number(lane))) continue;
    ++n;
    const QString name = laneNames[size_t(lane)].trimmed();
    RacerRecord& r = Racers(n);
    r.Name = name;
    r.StartLane = int16_t(lane);
    r.StartSitOutSlot = 0;
    raceScreen.lblName[size_t(lane)].Caption = QStringLiteral(" ") + name;
    g.RacerNameByLane[size_t(lane)] = name;
  }
  return n;
}

void DefineWaitingRacers(const QStringList& slotNames) {
  using namespace modRotation;
  const int used = modRotation::UsedLanes();
  for (int k = 1; k <= slotNames.size(); ++k) {
    RacerRecord& r = Racers(used + k);
    r.Name = slotNames[k - 1];
    r.StartLane = 0;
    // With NumRepeat 2, the first three waiting racers start on slots 1, 3 and 5.
    r.StartSitOutSlot = waitingStartSlot(k, g.RaceFormat.NumRepeat);
  }
}

QStringList FieldNames() {
  QStringList names;
  // Keeps the loop inside the racer table whatever NumRacers holds.
  const int n = std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers);
  for (int racer = 1; racer <= n; ++racer) names << modRotation::Racers(racer).Name;
  return names;
}

}  // namespace frmSelectRacers
}  // namespace vyn
