#include "engine/racestate.h"

#include <gtest/gtest.h>

using namespace vyn;

TEST(RaceState, StartsAtZeroEmptyAndFalse) {
  // The program-start state: nothing set until the resets and the settings run.
  EXPECT_EQ(g.HwTimeMs, 0);
  EXPECT_EQ(g.RaceEndMs, 0);
  EXPECT_EQ(g.RaceOverState, RaceOver::Running);
  EXPECT_EQ(g.NumLanes, 0);
  for (int lane = 0; lane <= kMaxLanes; ++lane) {
    EXPECT_EQ(g.LapCountByLane[size_t(lane)], 0);
    EXPECT_EQ(g.BestLapMsByLane[size_t(lane)], 0);
    EXPECT_TRUE(g.RacerNameByLane[size_t(lane)].isEmpty());
    EXPECT_EQ(g.LapTimes[size_t(lane)][kLastLap], 0.0f);
  }
  EXPECT_TRUE(g.RaceFormat.RaceEndBy.isEmpty());
  EXPECT_EQ(g.RaceFormat.NumRepeat, 0);
}

TEST(RaceState, SentinelsHaveTheirStoredValues) {
  EXPECT_EQ(kNoBestLapMs, 999999);
  EXPECT_EQ(kFinishLapNotAssigned, 3000);
  EXPECT_EQ(kFinishLapNotAssigned, kLastLap);  // an unassigned lane stops counting at the last lap index
  EXPECT_EQ(kNoDeadlineMs, 0x7FFFFFFF);
  EXPECT_EQ(kNoCrossingSeenMs, -1000);
  EXPECT_EQ(g.LapTimes.size(), 9u);
  EXPECT_EQ(g.LapTimes[1].size(), 3001u);
}
