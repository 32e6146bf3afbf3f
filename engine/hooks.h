#pragma once
// The program's hooks: the slots through which a lower part of the program reaches a higher one
// (the end of a heat its result files, race control its windows, the track tools the manual...).
// Only the wiring (app/wiring.cpp) sets them. Each hook struct lists its slots in forEachSlot; the
// registry visits them all, and tells who fills each one.
#include <functional>
#include <optional>

namespace vyn {

// Who fills a slot: the core's own parts (set once, for the whole run), or the windows (emptied
// when the main window goes).
enum class HookOwner { Core, Windows };

struct HookSlot {
  const char* hook;                 // "RaceOverCalls"
  const char* slot;                 // "SaveHeatResults"
  std::optional<HookOwner> owner;   // none: a slot the owner table does not know
  bool set;
};

// Every slot of every hook of the program, in a fixed order.
void ForEachHookSlot(const std::function<void(const HookSlot&)>& visit);
// Empties the slots of one owner, or every slot.
void ClearHooks(std::optional<HookOwner> owner = std::nullopt);

}  // namespace vyn
