#include "model/lapstats.h"

#include "common/textformat.h"

#include <algorithm>

namespace vyn {

LapStatistics lapStats;

namespace lapstats {
namespace {
// What is known of a lane's tables: SortedLapTimes 1..sorted hold laps 1..sorted in order, and
// sum holds the average's sum of the laps with a time among laps from..summedTo, timed of them.
struct LaneCache {
  int sorted = 0;
  int summedFrom = 0;
  int summedTo = -1;
  float sum = 0;
  int timed = 0;
};

// How many of the sorted laps 1..n of a lane have no time (they sort first).
int untimedSorted(const float* sorted, int n) {
  return int(std::upper_bound(sorted + 1, sorted + 1 + n, kNoLapTime) - (sorted + 1));
}
LaneArray<LaneCache> caches;
uint64_t lapsStored = 0;
uint64_t tablesEpoch = 0;
}  // namespace

uint64_t LapsStored() { return lapsStored; }
uint64_t TablesEpoch() { return tablesEpoch; }

void LapStored(int lane, int lap) {
  if (!isLane(lane)) return;
  ++lapsStored;
  LaneCache& c = caches[size_t(lane)];
  // A lap written over one already taken in: that lane starts again.
  if (lap <= c.sorted || lap <= c.summedTo) {
    c = LaneCache{};
    ++tablesEpoch;
  }
}

void ResetLane(int lane) {
  if (!isLane(lane)) return;
  const size_t l = size_t(lane);
  caches[l] = LaneCache{};
  lapStats.AvgLapSecByLane[l] = 0;
  lapStats.CrashCountByLane[l] = 0;
  lapStats.CrashPercentByLane[l] = 0;
  lapStats.MedianLapTextByLane[l].clear();
  lapStats.MedianLapSecByLane[l] = 0;
  ++tablesEpoch;
}

void ResetAll() {
  for (auto& c : caches) c = LaneCache{};
  lapStats = LapStatistics{};
  ++tablesEpoch;
}

bool HasLapTime(float seconds) { return seconds > kNoLapTime; }

int CountedLaps(int lane) {
  if (!isLane(lane)) return 0;
  return std::clamp<int>(g.LapCountByLane[size_t(lane)], 0, kLastLap);
}

int MedianIndex(int n) {
  if (n <= 0) return 0;
  const int m = int(roundHalfEven(double(n) / 2.0 + 1.0));
  return std::min(m, n);
}

void UpdateAverage(int lane) {
  if (!isLane(lane)) return;
  const size_t l = size_t(lane);
  // Only the laps the tables hold: a count that ran on past the last index has no more times.
  const int last = CountedLaps(lane);
  const int first = g.FirstLapMinus1 + 2;
  if (last <= g.FirstLapMinus1 + 3) return;
  LaneCache& c = caches[l];
  if (c.summedFrom != first || c.summedTo > last) {
    c.summedFrom = first;
    c.summedTo = first - 1;
    c.sum = 0;
    c.timed = 0;
  }
  for (int k = c.summedTo + 1; k <= last; ++k) {
    const float t = g.LapTimes[l][size_t(k)];
    if (!HasLapTime(t)) continue;
    c.sum += t;
    ++c.timed;
  }
  c.summedTo = last;
  // Divided by the number of laps summed; laps without a time are neither.
  if (c.timed > 0) lapStats.AvgLapSecByLane[l] = c.sum / float(c.timed);
}

void UpdateCrashes(int lane, bool practice) {
  if (!isLane(lane)) return;
  const size_t l = size_t(lane);
  const int n = CountedLaps(lane);
  const double best = double(g.BestLapMsByLane[l]) / 1000.0;
  const double threshold = practice ? best * 1.2 : best * 1.2 + 1.0;
  // Laps 1..n in order: the crashes are those past the last lap not above the threshold.
  const float* begin = g.SortedLapTimes[l].data() + 1;
  const float* end = begin + n;
  const float* firstAbove = std::upper_bound(begin, end, threshold, [](double t, float lap) { return t < double(lap); });
  const int32_t crashes = int32_t(end - firstAbove);
  // A share of the laps with a time.
  const int timed = n - untimedSorted(g.SortedLapTimes[l].data(), n);
  lapStats.CrashCountByLane[l] = crashes;
  lapStats.CrashPercentByLane[l] = timed > 0 ? int32_t(roundHalfEven(double(crashes) * 100.0 / double(timed))) : 0;
}
}  // namespace lapstats

namespace race {

void subSortLapTimes() {
  for (int lane = 1; lane <= std::clamp<int>(g.NumLanes, 0, kMaxLanes); ++lane) {
    const size_t l = size_t(lane);
    const int n = lapstats::CountedLaps(lane);
    auto& cache = lapstats::caches[l];
    auto& sorted = g.SortedLapTimes[l];
    if (cache.sorted > n || (cache.sorted == 0 && n > 1)) {
      // Fewer laps than before (a lap taken away), or nothing taken in yet: sort the lane afresh.
      std::copy(g.LapTimes[l].begin() + 1, g.LapTimes[l].begin() + 1 + n, sorted.begin() + 1);
      std::sort(sorted.begin() + 1, sorted.begin() + 1 + n);
    } else {
      // Each lap counted since the last call goes in where it belongs, after the equal ones.
      for (int k = cache.sorted + 1; k <= n; ++k) {
        const float v = g.LapTimes[l][size_t(k)];
        auto at = std::upper_bound(sorted.begin() + 1, sorted.begin() + k, v);
        std::move_backward(at, sorted.begin() + k, sorted.begin() + k + 1);
        *at = v;
      }
    }
    cache.sorted = n;
    // The median of the laps with a time (those without sort first).
    const int untimed = lapstats::untimedSorted(sorted.data(), n);
    const int m = lapstats::MedianIndex(n - untimed);
    const float median = m > 0 ? sorted[size_t(untimed + m)] : 0.0f;
    lapStats.MedianLapTextByLane[l] = formatSingle(median, QStringLiteral("0.00"));
    bool ok = false;
    const double back = displayLocale().toDouble(lapStats.MedianLapTextByLane[l], &ok);
    lapStats.MedianLapSecByLane[l] = ok ? int32_t(roundHalfEven(back)) : 0;
  }
}

}  // namespace race
}  // namespace vyn
