// Compiled by the hook-slot checks only, never linked: a hook struct made from its slot list
// compiles; one that also holds a slot written by hand beside the list, which its forEachSlot
// would not visit, does not.
#include "common/hookslots.h"

#define PROBE_SLOTS(SLOT)       \
  /* A slot with no value. */   \
  SLOT(void(), redraw)          \
  SLOT(bool(int, int), lanesShown)

struct ProbeCalls {
  VYN_HOOK_SLOTS(PROBE_SLOTS)
#ifdef PROBE_SLOT_BESIDE_THE_LIST
  std::function<void()> unvisited;
#endif
};

// The slots in their order, and the aggregate form the wiring assigns.
int probeSlots() {
  ProbeCalls calls{[] {}, [](int a, int b) { return a < b; }};
  int visited = 0;
  calls.forEachSlot([&visited](const char*, auto& slot) { visited += slot ? 1 : 0; });
  return visited;
}
