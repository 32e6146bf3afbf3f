#pragma once
// The racer records and the heat tables of an event. They live for the life of the program and
// are never written to a file as a whole.
//
// Capacities: racers 0..200, heats 0..200 (1..200 used), lanes 0..8, runs 0..16 (1..16 used).
// Every table refuses an index beyond its bounds: the checked accessors throw AppError 9
// "Subscript out of range" and write nothing; the capacity checks below refuse a field or a
// rotation that would not fit, with a message, before anything is written.
#include "common/apperror.h"

#include <QString>
#include <array>
#include <cstdint>

namespace vyn {

inline constexpr int kMaxRacers = 200;
inline constexpr int kMaxHeats = 200;
inline constexpr int kMaxRuns = 16;
inline constexpr int kMaxPlaces = 8;

// A fixed table indexed 0..Rows-1 by 0..Cols-1 whose every access is checked.
template <typename T, int Rows, int Cols>
class Table2 {
public:
  static constexpr int rows = Rows;
  static constexpr int cols = Cols;
  static bool contains(int r, int c) { return r >= 0 && r < Rows && c >= 0 && c < Cols; }

  T& operator()(int r, int c) {
    check(r, c);
    return data_[size_t(r) * Cols + size_t(c)];
  }
  const T& operator()(int r, int c) const {
    check(r, c);
    return data_[size_t(r) * Cols + size_t(c)];
  }
  void fill(const T& value) { data_.fill(value); }

private:
  static void check(int r, int c) {
    if (!contains(r, c)) throw AppError(ErrorNo::SubscriptOutOfRange);
  }
  std::array<T, size_t(Rows) * size_t(Cols)> data_{};
};

// A fixed one-dimensional table whose every access is checked.
template <typename T, int N>
class Table1 {
public:
  static constexpr int size = N;
  static bool contains(int i) { return i >= 0 && i < N; }
  T& operator()(int i) {
    check(i);
    return data_[size_t(i)];
  }
  const T& operator()(int i) const {
    check(i);
    return data_[size_t(i)];
  }
  T& operator[](int i) { return (*this)(i); }
  const T& operator[](int i) const { return (*this)(i); }
  void fill(const T& value) { data_.fill(value); }

private:
  static void check(int i) {
    if (!contains(i)) throw AppError(ErrorNo::SubscriptOutOfRange);
  }
  std::array<T, size_t(N)> data_{};
};

// Run tables: (run 0..16, lane 0..8).
template <typename T>
using RunLaneTable = Table2<T, kMaxRuns + 1, 9>;
template <typename T>
using ByLane = Table1<T, 9>;

struct RacerRecord {
  QString Name;
  RunLaneTable<int32_t> BestLapByRun;   // ms
  RunLaneTable<int16_t> LapsByRun;
  RunLaneTable<int16_t> PointsByRun;
  RunLaneTable<int32_t> TimeByRun;      // clock of the run's last counted crossing
  ByLane<int16_t> LapsByLane;           // laps in the lane in the racer's latest heat there
  ByLane<int32_t> BestLapByLane;        // ms; 999999 = none
  ByLane<int16_t> PointsAdjustByLane;   // net manual point adjustments
  int16_t TotalLaps = 0;
  int32_t TotalTime = 0;                // sum of TimeByRun over the heats run
  int32_t BestLap = 0;                  // ms; 999999 = none
  int16_t TotalPoints = 0;
  int16_t Position = 0;
  int16_t StartLane = 0;                // lane in heat 1; 0 = starts waiting
  int16_t StartSitOutSlot = 0;          // which "0" of the expanded sequence a waiting racer starts on
};

namespace modRotation {

// Racers 0..200; index 0 is never given to a racer.
extern Table1<RacerRecord, kMaxRacers + 1> Racers;
extern int16_t NumRacers;        // 0..200
extern int16_t CurHeat;          // 1..NumHeats
extern int16_t NumHeats;
extern int16_t NumHeatColumns;   // heats each racer drives
extern QString LaneSequence;     // lane digits of the active sequence; "0" = sit-out position
// (racer 0..200, heat 0..200): lane driven, 0 = waits.
extern Table2<int16_t, kMaxRacers + 1, kMaxHeats + 1> LaneByRacerHeat;
// (lane 0..8, heat 0..200): racer in the lane, 0 = empty.
extern Table2<int16_t, 9, kMaxHeats + 1> RacerByLaneHeat;
// (racer 0..200, heat 0..200): run number 1..16 of the racer in its lane, 0 when waiting.
extern Table2<int16_t, kMaxRacers + 1, kMaxHeats + 1> RunByRacerHeat;
// Points for place 1..8 of a heat; place 0 is never loaded and stays 0.
extern Table1<int16_t, kMaxPlaces + 1> PointsByPlace;
// List position chosen for each place 1..8 in the point-system window.
extern Table1<int16_t, kMaxPlaces + 1> PointsIndexByPlace;
extern int16_t AddLapsToPoints;  // 0/1

// Messages of the capacity checks.
QString tooManyRacersMessage();
QString tooManyHeatsMessage(int heats);
QString tooManyRunsMessage(int runs);

// True when a field of numRacers racers fits the tables; otherwise shows the message and returns
// false.
bool CheckRacerCapacity(int numRacers);
// True when a rotation of numHeats heats in which a racer drives one lane at most runsPerLane
// times fits the tables; otherwise shows the message and returns false.
bool CheckRotationCapacity(int numHeats, int runsPerLane);

// Puts every table back to its state at program start (all zero, texts empty).
void ClearAll();

}  // namespace modRotation

// The per-racer statistics over the heats.
namespace modVynTimer {

// Heats 1..heats in which the racer had a lane; the running heat is not counted.
float CountHeatsRun(int racer, int heats);
// Average laps per heat raced (running heat not counted), two decimals, halves to even.
float RacerAverageByLane(int racer, int heats);
// Average points per heat raced over heats 1..heats, two decimals, halves to even.
float RacerAveragePerHeat(int racer, int heats);

}  // namespace modVynTimer

// Something wrote into the results from outside the race loop (adjustments, loaded files, resets):
// every results table built before is built whole at its next refresh. It only counts; the tables
// compare the count with the one they were built at.
void MarkResultsChanged();
uint64_t ResultsChangeCount();

}  // namespace vyn
