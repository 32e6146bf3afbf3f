#include "engine/ranking.h"
#include "model/racers.h"

#include "enginefixture.h"

using namespace vyn;
using vyntest::EngineTest;

namespace {

class Ranking : public EngineTest {
protected:
  void setLanes(std::initializer_list<std::pair<int, int32_t>> countAndEnd) {
    int lane = 1;
    for (const auto& [count, end] : countAndEnd) {
      g.LapCountByLane[size_t(lane)] = int16_t(count);
      g.LapEndMsByLane[size_t(lane)] = end;
      ++lane;
    }
  }
  // The racer's total time as the run times hold it: one run in lane 1 of heat 1.
  static void setRunTime(int racer, int32_t ms) {
    modRotation::CurHeat = 1;
    modRotation::LaneByRacerHeat(racer, 1) = 1;
    modRotation::RunByRacerHeat(racer, 1) = 1;
    modRotation::Racers(racer).TimeByRun(1, 1) = ms;
  }
  static std::vector<int> order(const LaneArray<int16_t>& byPosition) {
    std::vector<int> out;
    for (int p = 1; p <= g.NumLanes; ++p) out.push_back(byPosition[size_t(p)]);
    return out;
  }
};

}  // namespace

TEST_F(Ranking, LanesRankByLapsThenEarlierLastCrossing) {
  setLanes({{5, 50000}, {7, 49000}, {7, 48000}, {5, 47000}});
  race::ComputePosition();
  EXPECT_EQ(order(g.LaneByPosition), (std::vector<int>{3, 2, 4, 1}));
  EXPECT_EQ(g.PositionByLane[1], 4);
  EXPECT_EQ(g.PositionByLane[3], 1);
  race::ComputePositionHeat();
  EXPECT_EQ(order(g.LaneByHeatPosition), (std::vector<int>{3, 2, 4, 1}));
  EXPECT_EQ(g.HeatPositionByLane[4], 3);

  // Equal in both keys: lane order. No crossing yet: below every lane that crossed, in lane order.
  setLanes({{-1, 0}, {3, 9000}, {-1, 0}, {3, 9000}});
  race::ComputePosition();
  EXPECT_EQ(order(g.LaneByPosition), (std::vector<int>{2, 4, 1, 3}));
  setLanes({{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}});
  race::ComputePosition();
  EXPECT_EQ(order(g.LaneByPosition), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Ranking, LanesRankByTheirRacersTotalLaps) {
  for (int lane = 1; lane <= 4; ++lane) modRotation::RacerByLaneHeat(lane, 2) = int16_t(lane + 4);
  modRotation::CurHeat = 2;
  modRotation::Racers(5).TotalLaps = 20;
  modRotation::Racers(6).TotalLaps = 31;
  modRotation::Racers(7).TotalLaps = 20;
  modRotation::Racers(8).TotalLaps = 25;
  setLanes({{9, 40000}, {2, 41000}, {8, 39000}, {1, 38000}});
  race::ComputePositionBasedOnTotal();
  EXPECT_EQ(order(g.LaneByPosition), (std::vector<int>{2, 4, 3, 1}));
  EXPECT_EQ(g.PositionByLane[3], 3);

  // A heat outside the tables counts every racer as 0 laps: lane order by last crossing.
  modRotation::CurHeat = 0x7fff;
  race::ComputePositionBasedOnTotal();
  EXPECT_EQ(order(g.LaneByPosition), (std::vector<int>{4, 3, 1, 2}));
}

TEST_F(Ranking, GapsToTheCarAheadAndToTheLeader) {
  setLanes({{10, 61234}, {10, 60000}, {8, 62000}, {10, 59000}});
  race::ComputePosition();  // 4, 2, 1, 3
  race::ComputeInterval();
  EXPECT_EQ(g.LagBehindTextByLane[4], "0.000");
  EXPECT_EQ(g.LagFirstTextByLane[4], "0.000");
  EXPECT_EQ(g.LagBehindTextByLane[2], "1.000");
  EXPECT_EQ(g.LagBehindTextByLane[1], "1.234");
  EXPECT_EQ(g.LagFirstTextByLane[1], "2.234");
  EXPECT_EQ(g.LagBehindTextByLane[3], "2Lap");
  EXPECT_EQ(g.LagFirstTextByLane[3], "2Lap");

  // Lane 1 gains a lap: lane 4's last crossing is now before the car ahead's and the leader's, so
  // it keeps its old texts.
  g.LapCountByLane[1] = 11;
  g.LapEndMsByLane[1] = 64000;
  g.LagBehindTextByLane[4] = "old";
  g.LagFirstTextByLane[4] = "old";
  race::ComputePosition();  // 1, 4, 2, 3
  race::ComputeInterval();
  EXPECT_EQ(g.LagBehindTextByLane[1], "0.000");
  EXPECT_EQ(g.LagBehindTextByLane[4], "old");
  EXPECT_EQ(g.LagFirstTextByLane[4], "old");
  EXPECT_EQ(g.LagBehindTextByLane[2], "1.000");
  EXPECT_EQ(g.LagFirstTextByLane[2], "1.000");  // kept: 60000 is before the leader's 64000

  // One lane: only the leader's texts.
  g.NumLanes = 1;
  g.LagBehindTextByLane = {};
  g.LagFirstTextByLane = {};
  race::ComputePosition();
  race::ComputeInterval();
  EXPECT_EQ(g.LagBehindTextByLane[1], "0.000");
  EXPECT_TRUE(g.LagBehindTextByLane[2].isEmpty());
}

TEST_F(Ranking, RacersRankByLapsThenTimeOrByPoints) {
  modRotation::NumRacers = 5;
  const int laps[] = {0, 30, 32, 30, 32, 10};
  const int time[] = {0, 90000, 95000, 89000, 96000, 20000};
  const int points[] = {0, 5, 8, 5, 2, 8};
  for (int r = 1; r <= 5; ++r) {
    modRotation::Racers(r).TotalLaps = int16_t(laps[r]);
    modRotation::Racers(r).TotalTime = 0;  // the ranking adds it up from the run times
    setRunTime(r, time[r]);
    modRotation::Racers(r).TotalPoints = int16_t(points[r]);
  }
  modLapCount::RankByLapsThenTime();
  std::vector<int> places;
  for (int r = 1; r <= 5; ++r) places.push_back(modRotation::Racers(r).Position);
  EXPECT_EQ(places, (std::vector<int>{4, 1, 3, 2, 5}));

  modLapCount::RankByScore();
  places.clear();
  for (int r = 1; r <= 5; ++r) places.push_back(modRotation::Racers(r).Position);
  EXPECT_EQ(places, (std::vector<int>{3, 1, 4, 5, 2}));

  // 200 racers all equal keep racer order; a racer count beyond the table is bounded.
  modRotation::NumRacers = 250;
  for (int r = 1; r <= 200; ++r) modRotation::Racers(r).TotalPoints = 1;
  modLapCount::RankByScore();
  EXPECT_EQ(modRotation::Racers(200).Position, 200);
}

TEST_F(Ranking, RacerPlacesMatchAStableBubbleSortOfTheRacerList) {
  // A field of 200 with many equal laps, times and points.
  modRotation::NumRacers = 200;
  UniformRandom random(3);
  for (int r = 1; r <= 200; ++r) {
    modRotation::Racers(r).TotalLaps = int16_t(random.next() * 6);
    setRunTime(r, int32_t(random.next() * 4));
    modRotation::Racers(r).TotalPoints = int16_t(random.next() * 5);
  }
  const auto reference = [](auto after) {
    std::vector<int> order(201);
    for (int p = 1; p <= 200; ++p) order[size_t(p)] = p;
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (int i = 1; i < 200; ++i) {
        if (after(order[size_t(i)], order[size_t(i + 1)])) {
          std::swap(order[size_t(i)], order[size_t(i + 1)]);
          swapped = true;
        }
      }
    }
    std::vector<int> places(201);
    for (int p = 1; p <= 200; ++p) places[size_t(order[size_t(p)])] = p;
    return places;
  };
  const auto places = [] {
    std::vector<int> out(201);
    for (int r = 1; r <= 200; ++r) out[size_t(r)] = modRotation::Racers(r).Position;
    return out;
  };
  const auto& R = modRotation::Racers;
  modLapCount::RankByLapsThenTime();
  EXPECT_EQ(places(), reference([&](int a, int b) {
              return R(a).TotalLaps < R(b).TotalLaps || (R(a).TotalLaps == R(b).TotalLaps && R(b).TotalTime < R(a).TotalTime);
            }));
  modLapCount::RankByScore();
  EXPECT_EQ(places(), reference([&](int a, int b) { return R(a).TotalPoints < R(b).TotalPoints; }));
}

TEST_F(Ranking, HeatStatisticsCountOnlyFinishedHeats) {
  modRotation::LaneByRacerHeat(1, 1) = 2;
  modRotation::LaneByRacerHeat(1, 3) = 4;
  modRotation::Racers(1).LapsByLane(2) = 10;
  modRotation::Racers(1).LapsByLane(4) = 15;
  modRotation::Racers(1).TotalPoints = 5;

  g.RaceOverState = RaceOver::Running;  // heat 3 still running
  EXPECT_EQ(modVynTimer::CountHeatsRun(1, 3), 1.0f);
  EXPECT_EQ(modVynTimer::RacerAverageByLane(1, 3), 10.0f);
  EXPECT_EQ(modVynTimer::RacerAveragePerHeat(1, 3), 2.5f);
  g.RaceOverState = RaceOver::Over;
  EXPECT_EQ(modVynTimer::CountHeatsRun(1, 3), 2.0f);
  EXPECT_EQ(modVynTimer::RacerAverageByLane(1, 3), 12.5f);
  EXPECT_EQ(modVynTimer::CountHeatsRun(1, 1), 1.0f);  // one heat: nothing to take off

  // Two decimals, halves to the even neighbour: 1/8 = 0.125 -> 0.12; 3/8 = 0.375 -> 0.38.
  modRotation::LaneByRacerHeat(2, 1) = 1;
  for (int h = 1; h <= 8; ++h) modRotation::LaneByRacerHeat(3, h) = 1;
  modRotation::Racers(3).TotalPoints = 1;
  EXPECT_FLOAT_EQ(modVynTimer::RacerAveragePerHeat(3, 8), 0.12f);
  modRotation::Racers(3).TotalPoints = 3;
  EXPECT_FLOAT_EQ(modVynTimer::RacerAveragePerHeat(3, 8), 0.38f);

  // No heat raced, racers and heats outside the tables.
  EXPECT_EQ(modVynTimer::RacerAverageByLane(9, 3), 0.0f);
  EXPECT_EQ(modVynTimer::RacerAveragePerHeat(9, 3), 0.0f);
  EXPECT_EQ(modVynTimer::CountHeatsRun(201, 3), 0.0f);
  EXPECT_EQ(modVynTimer::RacerAveragePerHeat(-1, 3), 0.0f);
  EXPECT_EQ(modVynTimer::CountHeatsRun(3, 5000), 8.0f);
}

TEST_F(Ranking, AveragesRoundTheExactQuotientHalvesToEven) {
  g.RaceOverState = RaceOver::Over;
  struct Case {
    int points;
    int heats;
    float average;
  };
  // 49 / 40 = 1.225 and 51 / 40 = 1.275 are exact halves whose binary doubles lie just off them.
  const Case cases[] = {
      {49, 40, 1.22f}, {51, 40, 1.28f}, {23, 40, 0.58f}, {93, 40, 2.32f},  {-49, 40, -1.22f},
      {1, 8, 0.12f},   {3, 8, 0.38f},   {2, 3, 0.67f},   {-1, 3, -0.33f}, {98, 80, 1.22f},
  };
  for (const Case& c : cases) {
    modRotation::LaneByRacerHeat.fill(0);
    for (int h = 1; h <= c.heats; ++h) modRotation::LaneByRacerHeat(1, h) = 1;
    modRotation::Racers(1).TotalPoints = int16_t(c.points);
    EXPECT_EQ(modVynTimer::RacerAveragePerHeat(1, int16_t(c.heats)), c.average) << c.points << "/" << c.heats;
  }

  // Laps per heat raced: 39 heats in lane 1 at 1 lap, the last in lane 2 at 10 laps: 49 / 40.
  modRotation::LaneByRacerHeat.fill(0);
  for (int h = 1; h <= 39; ++h) modRotation::LaneByRacerHeat(2, h) = 1;
  modRotation::LaneByRacerHeat(2, 40) = 2;
  modRotation::Racers(2).LapsByLane(1) = 1;
  modRotation::Racers(2).LapsByLane(2) = 10;
  EXPECT_EQ(modVynTimer::RacerAverageByLane(2, 40), 1.22f);
}
