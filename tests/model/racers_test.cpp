/*
 * Checks the size limits of the racer and rotation tables. Accessors refuse a bad index by
 * throwing, while the capacity checks return false and leave a message in the recorded prompts.
 * The tables outlive a single test, so the fixture clears them before and after each one.
 */
#include "model/racers.h"
#include "platform/services.h"

#include <gtest/gtest.h>

using namespace vyn;
using namespace vyn::modRotation;

class RacerTables : public ::testing::Test {
protected:
  void SetUp() override { ClearAll(); }
  void TearDown() override { ClearAll(); }
  ScopedTestServices seams;
};

TEST_F(RacerTables, EveryTableRefusesIndexesBeyondItsCapacity) {
  // These writes at the highest legal indexes must succeed; their values are read back after the
  // refusals.
  Racers(kMaxRacers).Name = "Last";
  LaneByRacerHeat(kMaxRacers, kMaxHeats) = 8;
  RacerByLaneHeat(8, kMaxHeats) = 200;
  Racers(1).LapsByRun(kMaxRuns, 8) = 12;
  PointsByPlace(8) = 1;
  // Only a subscript error counts as a refusal: no throw, or another error number, gives false.
  const auto refused = [](auto&& access) {
    try {
      access();
    } catch (const AppError& e) {
      return e.number() == int(ErrorNo::SubscriptOutOfRange);
    }
    return false;
  };
  EXPECT_TRUE(refused([] { Racers(kMaxRacers + 1).Name = "x"; }));
  EXPECT_TRUE(refused([] { Racers(-1); }));
  EXPECT_TRUE(refused([] { LaneByRacerHeat(kMaxRacers + 1, 1) = 1; }));
  EXPECT_TRUE(refused([] { LaneByRacerHeat(1, kMaxHeats + 1) = 1; }));
  EXPECT_TRUE(refused([] { RunByRacerHeat(0, -1) = 1; }));
  EXPECT_TRUE(refused([] { RacerByLaneHeat(9, 1) = 1; }));
  EXPECT_TRUE(refused([] { Racers(1).LapsByRun(kMaxRuns + 1, 1) = 1; }));
  EXPECT_TRUE(refused([] { Racers(1).BestLapByLane(9) = 1; }));
  EXPECT_TRUE(refused([] { PointsByPlace(9) = 1; }));
  // Nothing beside the refused entries changed.
  EXPECT_EQ(Racers(kMaxRacers).Name, "Last");
  EXPECT_EQ(LaneByRacerHeat(kMaxRacers, kMaxHeats), 8);
  EXPECT_EQ(RacerByLaneHeat(8, kMaxHeats), 200);
  EXPECT_EQ(Racers(1).LapsByRun(kMaxRuns, 8), 12);
  EXPECT_EQ(Racers(2).LapsByRun(0, 0), 0);
  EXPECT_EQ(LaneByRacerHeat(0, 0), 0);
}

TEST_F(RacerTables, CapacityChecksRefuseWithAMessage) {
  struct Case {
    int racers, heats, runs;
    bool fits;
  } cases[] = {
      {200, 200, 16, true}, {201, 1, 1, false}, {8, 201, 1, false}, {8, 100, 17, false}, {98, 150, 5, true},
  };
  for (const Case& c : cases) {
    seams.prompts.clear();
    // A refused racer count skips the rotation check, and each failing row breaks one limit only,
    // such as 201 racers or 17 runs, hence exactly one message.
    const bool fits = CheckRacerCapacity(c.racers) && CheckRotationCapacity(c.heats, c.runs);
    EXPECT_EQ(fits, c.fits) << c.racers << " " << c.heats << " " << c.runs;
    EXPECT_EQ(seams.prompts.messages().size(), c.fits ? 0 : 1);
  }
}
