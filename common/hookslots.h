#pragma once
// The slots of a hook struct, written once. A hook names its slots in a list macro, one
// SLOT(signature, name) a slot, and its struct holds VYN_HOOK_SLOTS(list): each slot becomes a
// std::function member, and the struct's forEachSlot, which visits every slot by name, is made
// from the same list, so a slot cannot be declared without being visited, nor visited without
// being declared. The struct stays an aggregate whose members follow the list's order.
//
//   #define VYN_EXAMPLE_SLOTS(SLOT) SLOT(void(), redraw) SLOT(bool(int), laneShown)
//   struct ExampleCalls {
//     VYN_HOOK_SLOTS(VYN_EXAMPLE_SLOTS)
//   };
//
// (a list of more slots takes a line each, with a comment /* ... */ above a slot where it needs one).
//
// A member written beside the list would not be visited: the struct's size must be that of its
// listed slots, or it does not compile.
#include <functional>

#define VYN_HOOK_SLOT_MEMBER(signature, name) std::function<signature> name;
#define VYN_HOOK_SLOT_VISIT(signature, name) visit(#name, name);
#define VYN_HOOK_SLOT_SIZE(signature, name) +sizeof(std::function<signature>)

#define VYN_HOOK_SLOTS(LIST)                                                                                         \
  LIST(VYN_HOOK_SLOT_MEMBER)                                                                                         \
  /* Every slot by name, for the hook registry (engine/hooks) and the wiring's test. */                              \
  template <typename Visit>                                                                                          \
  void forEachSlot(Visit&& visit) {                                                                                  \
    LIST(VYN_HOOK_SLOT_VISIT)                                                                                        \
  }                                                                                                                  \
  void onlyListedSlots() const {                                                                                     \
    static_assert(sizeof(*this) == 0 LIST(VYN_HOOK_SLOT_SIZE), "a member of a hook struct is not in its slot list"); \
  }
