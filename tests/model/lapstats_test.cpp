#include "common/textformat.h"
#include "engine/enginefixture.h"
#include "model/lapstats.h"

#include <QRandomGenerator>
#include <algorithm>

using namespace vyn;
using namespace vyntest;

namespace {
// Stores lap k of a lane as lap counting does.
void storeLap(int lane, int k, float seconds) {
  g.LapTimes[size_t(lane)][size_t(k)] = seconds;
  g.SortedLapTimes[size_t(lane)][size_t(k)] = seconds;
  g.LapCountByLane[size_t(lane)] = int16_t(k);
  lapstats::LapStored(lane, k);
}

class LapStats : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    setDisplayLocale(QLocale::c());
    race::ResetSortedLapTimesArray();
  }
};
}  // namespace

TEST_F(LapStats, AverageDividesByTheLapsSummedAndMediansFollowTheRoundedIndex) {
  // Races begin with lap 1: laps 6.0 5.0 5.2 5.4 5.6, the first left out: 21.2 / 4 = 5.30.
  g.FirstLapMinus1 = 0;
  const float laps[] = {6.0f, 5.0f, 5.2f, 5.4f, 5.6f};
  for (int k = 1; k <= 3; ++k) storeLap(1, k, laps[k - 1]);
  lapstats::UpdateAverage(1);
  EXPECT_EQ(lapStats.AvgLapSecByLane[1], 0.0f);  // three laps: not enough yet
  for (int k = 4; k <= 5; ++k) storeLap(1, k, laps[k - 1]);
  lapstats::UpdateAverage(1);
  EXPECT_EQ(formatSingle(lapStats.AvgLapSecByLane[1], "0.00"), "5.30");
  // Sorted 5.0 5.2 5.4 5.6 6.0; 5 laps: entry 4 (3.5 to even).
  race::subSortLapTimes();
  EXPECT_EQ(lapStats.MedianLapTextByLane[1], "5.60");
  EXPECT_EQ(lapStats.MedianLapSecByLane[1], 6);

  // Races begin with lap 0: laps 1..4 of 5.0 5.2 5.4 5.6 all count: 21.2 / 4 = 5.30 (not 21.2 / 3).
  race::ResetSortedLapTimesArray();
  g.FirstLapMinus1 = -1;
  for (int k = 1; k <= 4; ++k) storeLap(2, k, laps[k]);
  lapstats::UpdateAverage(2);
  EXPECT_EQ(formatSingle(lapStats.AvgLapSecByLane[2], "0.00"), "5.30");
  race::subSortLapTimes();
  EXPECT_EQ(lapStats.MedianLapTextByLane[2], "5.40");  // 4 laps: entry 3

  // Median index: 3 laps entry 2, 4 laps 3, 5 laps 4, one lap itself, none 0.
  EXPECT_EQ(lapstats::MedianIndex(3), 2);
  EXPECT_EQ(lapstats::MedianIndex(4), 3);
  EXPECT_EQ(lapstats::MedianIndex(5), 4);
  EXPECT_EQ(lapstats::MedianIndex(1), 1);
  EXPECT_EQ(lapstats::MedianIndex(0), 0);
}

// A lap without a time (added by hand, or counted when the race clock could not time it) is
// neither summed nor counted in the average, not in the median, and not in the crash share.
TEST_F(LapStats, LapsWithoutATimeAreLeftOutOfTheAverageTheMedianAndTheCrashShare) {
  // Races begin with lap 1: laps 8.0 5.0 - 5.2 5.4 - 5.6 ("-" without a time), best 5.000 s.
  g.FirstLapMinus1 = 0;
  g.BestLapMsByLane[1] = 5000;
  const float laps[] = {8.0f, 5.0f, kNoLapTime, 5.2f, 5.4f, kNoLapTime, 5.6f};
  for (int k = 1; k <= 7; ++k) storeLap(1, k, laps[k - 1]);
  // Laps 2..7 with a time: 21.2 / 4 = 5.30.
  lapstats::UpdateAverage(1);
  EXPECT_EQ(formatSingle(lapStats.AvgLapSecByLane[1], "0.00"), "5.30");
  // The five laps with a time sorted 5.0 5.2 5.4 5.6 8.0: entry 4 (3.5 to even).
  race::subSortLapTimes();
  EXPECT_EQ(lapStats.MedianLapTextByLane[1], "5.60");
  // 8.0 is above the race line of 7.0: one crash of five laps with a time.
  lapstats::UpdateCrashes(1, false);
  EXPECT_EQ(lapStats.CrashCountByLane[1], 1);
  EXPECT_EQ(lapStats.CrashPercentByLane[1], 20);

  // A lane whose laps have no time: the median reads 0, the average keeps what it had.
  g.FirstLapMinus1 = -1;
  lapStats.AvgLapSecByLane[2] = 4.25f;
  for (int k = 1; k <= 5; ++k) storeLap(2, k, kNoLapTime);
  lapstats::UpdateAverage(2);
  race::subSortLapTimes();
  lapstats::UpdateCrashes(2, false);
  EXPECT_EQ(lapStats.AvgLapSecByLane[2], 4.25f);
  EXPECT_EQ(lapStats.MedianLapTextByLane[2], "0.00");
  EXPECT_EQ(lapStats.CrashPercentByLane[2], 0);
}

TEST_F(LapStats, CrashLapsAreThoseFarAboveTheBestAndTheirShareRoundsToEven) {
  // Best 5.000 s: races count laps above 7.0 s, practice above 6.0 s; exactly at the line is no crash.
  g.BestLapMsByLane[1] = 5000;
  const float laps[] = {5.0f, 6.5f, 7.0f, 7.5f, 9.0f, 12.0f, 5.5f, 6.0f};
  for (int k = 1; k <= 8; ++k) storeLap(1, k, laps[k - 1]);
  race::subSortLapTimes();
  lapstats::UpdateCrashes(1, false);
  EXPECT_EQ(lapStats.CrashCountByLane[1], 3);
  EXPECT_EQ(lapStats.CrashPercentByLane[1], 38);  // 37.5
  lapstats::UpdateCrashes(1, true);
  EXPECT_EQ(lapStats.CrashCountByLane[1], 5);
  EXPECT_EQ(lapStats.CrashPercentByLane[1], 62);  // 62.5
  g.BestLapMsByLane[1] = 10000;                   // race line 13.0: no crash
  lapstats::UpdateCrashes(1, false);
  EXPECT_EQ(lapStats.CrashCountByLane[1], 0);
  lapstats::UpdateCrashes(1, true);               // practice line 12.0: 12.0 is not above it
  EXPECT_EQ(lapStats.CrashCountByLane[1], 0);
  g.BestLapMsByLane[1] = 9000;                    // practice line 10.8: one crash in 8 laps
  lapstats::UpdateCrashes(1, true);
  EXPECT_EQ(lapStats.CrashCountByLane[1], 1);
  EXPECT_EQ(lapStats.CrashPercentByLane[1], 12);  // 12.5
}

TEST_F(LapStats, AResetClearsTheStatisticsOfTheRaceBefore) {
  for (int k = 1; k <= 6; ++k) storeLap(1, k, 4.0f + float(k));
  lapstats::UpdateAverage(1);
  race::subSortLapTimes();
  lapstats::UpdateCrashes(1, false);
  ASSERT_FALSE(lapStats.MedianLapTextByLane[1].isEmpty());
  race::ResetSortedLapTimesArray();
  EXPECT_EQ(lapStats.AvgLapSecByLane[1], 0.0f);
  EXPECT_TRUE(lapStats.MedianLapTextByLane[1].isEmpty());
  EXPECT_EQ(lapStats.CrashCountByLane[1], 0);
}

TEST_F(LapStats, LapCountsBeyondTheTablesAreClamped) {
  g.LapCountByLane[1] = 3500;  // the count runs on past the last table index
  g.FirstLapMinus1 = -1;
  for (int k = 1; k <= kLastLap; ++k) g.LapTimes[1][size_t(k)] = g.SortedLapTimes[1][size_t(k)] = 3.0f;
  race::subSortLapTimes();
  lapstats::UpdateAverage(1);
  lapstats::UpdateCrashes(1, false);
  EXPECT_EQ(lapStats.MedianLapTextByLane[1], "3.00");
  EXPECT_EQ(lapstats::CountedLaps(1), kLastLap);
}

TEST_F(LapStats, PastTheTablesTheAverageAndCrashShareUseTheLapsTheTablesHold) {
  // 3500 laps counted, 3000 held: 300 laps of 8.0 s and 2700 of 5.0 s, best 5.000 s (race crash
  // line 7.0 s). Laps 1..3000 summed: 15900 / 3000 = 5.30; 300 crashes of 3000 laps = 10 %.
  g.FirstLapMinus1 = -1;
  g.BestLapMsByLane[1] = 5000;
  for (int k = 1; k <= kLastLap; ++k) storeLap(1, k, k <= 300 ? 8.0f : 5.0f);
  g.LapCountByLane[1] = 3500;
  race::subSortLapTimes();
  lapstats::UpdateAverage(1);
  lapstats::UpdateCrashes(1, false);
  EXPECT_EQ(formatSingle(lapStats.AvgLapSecByLane[1], "0.00"), "5.30");
  EXPECT_EQ(lapStats.CrashCountByLane[1], 300);
  EXPECT_EQ(lapStats.CrashPercentByLane[1], 10);

  // Races that begin with lap 1: laps 2..3000 of 5.0 s give 5.00 (not 14995 / 3499 = 4.29).
  race::ResetSortedLapTimesArray();
  g.FirstLapMinus1 = 0;
  for (int k = 1; k <= kLastLap; ++k) storeLap(2, k, 5.0f);
  g.LapCountByLane[2] = 3500;
  lapstats::UpdateAverage(2);
  EXPECT_EQ(formatSingle(lapStats.AvgLapSecByLane[2], "0.00"), "5.00");
}

// The plain algorithm, for comparison: each lane sorted from scratch with the bubble sort, the
// whole sum taken again, every lap tested.
struct Reference {
  LaneArray<float> avg{};
  void compute(int lane, bool practice, std::vector<float>* sorted, QString* median, int* crashes, int* percent) {
    const size_t l = size_t(lane);
    const int n = std::clamp<int>(g.LapCountByLane[l], 0, kLastLap);
    std::vector<float> s(g.LapTimes[l].begin() + 1, g.LapTimes[l].begin() + 1 + n);
    const int untimed = int(std::count(s.begin(), s.end(), kNoLapTime));
    const int timed = n - untimed;
    for (int pass = int(s.size()) - 1; pass > 0; --pass) {
      bool swapped = false;
      for (int i = 0; i < pass; ++i)
        if (s[size_t(i)] > s[size_t(i) + 1]) {
          std::swap(s[size_t(i)], s[size_t(i) + 1]);
          swapped = true;
        }
      if (!swapped) break;
    }
    *sorted = s;
    int m = int(roundHalfEven(double(timed) / 2.0 + 1.0));
    m = std::min(m, timed);
    *median = formatSingle(m > 0 ? s[size_t(untimed + m) - 1] : 0.0f, "0.00");
    if (n > g.FirstLapMinus1 + 3) {
      float sum = 0;
      int summed = 0;
      for (int k = g.FirstLapMinus1 + 2; k <= n; ++k) {
        if (g.LapTimes[l][size_t(k)] == kNoLapTime) continue;
        sum += g.LapTimes[l][size_t(k)];
        ++summed;
      }
      if (summed > 0) avg[l] = sum / float(summed);
    }
    const double best = double(g.BestLapMsByLane[l]) / 1000.0;
    const double line = practice ? best * 1.2 : best * 1.2 + 1.0;
    *crashes = 0;
    for (int k = 1; k <= n; ++k) *crashes += double(g.LapTimes[l][size_t(k)]) > line ? 1 : 0;
    *percent = timed > 0 ? int(roundHalfEven(double(*crashes) * 100.0 / double(timed))) : 0;
  }
};

TEST_F(LapStats, TheIncrementalStatisticsEqualThePlainAlgorithmOnARandomRace) {
  QRandomGenerator rng(20261217);
  g.NumLanes = 8;
  Reference ref;
  for (int step = 0; step < 4000; ++step) {
    const int lane = 1 + int(rng.bounded(8));
    const size_t l = size_t(lane);
    const int what = int(rng.bounded(1000));
    if (what < 3) {
      // A lane starts again.
      modVynTimer::ResetLaneLaps(lane);
      ref.avg[l] = 0;
      lapStats.AvgLapSecByLane[l] = 0;
      g.LapCountByLane[l] = 0;
    } else if (what < 10 && g.LapCountByLane[l] > 1) {
      // A lap taken away by hand: the next lap is written over the last one.
      --g.LapCountByLane[l];
    } else {
      const int k = std::min<int>(g.LapCountByLane[l] + 1, kLastLap);
      // Lap times in whole milliseconds, many of them equal; some laps without a time.
      const float seconds = rng.bounded(20) == 0 ? kNoLapTime : float(double(3000 + rng.bounded(400) * 5) / 1000.0);
      storeLap(lane, k, seconds);
      const int32_t ms = int32_t(std::lround(double(seconds) * 1000));
      if (seconds != kNoLapTime && (ms < g.BestLapMsByLane[l] || g.BestLapMsByLane[l] == 0)) g.BestLapMsByLane[l] = ms;
    }
    if (rng.bounded(7) != 0) continue;
    // A refresh: the fast path, then the reference, lane by lane.
    race::subSortLapTimes();
    for (int ln = 1; ln <= 8; ++ln) {
      const bool practice = (step / 500) % 2 == 1;
      lapstats::UpdateAverage(ln);
      lapstats::UpdateCrashes(ln, practice);
      std::vector<float> sorted;
      QString median;
      int crashes = 0, percent = 0;
      ref.compute(ln, practice, &sorted, &median, &crashes, &percent);
      const int n = int(sorted.size());
      ASSERT_TRUE(std::equal(sorted.begin(), sorted.end(), g.SortedLapTimes[size_t(ln)].begin() + 1)) << "step " << step << " lane " << ln << " n " << n;
      ASSERT_EQ(lapStats.MedianLapTextByLane[size_t(ln)], median) << "step " << step;
      ASSERT_EQ(lapStats.AvgLapSecByLane[size_t(ln)], ref.avg[size_t(ln)]) << "step " << step << " lane " << ln;
      ASSERT_EQ(lapStats.CrashCountByLane[size_t(ln)], crashes) << "step " << step;
      ASSERT_EQ(lapStats.CrashPercentByLane[size_t(ln)], percent) << "step " << step;
    }
  }
}

TEST_F(LapStats, TheRaceScreensMedianColumnsShowTheMedianFromTheSecondLap) {
  g.IsPractice = 0;
  g.RaceFormat.RaceType = 3;
  raceScreen.lblLag = LagColumn::Median;
  raceScreen.lblBestLap = BestColumn::Median;
  cross(1, 1000);  // lap 0
  cross(1, 6000);  // lap 1: 5.0
  race::UpdateRaceScreen();
  const int row = g.PositionByLane[1];
  EXPECT_EQ(raceScreen.lblLagTime[size_t(row)].Caption, "");
  EXPECT_EQ(raceScreen.lblBest[size_t(row)].Caption, "");
  cross(1, 11400);  // 5.4
  cross(1, 16600);  // 5.2: laps 5.0 5.4 5.2 sorted 5.0 5.2 5.4, 3 laps: entry 2
  race::UpdateRaceScreen();
  ASSERT_EQ(laps(1), 3) << lapStats.MedianLapTextByLane[1].toStdString();
  EXPECT_EQ(raceScreen.lblLagTime[size_t(g.PositionByLane[1])].Caption, "5.20");
  EXPECT_EQ(raceScreen.lblBest[size_t(g.PositionByLane[1])].Caption, "5.20");
  // Practice: the lag column only.
  g.IsPractice = -1;
  raceScreen.lblLagTime[1].Caption.clear();
  cross(1, 21500);  // 4.9: 4.9 5.0 5.2 5.4, entry 3
  race::UpdatePracticeScreen();
  EXPECT_EQ(raceScreen.lblLagTime[1].Caption, "5.20");
}
