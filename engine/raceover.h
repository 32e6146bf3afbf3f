#pragma once
// The end of a heat or race, run inside the last tick of the race loop once the coast is over:
// the end announced, the start button set to the next action ("Rotate", "Auto Delay" or "Reset"),
// the event's totals and points brought up to date, the results written, printed and shown as the
// race format asks; then, with the automatic delay, two one-second count-downs: the results stay
// on screen for the view delay, the next heat is prepared ("Rotate"), and after the rotate delay it
// starts by itself ("Start").
//
// Race control owns the two timers, on the program's clock as the race loop's is; their counts
// are raceScreen.delay's: the race format's delays keep the seconds the options give them (and are
// saved so), whatever a count has reached. Each event runs one tick, then the main window draws the
// race screen (the count-down window with it). A tick does nothing while its timer is off or while
// it is already running (a press it makes can open modal windows, during which timers go on
// firing), and switches its timer off before anything that can open a window.
#include "common/hookslots.h"

#include <QString>
#include <functional>

namespace vyn {

class ClockTimer;

namespace race {

// The work of the end of a heat that the windows do (its files are written by the core itself,
// with or without a window). The wiring sets each while the windows live; unset, the step is left
// out. A step that throws AppError is reported and the next runs.
#define VYN_RACE_OVER_SLOTS(SLOT)                                                                         \
  /* The summary and the results slip printed (a closed window opened for the print and closed again). */ \
  SLOT(void(bool), AutoPrintSummary)                                                                      \
  SLOT(void(bool), AutoPrintResults)                                                                      \
  /* Rebuilds the summary and lap-times windows that are on screen. */                                    \
  SLOT(void(), ReshowResultWindows)                                                                       \
  /* The qualifying window shown with the focus. */                                                       \
  SLOT(void(), ShowQualify)                                                                               \
  /* The results window rebuilt and shown (closed first where it covers the main window). */              \
  SLOT(void(), ShowRaceResults)                                                                           \
  /* Closes the options window without saving when it is on screen. */                                    \
  SLOT(void(), CloseOptions)                                                                              \
  /* True while a modal window is open: the next start waits for it. */                                   \
  SLOT(bool(), ModalWindowOpen)
struct RaceOverCalls {
  VYN_HOOK_SLOTS(VYN_RACE_OVER_SLOTS)
};
RaceOverCalls& raceOverCalls();

// The end of the race or heat (called by FinishCoast).
void RaceOrHeatOver();
// True when the end that RaceOrHeatOver announces is that of a heat with another heat to come.
bool HeatEnded();

// One second of the results viewing time: at its end the options window is closed, the next heat
// prepared ("Rotate") and the count-down to its start begins.
void tmrDelayView_Timer();
// One second of the count-down to the next heat: shows "M:SS", plays the announcements, and at 0
// starts the heat ("Start").
void tmrDelayRotate_Timer();
// Their timers: one second, made on first use (the application object must exist) and off until
// the end of a heat (the view) or the end of the view (the rotate) switches them on.
ClockTimer& tmrDelayView();
ClockTimer& tmrDelayRotate();

}  // namespace race
}  // namespace vyn
