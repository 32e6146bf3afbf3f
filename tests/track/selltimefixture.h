#pragma once
// An engine at rest with selling track time fitted and turned on, and the sell-time window's
// model and calls fresh before and after each test.
#include "engine/enginefixture.h"
#include "track/selltime.h"

namespace vyntest {

class SellTimeTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    vyn::g.SellTimeEnabled = 1;
    vyn::g.SellTimeHardware = 1;
    vyn::sellTimeWindow = vyn::SellTimeWindow{};
    vyn::frmTime::calls() = {};
  }
  void TearDown() override {
    vyn::sellTimeWindow = vyn::SellTimeWindow{};
    vyn::frmTime::calls() = {};
    EngineTest::TearDown();
  }
};

}  // namespace vyntest
