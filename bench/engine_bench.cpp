// Race engine figures: one crossing through the lap counter, one race loop tick at eight lanes
// without the redraw, the redraw itself, and the racer rankings at 200 racers.
#include "engine/lapcount.h"
#include "engine/programstate.h"
#include "engine/raceengine.h"
#include "engine/ranking.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "platform/random.h"
#include "platform/services.h"
#include "setup/rotation.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace vyn;

namespace {

// Eight lanes of a ten-hour timed race, demo crossings due, minimum lap 2 s.
void eightLaneRace(int16_t demo) {
  ResetProgramState();
  g.NumLanes = 8;
  g.FirstLapMinus1 = -1;
  g.MinLapTimeSec = 2.0f;
  g.DemoMode = demo;
  g.RaceFormat.RaceType = 3;
  g.RaceFormat.RaceEndBy = QStringLiteral("Number of Minutes");
  g.RaceFormat.RaceMinutes = 600;
  modRotation::CurHeat = 1;
  modRotation::NumRacers = 8;
  for (int lane = 1; lane <= 8; ++lane) {
    modRotation::RacerByLaneHeat(lane, 1) = int16_t(lane);
    modRotation::RunByRacerHeat(lane, 1) = 1;
  }
  race::StartReset();
  for (int lane = 1; lane <= 8; ++lane) g.LastTriggerMsByLane[size_t(lane)] = kNoCrossingSeenMs;
}

void BM_CountLap(benchmark::State& state) {
  eightLaneRace(0);
  int32_t t = 0;
  int16_t lane = 1;
  for (auto _ : state) {
    t += 400;  // each lane every 3.2 s
    race::CountLap(lane, t);
    if (g.LapCountByLane[size_t(lane)] > 2990) g.LapCountByLane[size_t(lane)] = 0;
    lane = int16_t(lane % 8 + 1);
  }
  benchmark::DoNotOptimize(g.MaxLapCount);
}
BENCHMARK(BM_CountLap);

void BM_RaceTickWithoutRedraw(benchmark::State& state) {
  UniformRandom random(11);
  services().setRandom(&random);
  eightLaneRace(1);
  int64_t ticks = 0;
  for (auto _ : state) {
    g.ScreenDivider = 3;  // never the redraw tick
    race::Timer1_Timer(30);
    if (++ticks % 100000 == 0) {
      state.PauseTiming();
      eightLaneRace(1);
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(g.HwTimeMs);
  services().reset();
}
BENCHMARK(BM_RaceTickWithoutRedraw);

void BM_RaceScreenRedraw(benchmark::State& state) {
  eightLaneRace(0);
  for (int lane = 1; lane <= 8; ++lane) {
    g.LapCountByLane[size_t(lane)] = int16_t(40 + lane % 3);
    g.LapEndMsByLane[size_t(lane)] = 160000 - lane * 250;
    g.ShownLapTimeMsByLane[size_t(lane)] = 3900 + lane;
    g.BestLapMsByLane[size_t(lane)] = 3800 + lane;
  }
  for (auto _ : state) race::UpdateRaceScreen();
}
BENCHMARK(BM_RaceScreenRedraw);

// 200 racers on eight lanes at the last of their 200 heats, with laps, run times and points in
// a scrambled order.
void fieldOf200() {
  ResetProgramState();
  g.NumLanes = 8;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  modRotation::LaneSequence = QStringLiteral("12345678");
  modRotation::NumRacers = 200;
  for (int r = 1; r <= 200; ++r) {
    RacerRecord& racer = modRotation::Racers(r);
    racer.StartLane = int16_t(r <= 8 ? r : 0);
    racer.StartSitOutSlot = int16_t(r <= 8 ? 0 : r - 8);
    racer.TotalLaps = int16_t((r * 37) % 61);
    racer.TotalPoints = int16_t((r * 13) % 29);
    for (int lane = 1; lane <= 8; ++lane) racer.TimeByRun(1, lane) = (r * 7919 + lane) % 100000;
  }
  modRotation::BuildRotation(200, modRotation::LaneSequence);
  modRotation::CurHeat = 200;
}

void BM_RankByLapsThenTime200(benchmark::State& state) {
  fieldOf200();
  for (auto _ : state) modLapCount::RankByLapsThenTime();
  benchmark::DoNotOptimize(modRotation::Racers(1).Position);
}
BENCHMARK(BM_RankByLapsThenTime200);

void BM_RankByScore200(benchmark::State& state) {
  fieldOf200();
  for (auto _ : state) modLapCount::RankByScore();
  benchmark::DoNotOptimize(modRotation::Racers(1).Position);
}
BENCHMARK(BM_RankByScore200);

}  // namespace

BENCHMARK_MAIN();
