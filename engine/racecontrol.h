#pragma once
// Starting and stopping the race loop from the start and abort buttons: the "Start" press of a
// race without heats, pausing and continuing, and the abort of such a race. The start button's
// caption in the race screen model is its state.
namespace vyn {

class RaceTimer;

namespace race {

// The race loop's timer; the main window creates it and sets it here. Null: no loop runs.
extern RaceTimer* Timer1;

// The start button: "Start" configures the interface, resets the lanes and starts at once; "Pause"
// switches track power off, lets the cars coast, then pauses the interface (and, in demo mode, the
// race loop); "Continue" goes on. Other captions do nothing.
void cmdStart_Click();
// Green: the start sound, caption "Pause", the race loop on, the interface started, track power on.
void InstantStart();
// The abort button: asks while the race runs, then brings everything back to "Start".
void cmdAbort_Click();

}  // namespace race
}  // namespace vyn
