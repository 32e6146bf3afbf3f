// The files written at the end of a heat: the heat block to the two running files, the lap block,
// and the lap grid of the heat exported to a spreadsheet. An 8-lane heat of 200 laps a lane in an
// event of 40 racers, written into a temporary data folder.
#include "common/textformat.h"
#include "engine/racestate.h"
#include "platform/services.h"
#include "results/excelfile.h"
#include "results/gridmodel.h"
#include "results/heatfiles.h"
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
  for (int lane = 1; lane <= 8; ++lane) {
    RacerByLaneHeat(lane, CurHeat) = int16_t(lane);
    for (int k = 1; k <= 200; ++k) g.LapTimes[size_t(lane)][size_t(k)] = 4.0f + float((k * 7 + lane * 13) % 900) / 1000.0f;
  }
}

// The lap grid as the lap window fills it: titles, names, and one row per lap.
void fillLapGrid(GridModel& grid) {
  grid.setRows(202);
  grid.setCols(9);
  grid.setFixedRows(2);
  grid.setFixedCols(1);
  for (int lane = 1; lane <= 8; ++lane) {
    grid.setTextMatrix(0, lane, QStringLiteral("Lane %1").arg(lane));
    grid.setTextMatrix(1, lane, QStringLiteral("Racer number %1").arg(lane));
    for (int k = 1; k <= 200; ++k)
      grid.setTextMatrix(k + 1, lane, formatNumber(g.LapTimes[size_t(lane)][size_t(k)], QStringLiteral("0.000")));
  }
  for (int k = 1; k <= 200; ++k) grid.setTextMatrix(k + 1, 0, QString::number(k));
}

void BM_EndOfHeatOutputs(benchmark::State& state) {
  QTemporaryDir dir;
  DataFolder = dir.path() + QStringLiteral("/");
  setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  setUpHeat();
  GridModel grid;
  fillLapGrid(grid);
  const QString xls = DataFolder + QStringLiteral("laps.xls");
  for (auto _ : state) {
    modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFile.txt"));
    modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFileWithLaps.txt"));
    modSaveData::SaveLapTimes(QStringLiteral("DefaultRaceFileWithLaps.txt"));
    modFlexGrid::SaveGridToExcelFile(grid, xls);
    state.PauseTiming();
    // The running files grow by one heat per iteration; start them again so each heat costs the same.
    QFile::remove(DataFolder + QStringLiteral("DefaultRaceFile.txt"));
    QFile::remove(DataFolder + QStringLiteral("DefaultRaceFileWithLaps.txt"));
    state.ResumeTiming();
  }
  DataFolder.clear();
}
BENCHMARK(BM_EndOfHeatOutputs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
