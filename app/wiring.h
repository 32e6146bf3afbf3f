#pragma once
// The one place that joins the program's windows: every hook (engine/hooks.h) and every menu
// command and window that one part lends another is set here, once the windows exist. The core's
// parts call each other directly and need no joining.
namespace vyn {

class frmVynTimer;
class ResultWindows;

// Joins the windows to the core and to each other: the main window's redraw and titles, the start
// windows, the abort dialog, the result windows, the settings, set-up and track windows, the menu
// commands. Every slot is emptied, and race control's race loop stopped, when the main window goes.
void WireWindows(frmVynTimer& main, ResultWindows& results);

}  // namespace vyn
