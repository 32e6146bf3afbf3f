// The files written at the end of a heat: the heat block to the two running files, the lap block,
// the race text file (summary and lap block), and the lap grid filled from the race and exported
// to a spreadsheet. An 8-lane heat of 3000 laps a lane (the most the lap tables hold) in an event
// of 40 racers, written into a temporary data folder.
#include "common/textformat.h"
#include "engine/programstate.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "results/excelfile.h"
#include "model/gridmodel.h"
#include "results/heatfiles.h"
#include "model/lapstats.h"
#include "results/livelaps.h"
#include "results/resultgrids.h"
#include "results/viewsummary.h"
#include "engine/lapcount.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "setup/rotation.h"
#include "results/viewlaps.h"
#include "settings/modfiles.h"
#include "model/racers.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using namespace vyn;

namespace {

void setUpHeat() {
  ResetProgramState();
  g.NumLanes = 8;
  g.RaceOverState = RaceOver::Over;
  using namespace modRotation;
  NumRacers = 40;
  NumHeats = 40;
  CurHeat = 12;
  for (int r = 1; r <= NumRacers; ++r) {
    Racers(r).Name = QStringLiteral("Racer number %1").arg(r);
    for (int h = 1; h <= CurHeat; ++h) LaneByRacerHeat(r, h) = int16_t((r + h) % 5 == 0 ? 0 : 1 + (r + h) % 8);
    for (int lane = 1; lane <= 8; ++lane) {
      Racers(r).LapsByLane(lane) = int16_t(180 + (r * lane) % 40);
      Racers(r).BestLapByLane(lane) = 4000 + (r * 37 + lane * 11) % 900;
    }
    Racers(r).TotalLaps = 1500;
  }
  g.MaxLapCount = kLastLap;
  for (int lane = 1; lane <= 8; ++lane) {
    RacerByLaneHeat(lane, CurHeat) = int16_t(lane);
    g.LaneByPosition[size_t(lane)] = int16_t(lane);
    g.RacerNameByLane[size_t(lane)] = Racers(lane).Name;
    g.LapCountByLane[size_t(lane)] = int16_t(kLastLap);
    g.BestLapMsByLane[size_t(lane)] = 4000;
    g.SpeedMultiplierByLane[size_t(lane)] = 250;
    g.LapEndMsByLane[size_t(lane)] = 4500 * kLastLap;
    for (int k = 0; k <= kLastLap; ++k) {
      g.LapTimes[size_t(lane)][size_t(k)] = 4.0f + float((k * 7 + lane * 13) % 900) / 1000.0f;
      lapstats::LapStored(lane, k);
    }
  }
}

void BM_EndOfHeatOutputs(benchmark::State& state) {
  QTemporaryDir dir;
  DataFolder = dir.path() + QStringLiteral("/");
  setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  setUpHeat();
  GridModel grid(12, 9);
  grid.setFixedRows(2);
  grid.setFixedCols(1);
  const QString xls = DataFolder + QStringLiteral("laps.xls");
  const QString raceText = QStringLiteral("Club Race261217-0905.txt");
  for (auto _ : state) {
    modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFile.txt"));
    modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFileWithLaps.txt"));
    modSaveData::SaveLapTimes(QStringLiteral("DefaultRaceFileWithLaps.txt"));
    modSaveData::SaveSummaryLaps(raceText);
    modSaveData::SaveLapTimes(raceText);
    // The lap window was never shown: its whole table is filled before the export.
    modViewLaps::ViewLaps(grid);
    modFlexGrid::SaveGridToExcelFile(grid, xls);
    state.PauseTiming();
    // The files grow by one heat per iteration, and the table is filled again from nothing: start
    // both again so each heat costs the same.
    QFile::remove(DataFolder + QStringLiteral("DefaultRaceFile.txt"));
    QFile::remove(DataFolder + QStringLiteral("DefaultRaceFileWithLaps.txt"));
    QFile::remove(DataFolder + raceText);
    modViewLaps::Invalidate();
    grid.clear();
    state.ResumeTiming();
  }
  DataFolder.clear();
}
BENCHMARK(BM_EndOfHeatOutputs)->Unit(benchmark::kMillisecond);

// --- The redraw tick with every result window open, and the summary statistics ---

// An event of 200 racers on eight lanes with 25 runs per lane (200 heat columns), at heat 100 of
// 200 with the earlier heats' laps in the racer table, and the current heat's lanes started
// laps apart below 3000 laps each.
// Laps of 3.5 to 5.0 s in a fixed pseudo-random order, each lane its own.
int32_t crossingMs(int lap, int lane) {
  static const auto table = [] {
    std::vector<std::array<int32_t, 9>> t(size_t(kLastLap) + 2);
    uint32_t x = 12345;
    for (size_t l = 1; l <= 8; ++l) t[0][l] = int32_t(l) * 50;
    for (size_t k = 1; k < t.size(); ++k)
      for (size_t l = 1; l <= 8; ++l) {
        x = x * 1664525u + 1013904223u;
        t[k][l] = t[k - 1][l] + 3500 + int32_t((x >> 8) % 1500);
      }
    return t;
  }();
  return table[size_t(lap)][size_t(lane)];
}

void eventOf200(int lapsSoFar) {
  ResetProgramState();
  setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  g.NumLanes = 8;
  g.FirstLapMinus1 = -1;
  g.MinLapTimeSec = 2.0f;
  g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
  g.RaceFormat.RaceFormatName = QStringLiteral("Round Robin Lap Heats");
  g.RaceFormat.RaceEndBy = QStringLiteral("Number of Laps");
  g.RaceFormat.NumLaps = 5000;
  g.RaceFormat.HeatRace = -1;
  g.RaceFormat.NumRepeat = 5;
  g.RaceFormat.NumRotations = 5;
  using namespace modRotation;
  NumRacers = 200;
  NumHeats = 200;
  CurHeat = 100;
  LaneSequence = QStringLiteral("12345678");
  for (int r = 1; r <= NumRacers; ++r) {
    RacerRecord& rec = Racers(r);
    rec.Name = QStringLiteral("Racer number %1").arg(r);
    for (int lane = 1; lane <= 8; ++lane) rec.BestLapByLane(lane) = kNoBestLapMs;
    rec.BestLap = kNoBestLapMs;
  }
  std::array<std::array<int16_t, 9>, kMaxRacers + 1> visits{};
  for (int h = 1; h <= CurHeat; ++h)
    for (int lane = 1; lane <= 8; ++lane) {
      const int r = ((h - 1) * 8 + lane - 1) % NumRacers + 1;
      const int16_t run = ++visits[size_t(r)][size_t(lane)];
      RacerByLaneHeat(lane, h) = int16_t(r);
      LaneByRacerHeat(r, h) = int16_t(lane);
      RunByRacerHeat(r, h) = run;
      if (h == CurHeat) continue;
      RacerRecord& rec = Racers(r);
      rec.LapsByRun(run, lane) = int16_t(40 + (r * 7 + h * 3) % 50);
      rec.TimeByRun(run, lane) = 180000 + (r * 131 + h) % 20000;
      rec.BestLapByRun(run, lane) = 3800 + (r * 17 + lane * 29 + h) % 600;
      rec.BestLapByLane(lane) = std::min(rec.BestLapByLane(lane), rec.BestLapByRun(run, lane));
    }
  race::Reset();
  race::StartReset();
  for (int lane = 1; lane <= 8; ++lane) g.LastTriggerMsByLane[size_t(lane)] = kNoCrossingSeenMs;
  for (int k = 0; k < lapsSoFar; ++k)
    for (int lane = 1; lane <= 8; ++lane) race::CountLap(int16_t(lane), crossingMs(k, lane));
}

// One redraw tick of a heat: a lap on every lane (the live lap table gets each), then the race
// screen with its Median column, and with it the results, lap-times, summary and best-lap tables
// that the redraw keeps up to date while their windows are shown.
void BM_RedrawTickAllWindows(benchmark::State& state) {
  const int start = 2600;
  eventOf200(start);
  raceScreen.lblLag = LagColumn::Median;
  resultGrids.resultsVisible = resultGrids.lapsVisible = resultGrids.summaryVisible = true;
  resultGrids.liveLapsVisible = resultGrids.bestLapsVisible = true;
  FrmViewlaps2::Reset();
  FrmViewlaps2::LoadLaps();
  g.ScreenDivider = 0;
  race::UpdateRaceScreen();
  int k = start;
  for (auto _ : state) {
    for (int lane = 1; lane <= 8; ++lane) race::CountLap(int16_t(lane), crossingMs(k, lane));
    ++k;
    g.ScreenDivider = 0;
    race::UpdateRaceScreen();
  }
  benchmark::DoNotOptimize(resultGrids.grdRR.textMatrix(1, 1));
  state.counters["laps_per_lane"] = double(g.LapCountByLane[1]);
  resultGrids.resultsVisible = resultGrids.lapsVisible = resultGrids.summaryVisible = false;
  resultGrids.liveLapsVisible = resultGrids.bestLapsVisible = false;
}
// 400 ticks: the lanes end at 3000 laps, the most the lap tables hold.
BENCHMARK(BM_RedrawTickAllWindows)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The summary's statistics as written for it: for each of the eight rows every lane's sorted
// table is bubble sorted again (shrinking range, stop after a pass without a swap), then the
// row's average and crash laps are counted over all its laps.
struct PlainSummary {
  std::array<std::array<float, kLastLap + 1>, 9> laps{};
  std::array<std::array<float, kLastLap + 1>, 9> sorted{};
  std::array<int, 9> count{};
  std::array<float, 9> average{};
  std::array<int, 9> crashes{};
  std::array<float, 9> median{};

  void add(int lane, float t) {
    const int n = ++count[size_t(lane)];
    laps[size_t(lane)][size_t(n)] = sorted[size_t(lane)][size_t(n)] = t;
  }
  void bubbleSortAll() {
    for (int lane = 1; lane <= 8; ++lane) {
      float* a = sorted[size_t(lane)].data();
      int n = count[size_t(lane)];
      bool swapped = true;
      while (swapped) {
        swapped = false;
        --n;
        for (int i = 1; i <= n; ++i)
          if (a[i] > a[i + 1]) {
            std::swap(a[i], a[i + 1]);
            swapped = true;
          }
      }
      median[size_t(lane)] = a[std::min(count[size_t(lane)] / 2 + 1, count[size_t(lane)])];
    }
  }
  void refresh(float best) {
    for (int row = 1; row <= 8; ++row) {
      const int lane = row;
      const int n = count[size_t(lane)];
      float sum = 0;
      for (int k = 1; k <= n; ++k) sum += laps[size_t(lane)][size_t(k)];
      average[size_t(lane)] = sum / float(n);
      bubbleSortAll();
      int c = 0;
      for (int k = 1; k <= n; ++k) c += laps[size_t(lane)][size_t(k)] > best * 1.2f + 1.0f ? 1 : 0;
      crashes[size_t(lane)] = c;
    }
  }
};

float lapSeconds(int k, int lane) { return float(crossingMs(k + 1, lane) - crossingMs(k, lane)) / 1000.0f; }

// 100 refreshes, each after one new lap a lane, from 2900 to 3000 laps a lane: the summary table
// built as the program does (state.range(0) = 0) and the plain per-row bubble sort (1).
void BM_SummaryStatistics(benchmark::State& state) {
  const int start = 2900;
  const bool plainSort = state.range(0) == 1;
  eventOf200(start);
  resultGrids.summaryVisible = true;
  PlainSummary plain;
  for (int lane = 1; lane <= 8; ++lane)
    for (int k = 1; k <= start - 1; ++k) plain.add(lane, g.LapTimes[size_t(lane)][size_t(k)]);
  plain.bubbleSortAll();
  race::UpdateRaceScreen();
  GridModel& grid = resultGrids.grdSum;
  modViewSummary::ViewSummary(grid);
  int k = start;
  for (auto _ : state) {
    if (plainSort) {
      for (int lane = 1; lane <= 8; ++lane) plain.add(lane, lapSeconds(k, lane));
      plain.refresh(4.0f);
    } else {
      for (int lane = 1; lane <= 8; ++lane) race::CountLap(int16_t(lane), crossingMs(k, lane));
      modViewSummary::ViewSummary(grid);
    }
    ++k;
  }
  benchmark::DoNotOptimize(plain.median[1]);
  benchmark::DoNotOptimize(grid.textMatrix(2, 10));
  resultGrids.summaryVisible = false;
}
BENCHMARK(BM_SummaryStatistics)->ArgNames({"plain_bubble_sort"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
