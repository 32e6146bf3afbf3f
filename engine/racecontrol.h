#pragma once
// The start button and race control. The start button's state in the race screen model
// (raceScreen.cmdStartState, shown as its caption) is the state of the race as the operator sees
// it, and one press handler acts on it:
//   "Start"      checks the interface and the lane names, resets the lanes and runs the start method;
//   "Pause"      track power off, the coast, then the interface paused;
//   "Continue"   the start method again (or the instant restart);
//   "Rotate"     the next heat of the rotation;
//   "Reset"      the event is over: asks about unsaved files, then clears it;
//   "Auto Delay" nothing (the delay timers between heats press the button themselves).
// Every press, from the mouse, the keyboard, the interface's track call or a timer, goes through
// cmdStart_Click. The menus a race switches off are kept in mainMenus.
#include "common/hookslots.h"

#include <QString>
#include <functional>

namespace vyn {

class ClockTimer;
class RaceTimer;

namespace race {

// What race control asks of windows that others own. The wiring sets each to the window that
// provides it; unset, the step is left out as said.
#define VYN_RACE_CONTROL_SLOTS(SLOT)                                                                 \
  /* The busy pointer on (true) and back to the default (false). Unset: no pointer change. */        \
  SLOT(void(bool), BusyPointer)                                                                      \
  /* The modal count-down before a start; returns when the window closes. Unset: no count-down. */   \
  SLOT(void(), ShowCountdown)                                                                        \
  /* The drag-racing and Formula-1 lights (modeless; they give green themselves). Unset: instant     \
     start. */                                                                                       \
  SLOT(void(), ShowDragRacing)                                                                       \
  SLOT(void(), ShowFormula1)                                                                         \
  /* The abort dialog of heat races (restart the heat, abort the event, cancel). Unset: the abort of \
     a race without heats, then the menus back on. */                                                \
  SLOT(void(), ShowAbortDialog)                                                                      \
  /* Closes the rotation table window when it is open. */                                            \
  SLOT(void(), UnloadNextHeat)                                                                       \
  /* The race-format dialog, open with neither a time nor a lap count chosen, shown with the focus   \
     on the list of its format's limit. */                                                           \
  SLOT(void(), ShowRaceFormat)
struct RaceControlCalls {
  VYN_HOOK_SLOTS(VYN_RACE_CONTROL_SLOTS)
};
RaceControlCalls& raceControlCalls();

// The start button (see above). A press while it shows "Pause" drops a delayed track-call pause.
void cmdStart_Click();
// A track call while racing (the interface's track-call button): the start button is pressed
// after delay seconds of the program's clock (at the next event for 0), when it still shows
// "Pause" and is enabled then; a later call starts the delay again.
void PauseButton(float delay);
// The delayed press: its timer, made on first use (the application object must exist), and its event.
ClockTimer& tmrPenaltyDelay();
void tmrPenaltyDelay_Timer();
// The race loop's timer: 30 ms, precise, made on first use (the application object must exist) and
// off until a start switches it on. Each event runs one tick of the race loop (Timer1_Timer with
// the milliseconds since the previous event on the program's clock), then the main window draws
// the race screen.
RaceTimer& Timer1();
// Every timer of race control off: the race loop, the track-call pause and the two count-downs
// between heats (engine/raceover). Nothing of the race runs on by itself afterwards.
void StopTimers();
// Chooses how the race goes green: practice and the instant start at once, else the count-down
// (a start only), then the instant restart of a continue, then the lights of the options.
void StartMethod();
// Green: the start sound, the flag that was out before a pause (else green), caption "Pause", the
// race loop on, the interface started, track power on.
void InstantStart();
// The abort button: in heat races the abort dialog; otherwise asks while the race runs, then
// brings everything back to "Start". Nothing once the race is over.
void cmdAbort_Click();

// The menus switched off while a race runs (the late racer's item switched on in events that can
// take one), and switched on again.
void DisableMenus();
void EnableMenu();
// True while a racer added now still gets every heat.
bool CanAddLateRacer();
// The Late Racer command's checks: the event has room for one racer more (otherwise it is told
// why), and a racer added now still gets every heat and leaves the heats run as they were
// (otherwise "Too Late to add racer"). Changes nothing.
bool LateRacerAllowed();

}  // namespace race
}  // namespace vyn
