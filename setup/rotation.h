#pragma once
// The heat rotation: which racer drives which lane in which heat of an event, and the totals of
// laps, time and championship points over the heats run.
//
// A lane sequence is a text of lane digits, one per position; "0" is a sit-out position. The
// expanded sequence repeats every character RaceFormat.NumRepeat times in place; padded with "0"
// to at least racers x NumRepeat characters and written NumRotations times in a row it gives the
// rotation string s. Every racer starts on a position of s and moves one position to the right
// from heat to heat, from the last position back to the first; the digit under it is its lane.
// An event has as many heats as s has positions, so every racer passes every position once.
#include <QString>

#include "model/raceformat.h"
#include "model/racers.h"

namespace vyn::modRotation {

// Builds NumHeatColumns, NumHeats and the heat tables LaneByRacerHeat, RacerByLaneHeat and
// RunByRacerHeat for racers 1..nRacers from their StartLane and StartSitOutSlot. The rotation is
// built aside and takes the place of the old one only when it fits the tables (200 racers,
// 200 heats, 16 runs per lane) and every digit of seq is a lane of the track; otherwise the
// operator is told why, nothing changes and the result is false.
bool BuildRotation(int nRacers, const QString& seq);

// Every character of seq written RaceFormat.NumRepeat times in place ("1342" with 2 gives
// "11334422").
QString ExpandSequence(const QString& seq);

// Where the rotation of a field would put two racers on one lane in one heat. The field is
// numbered as the racer selection numbers it: a racer on each lane 1..lanes of seq, then the
// waiting racers on their slots. Only a sequence that names a lane more than once can do it:
// racers who start on two positions of one lane meet there, and racers who start on one position
// (more waiting racers than sit-out positions) drive side by side all event long.
struct SharedLane {
  int heat = 0;         // the first heat with two racers on one lane; 0 when there is none
  int lane = 0;
  int neverRacing = 0;  // racers who would have no lane to themselves in any heat
};
SharedLane FindSharedLane(const QString& seq, int lanes, int nRacers, int repeat, int rotations);
QString sharedLaneMessage(const SharedLane& shared, int nRacers);
// True when every racer of the field would have its lane to itself in every heat it drives;
// otherwise shows why and returns false.
bool CheckNoSharedLane(const QString& seq, int nRacers, int repeat, int rotations);

// The 1-based position in s at which a racer starts: the first occurrence of its lane's digit,
// or for a waiting racer (lane 0) its slot-th "0", counting on from the first zero again when s
// has fewer; 0 when there is none (the racer then starts on the last position).
int StartPosition(int lane, int slot, const QString& s);

// Lanes 1..NumLanes whose digit occurs in LaneSequence.
int16_t UsedLanes();
// Lanes 1..lanes whose digit occurs in seq.
int UsedLanesOf(const QString& seq, int lanes);
// ValidSequence(seq, n), whether seq is a lane sequence of n lanes: model/raceformat.h.

// The straight sequence of a lane count ("1234") and the European one: odd lanes upward, then
// even lanes downward ("1342"; one and two lanes give the straight one).
QString StraightSequence(int lanes);
QString EuropeanSequence(int lanes);
// Writes the straight and European sequences of NumLanes lanes into the race-format dialog's
// sequence labels 0 and 1 (frmVynRaceFormat::lblSequence).
void ShowLaneSequences();

// RacerRecord.TotalLaps / TotalTime of racers 0..NumRacers: the laps, and the clock of the last
// counted crossing, of every run in heats 1..CurHeat (the current heat with what it has so far).
void ComputeTotalLaps();
void ComputeTotalTime();
// The current heat's points of every racer who drives in it, by the place of its lane in the
// current ranking (PositionByLane) plus its laps when AddLapsToPoints is set; then
// RacerRecord.TotalPoints over heats 1..CurHeat. A racer whose lane another racer holds in a heat
// (a sequence that repeats a lane) did not drive there and gets no points for it.
void ComputePoints();
// RacerRecord.TotalPoints alone, over the points the heats 1..CurHeat have given so far.
void ComputeTotalPoints();

// The names of the racers of heat CurHeat on the main window's lanes. A lane of the sequence with
// no racer in the heat shows no name; lanes outside the sequence keep theirs.
void LoadHeatNames();

// The main window's on-deck label: the racer who enters the track in the next heat (the first
// lane of the chosen sequence, or the qualify lane). Untouched when every racer has a lane.
void ShowOnDeck();

}  // namespace vyn::modRotation
