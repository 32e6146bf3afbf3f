#pragma once
// The race engine: the resets that bring the race state, the racer records and the lane rows back
// to a known state, the race loop tick with its demo simulation, and the redraw of the lane rows.
// Everything works on the shared race state `g`, the heat tables and the race screen model, so it
// runs without any window.
#include <QString>
#include <cstdint>

namespace vyn {

namespace race {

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

// One tick of the race loop (race control's Timer1 runs it); Milliseconds is the time elapsed since
// the previous tick. Outside demo mode the protocol object reads what the port holds.
void Timer1_Timer(int32_t Milliseconds);

// Lane rows of a race (ranked) and of practice (lane order).
void UpdateRaceScreen();
void UpdatePracticeScreen();

// Demo simulation of one lane: schedules its next crossing and counts this one.
void SimulateCrossing(int16_t lane);

}  // namespace race
}  // namespace vyn
