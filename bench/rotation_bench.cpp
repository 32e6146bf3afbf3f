// Heat rotation figures: building the largest rotation the tables hold, and the totals and points
// of a full event that every redraw of a heat race may ask for.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/programstate.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "setup/rotation.h"

using namespace vyn;

namespace {

// 200 racers on 8 lanes numbered as the racer selection numbers them: racers 1..8 on lanes 1..8,
// racers 9..200 waiting on sit-out slots 1..192.
void fieldOf200(const QString& sequence) {
  ResetProgramState();
  g.NumLanes = 8;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  modRotation::LaneSequence = sequence;
  modRotation::NumRacers = 200;
  for (int r = 1; r <= 200; ++r) {
    RacerRecord& racer = modRotation::Racers(r);
    racer.StartLane = int16_t(r <= 8 ? r : 0);
    racer.StartSitOutSlot = int16_t(r <= 8 ? 0 : r - 8);
  }
}

// The longest sequence that fits with 200 racers: every lane 16 times (the runs a racer can have
// in one lane), then sit-outs up to 200 positions, so 200 heats.
QString longestSequence() { return QStringLiteral("12345678").repeated(16) + QString(72, QLatin1Char('0')); }

void BM_BuildRotation(benchmark::State& state) {
  fieldOf200(longestSequence());
  for (auto _ : state) {
    const bool built = modRotation::BuildRotation(200, modRotation::LaneSequence);
    benchmark::DoNotOptimize(built);
  }
  if (modRotation::NumHeats != 200) state.SkipWithError("the rotation was not built");
}
BENCHMARK(BM_BuildRotation)->Unit(benchmark::kMicrosecond);

void BM_ComputeTotalsAndPoints(benchmark::State& state) {
  fieldOf200(longestSequence());
  modRotation::BuildRotation(200, modRotation::LaneSequence);
  for (int r = 1; r <= 200; ++r) {
    for (int run = 1; run <= kMaxRuns; ++run) {
      for (int lane = 1; lane <= 8; ++lane) {
        modRotation::Racers(r).LapsByRun(run, lane) = int16_t((r * 7 + run * 3 + lane) % 40);
        modRotation::Racers(r).TimeByRun(run, lane) = 120000 + r * 13 + run * 17 + lane;
      }
    }
  }
  for (int p = 1; p <= 8; ++p) {
    modRotation::PointsByPlace(p) = int16_t(10 - p);
    g.PositionByLane[size_t(p)] = int16_t(9 - p);
  }
  modRotation::AddLapsToPoints = 1;
  modRotation::CurHeat = 200;
  for (auto _ : state) {
    modRotation::ComputeTotalLaps();
    modRotation::ComputeTotalTime();
    modRotation::ComputePoints();
  }
  benchmark::DoNotOptimize(modRotation::Racers(1).TotalPoints);
}
BENCHMARK(BM_ComputeTotalsAndPoints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
