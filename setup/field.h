#pragma once
// The field of an event: how the places of the racer selection (lanes of the sequence, sit-out
// slots) become the racer table, and how big a rotation of that field would be.
//
// Racer numbering: racers 1..u are the lanes of the sequence in ascending lane number (u = the
// lanes 1..NumLanes whose digit occurs in LaneSequence), racers u+1.. the waiting racers in slot
// order, the k-th of them starting on sit-out slot (k - 1) x NumRepeat + 1.
#include "model/racers.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vyn {

// What a rotation of a field needs from the tables.
struct RotationSize {
  int heats = 0;        // heats of the rotation
  int runsPerLane = 0;  // most times one racer drives one lane
};
// Heats: the expanded sequence (each digit repeat times), padded with sit-outs to
// nRacers x repeat, written rotations times. Runs: the most frequent lane digit of the sequence
// x repeat x rotations.
RotationSize rotationSize(const QString& seq, int nRacers, int repeat, int rotations);

// True when the field and its rotation fit the tables, with the repeats of the race format in use
// or the ones given; otherwise shows the capacity message.
bool CheckFieldCapacity(int nRacers, const QString& seq);
bool CheckFieldCapacity(int nRacers, const QString& seq, int repeat, int rotations);
// The capacity check, then whether every racer of the field would have its lane to itself in
// every heat it drives; a field that fails either is refused with its message.
bool CheckField(int nRacers, const QString& seq, int repeat, int rotations);

// The start slot of the k-th waiting racer (k from 1).
inline int16_t waitingStartSlot(int k, int repeat) { return int16_t((k - 1) * repeat + 1); }

// The racer table and the heat tables of an event, kept aside to be put back when a change
// (a late racer, a rebuild for the rotation window) must not stand.
struct EventTables {
  int16_t NumRacers = 0;
  int16_t NumHeats = 0;
  int16_t NumHeatColumns = 0;
  Table2<int16_t, kMaxRacers + 1, kMaxHeats + 1> LaneByRacerHeat;
  Table2<int16_t, 9, kMaxHeats + 1> RacerByLaneHeat;
  Table2<int16_t, kMaxRacers + 1, kMaxHeats + 1> RunByRacerHeat;
  Table1<RacerRecord, kMaxRacers + 1> Racers;

  void keep();
  void putBack() const;
  // Heats 1..lastHeat hold the same racers in the same lanes and runs as the kept tables (for the
  // kept racers).
  bool sameHeats(int lastHeat) const;
};

namespace frmSelectRacers {

// Race types whose racer selection brings back the waiting racers of the last accepted field:
// 1, 4, 5, 7, 10.
bool restoresWaitingRacers(int raceType);
// The waiting racers of the last accepted field (the names of the round-robin field file, in file
// order): every name that is not blank and is not the name of a lane (laneNames, 1..8, trimmed).
QStringList waitingNamesOf(const QStringList& fieldNames, const std::array<QString, 9>& laneNames);

// Racers 1..u from the lane names (index = lane 1..8, trimmed here): name, start lane, no slot;
// the main window's lane label " " & name and RacerNameByLane. Returns u.
int DefineLaneRacers(const std::array<QString, 9>& laneNames);
// Racers u+1..u+n from the names of the filled sit-out slots in slot order (names as shown).
void DefineWaitingRacers(const QStringList& slotNames);
// The names of racers 1..NumRacers: the lines of the round-robin field file.
QStringList FieldNames();

}  // namespace frmSelectRacers

}  // namespace vyn
