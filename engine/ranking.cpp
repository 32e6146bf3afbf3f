#include "engine/ranking.h"

#include "common/textformat.h"
#include "model/enginetables.h"
#include "setup/rotation.h"

#include <algorithm>
#include <cstdlib>

namespace vyn {

namespace {

// Bubble sort with a shrinking range over order[1..count]: passes repeat while the previous one
// swapped; each pass compares places i and i + 1 for i = 1..n, then n shrinks by one. after(a, b)
// is true when a must move behind b.
template <typename Order, typename After>
void bubbleSort(Order& order, int count, After after) {
  int n = count - 1;
  bool swapped = true;
  while (swapped && n >= 1) {
    swapped = false;
    for (int i = 1; i <= n; ++i) {
      if (after(order[size_t(i)], order[size_t(i + 1)])) {
        std::swap(order[size_t(i)], order[size_t(i + 1)]);
        swapped = true;
      }
    }
    --n;
  }
}

// Lanes in race order by lap count, then by the earlier last crossing.
void rankLanesByLaps(LaneArray<int16_t>& laneByPosition, LaneArray<int16_t>& positionByLane) {
  const int lanes = race::lanesInUse();
  for (int p = 1; p <= lanes; ++p) laneByPosition[size_t(p)] = int16_t(p);
  bubbleSort(laneByPosition, lanes, [](int a, int b) {
    const int16_t ca = g.LapCountByLane[size_t(a)];
    const int16_t cb = g.LapCountByLane[size_t(b)];
    return ca < cb || (ca == cb && g.LapEndMsByLane[size_t(a)] > g.LapEndMsByLane[size_t(b)]);
  });
  for (int p = 1; p <= lanes; ++p) positionByLane[size_t(laneByPosition[size_t(p)])] = int16_t(p);
}

// "2Lap" when the lap counts differ, else the time between the two last crossings ("1.234").
QString gapText(int lane, int other) {
  const int counts = std::abs(int(g.LapCountByLane[size_t(lane)]) - int(g.LapCountByLane[size_t(other)]));
  if (counts != 0) return QString::number(counts) + QStringLiteral("Lap");
  const int64_t ms = std::llabs(int64_t(g.LapEndMsByLane[size_t(lane)]) - int64_t(g.LapEndMsByLane[size_t(other)]));
  return formatNumber(double(ms) / 1000.0, QStringLiteral("0.000"));
}

int racersInUse() { return std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers); }

}  // namespace

namespace race {

void ComputePosition() { rankLanesByLaps(g.LaneByPosition, g.PositionByLane); }

void ComputePositionHeat() { rankLanesByLaps(g.LaneByHeatPosition, g.HeatPositionByLane); }

void ComputePositionBasedOnTotal() {
  const int lanes = lanesInUse();
  LaneArray<int32_t> total{};
  for (int lane = 1; lane <= lanes; ++lane) {
    const RacerRecord* racer = racerRecordInLane(lane);
    total[size_t(lane)] = racer ? racer->TotalLaps : 0;
    g.LaneByPosition[size_t(lane)] = int16_t(lane);
  }
  bubbleSort(g.LaneByPosition, lanes, [&total](int a, int b) {
    const int32_t ta = total[size_t(a)];
    const int32_t tb = total[size_t(b)];
    return ta < tb || (ta == tb && g.LapEndMsByLane[size_t(a)] > g.LapEndMsByLane[size_t(b)]);
  });
  for (int p = 1; p <= lanes; ++p) g.PositionByLane[size_t(g.LaneByPosition[size_t(p)])] = int16_t(p);
}

void ComputeInterval() {
  const int lanes = lanesInUse();
  if (lanes < 1) return;
  const int leader = g.LaneByPosition[1];
  if (!isLane(leader)) return;
  g.LagBehindTextByLane[size_t(leader)] = QStringLiteral("0.000");
  g.LagFirstTextByLane[size_t(leader)] = QStringLiteral("0.000");
  for (int p = 2; p <= lanes; ++p) {
    const int lane = g.LaneByPosition[size_t(p)];
    const int ahead = g.LaneByPosition[size_t(p - 1)];
    if (!isLane(lane) || !isLane(ahead)) continue;
    if (g.LapEndMsByLane[size_t(lane)] >= g.LapEndMsByLane[size_t(ahead)]) {
      g.LagBehindTextByLane[size_t(lane)] = gapText(lane, ahead);
    }
  }
  for (int p = 2; p <= lanes; ++p) {
    const int lane = g.LaneByPosition[size_t(p)];
    if (!isLane(lane)) continue;
    if (g.LapEndMsByLane[size_t(lane)] > g.LapEndMsByLane[size_t(leader)]) {
      g.LagFirstTextByLane[size_t(lane)] = gapText(lane, leader);
    }
  }
}

}  // namespace race

namespace modLapCount {

namespace {

// The keys of one racer: more of `more` ranks first; on equal `more` the smaller `less`.
struct RacerKeys {
  int32_t more = 0;
  int32_t less = 0;
};

// Places racers 1..NumRacers by their keys, taken once from the records. Equal keys keep racer
// number order, so the places are those of a stable bubble sort of the racer list; the list is
// sorted in n log n because a field has up to 200 racers.
template <typename Keys>
void rankRacers(Keys keysOf) {
  const int count = racersInUse();
  std::array<RacerKeys, kMaxRacers + 2> keys{};
  std::array<int16_t, kMaxRacers + 2> order{};
  for (int p = 1; p <= count; ++p) {
    order[size_t(p)] = int16_t(p);
    keys[size_t(p)] = keysOf(modRotation::Racers(p));
  }
  std::sort(order.begin() + 1, order.begin() + 1 + count, [&keys](int a, int b) {
    const RacerKeys& ka = keys[size_t(a)];
    const RacerKeys& kb = keys[size_t(b)];
    if (ka.more != kb.more) return ka.more > kb.more;
    if (ka.less != kb.less) return ka.less < kb.less;
    return a < b;
  });
  for (int p = 1; p <= count; ++p) modRotation::Racers(order[size_t(p)]).Position = int16_t(p);
}

}  // namespace

void RankByLapsThenTime() {
  modRotation::ComputeTotalTime();
  rankRacers([](const RacerRecord& r) { return RacerKeys{r.TotalLaps, r.TotalTime}; });
}

void RankByScore() {
  rankRacers([](const RacerRecord& r) { return RacerKeys{r.TotalPoints, 0}; });
}

}  // namespace modLapCount
}  // namespace vyn
