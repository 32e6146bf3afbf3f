#pragma once
// The main window's keyboard, as the race sees it: what each key does to the race state, the
// track interface and the start button. The window reads the key and its shift state, hands them
// here with the steps that are its own (pressing its start button, closing its name lists), and
// then does what the answer asks of it (the font size of the lane rows, drawing).
#include <QString>
#include <functional>

namespace vyn::race {

// Key codes as the keyboard reads them: "0".."9" 48..57 (from the physical key, also with Shift),
// letters 65..90, the numeric keypad's digits 96..105, F1..F12 112..123.
inline constexpr int kKeySpace = 32;
inline constexpr int kKey0 = 48;
inline constexpr int kKeyNumpad0 = 96;
inline constexpr int kKeyF1 = 112;

// What a key asks of the main window besides the race.
struct KeyResult {
  // The key goes no further (not to the control with the focus).
  bool swallowed = false;
  // The lane rows' font one point smaller (-1, F8) or larger (+1, F9).
  int fontStep = 0;
  // The race screen is drawn again: after every key but a Shift / Ctrl digit above the lane
  // count, which is drawn only under the yellow flag.
  bool redraw = true;
};

// The main window's own steps of a key, run at their moment among the race's.
struct KeyWindowSteps {
  // The start button pressed, as the window's button presses it.
  std::function<void()> pressStart;
  // The lanes' name lists closed (before a column header's choice changes).
  std::function<void()> closeNameLists;
};

// A key pressed on the main window, before the control with the focus sees it; shift is 1 Shift,
// 2 Ctrl, 4 Alt, their sum for several held (which matches nothing). Without shift:
// a digit 1..8 forgets the lane's best lap (in practice the lane's lap count starts again too; the
// keypad's digits only forget the best lap), F4 / F5 move the lag / best column to its next
// choice, O / P switch the track power off / on, F12 hides the demo label, L makes a lap race
// with the race-format dialog's settings while the Race Format menu is usable, Space presses the
// start button while it is enabled (and is swallowed), S presses it always. Under the yellow flag
// the race screen is brought up to date. Shift / Ctrl + a digit of a lane adds / takes off a lap
// (a digit above the lane count is swallowed); Alt + a digit switches the lane's lap announcements.
KeyResult KeyDown(int keyCode, int shift, const KeyWindowSteps& window);

// Formats without heats take a lane's racer by a choice from its name list; heat formats take
// them from the rotation.
bool NameListsUsed();
// Whether a click on a lane's name opens its list: only while no race is under way (the start
// button on "Start") and, for a disabled lane, not at all: the operator is told so.
bool NameListAllowed(int lane);

}  // namespace vyn::race
