#pragma once
// An engine at rest with selling track time fitted and turned on.
#include "engine/enginefixture.h"
#include "settings/appsettings.h"
#include "track/selltime.h"

namespace vyntest {

class SellTimeTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    vyn::appSettings().installation.SellTimeEnabled = 1;
    vyn::appSettings().installation.SellTimeHardware = 1;
  }
};

}  // namespace vyntest
