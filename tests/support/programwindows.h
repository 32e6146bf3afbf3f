#pragma once
// The main window and its result windows joined as the program joins them (app/wiring.h): the
// core's hooks, the window hooks and every menu command.
#include "app/wiring.h"
#include "engine/ui/frmvyntimer.h"
#include "results/ui/resultwindows.h"

#include <memory>

namespace vyntest {

// The result windows of an existing main window, and the wiring of both; keep the result windows
// while the main window lives and let them go first.
inline std::unique_ptr<vyn::ResultWindows> wireProgram(vyn::frmVynTimer& main) {
  auto results = std::make_unique<vyn::ResultWindows>(&main);
  vyn::WireCore();
  vyn::WireWindows(main, *results);
  return results;
}

struct ProgramWindows {
  ProgramWindows() : results(wireProgram(main)) {}
  vyn::frmVynTimer main;
  std::unique_ptr<vyn::ResultWindows> results;
};

}  // namespace vyntest
