#pragma once
// The race engine: the resets that bring the race state, the racer records and the lane rows back
// to a known state, the race loop tick with its demo simulation, and the redraw of the lane rows.
// Everything works on the shared race state `g`, the heat tables and the race screen model, so it
// runs without any window.
#include <QString>
#include <cstdint>
#include <functional>

namespace vyn {

namespace race {

// What the engine asks of the track interface. The wiring sets these to the protocol object (when
// there is one); unset calls do nothing.
struct ProtocolCalls {
  std::function<void()> InitSensorBits;
  // Reads whatever the port holds and counts the crossings in it.
  std::function<void()> GetData;
  // Every slot by name, for the wiring and its test.
  template <typename Visit>
  void forEachSlot(Visit&& visit) {
    visit("InitSensorBits", InitSensorBits);
    visit("GetData", GetData);
  }
};
static_assert(sizeof(ProtocolCalls) == 2 * sizeof(std::function<void()>), "list a new slot in forEachSlot");
ProtocolCalls& protocolCalls();

// Lane rows, flags, clock and buttons back to "Start".
void Reset();
// Per-lane counters, finish laps, demo seeds, deadlines and delays before a race or heat.
void StartReset();
void ResetLapTimesArray();
void ResetSortedLapTimesArray();
// Every racer record: per-lane results, run laps and totals (a new event).
void ResetRacerArrays();
// Racers 1..NumRacers: per-lane results and totals.
void ResetPointsArray();
// Points of every run of every racer.
void ResetPointsRL();
// Total laps of every racer.
void RotationReset();
// ResetPointsRL, then RotationReset.
void MasterReset();

// One tick of the race loop; Milliseconds is the time elapsed since the previous tick.
void Timer1_Timer(int32_t Milliseconds);

// Lane rows of a race (ranked) and of practice (lane order).
void UpdateRaceScreen();
void UpdatePracticeScreen();

// Demo simulation of one lane: schedules its next crossing and counts this one.
void SimulateCrossing(int16_t lane);

}  // namespace race
}  // namespace vyn
