// The files written at the end of a heat: the heat block to the two running files, the lap block,
// the race text file (summary and lap block), and the lap grid filled from the race and exported
// to a spreadsheet. An 8-lane heat of 3000 laps a lane (the most the lap tables hold) in an event
// of 40 racers, written into a temporary data folder.
#include "common/textformat.h"
#include "engine/racestate.h"
#include "platform/services.h"
#include "results/excelfile.h"
#include "results/gridmodel.h"
#include "results/heatfiles.h"
#include "results/lapstats.h"
#include "results/viewlaps.h"
#include "settings/modfiles.h"
#include "setup/racers.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vyn;

namespace {

void setUpHeat() {
  g = RaceState{};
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

}  // namespace

BENCHMARK_MAIN();
