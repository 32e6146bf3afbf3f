#pragma once
// The program's hooks: the slots through which the core and the lower windows reach the windows
// above them (race control its start windows, the end of a heat the result windows, the core the
// main window's redraw...). Only the wiring (app/wiring.cpp) sets them, once the windows exist, and
// empties them when the main window goes. Each hook struct is made from one list of its slots
// (common/hookslots.h), which also gives its forEachSlot; the registry visits every hook struct.
#include <functional>

namespace vyn {

struct HookSlot {
  const char* hook;  // "RaceOverCalls"
  const char* slot;  // "ShowRaceResults"
  bool set;
};

// Every slot of every hook of the program, in a fixed order.
void ForEachHookSlot(const std::function<void(const HookSlot&)>& visit);
// Empties every slot.
void ClearHooks();

}  // namespace vyn
