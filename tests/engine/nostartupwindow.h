// A main window for the start-up that draws nothing: the start-up asks nothing of it.
#pragma once

#include "engine/startup.h"

namespace vyntest {

class NoStartUpWindow final : public vyn::StartUpWindow {
public:
  void LayOutLanes(int, int32_t) override {}
  void LoadPlacementWindows() override {}
  void ShowRaceScreen() override {}
};

}  // namespace vyntest
