#pragma once
// An engine at rest with selling track time fitted and turned on.
#include "engine/enginefixture.h"
#include "track/selltime.h"

namespace vyntest {

class SellTimeTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    vyn::g.SellTimeEnabled = 1;
    vyn::g.SellTimeHardware = 1;
  }
};

}  // namespace vyntest
