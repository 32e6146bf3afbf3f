#pragma once
// The one place that joins the program's parts: every hook of the core (engine/hooks.h) and every
// menu command and window that one part lends another is set here, once, at the start.
namespace vyn {

class frmVynTimer;
class ResultWindows;

// Joins the core's parts: the race loop's reads to the protocol object, the end of a heat to the
// result files (written whether or not a window is open), the finish rules' track power and pause
// to the interface, the help of the track tools to the user manual.
void WireCore();

// Joins the windows to the core and to each other: the race loop's timer, the start windows, the
// abort dialog, the result windows, the settings, set-up and track windows, the menu commands.
// Every slot that a window fills is emptied when the main window goes.
void WireWindows(frmVynTimer& main, ResultWindows& results);

}  // namespace vyn
