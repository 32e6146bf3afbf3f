#include "results/livelaps.h"

#include "common/textformat.h"
#include "engine/racestate.h"
#include "results/resultgrids.h"
#include "results/viewresults.h"
#include "setup/racers.h"

#include <algorithm>
#include <cmath>

namespace vyn {

namespace FrmViewlaps2 {
namespace {
int highestRow = 0;
constexpr int kRowsInView = 21;

void SetLapCell(int lane, int lap, float time) {
  GridModel& grid = resultGrids.liveLaps;
  grid.setRow(lap + 1);
  grid.setCol(lane);
  grid.setText(LapCellText(time));
  if (grid.rows() > kRowsInView) grid.setTopRow(grid.rows() - kRowsInView);
}
}  // namespace

QString LapCellText(float seconds) {
  // Rounded to the millisecond as a number, so no decimal sign is ever read back.
  const double ms = std::round(double(seconds) * 1000.0);
  if (ms == 0) return QString();
  return formatNumber(ms / 1000.0, QStringLiteral("00.000"));
}

Layout LayoutFor(int windowWidth, int windowHeight, int lanes) {
  Layout out;
  out.gridWidth = int(roundHalfEven(double(windowWidth) * 0.9));
  out.gridHeight = windowHeight - 100;
  if (out.gridWidth <= 0 || out.gridHeight <= 0) return out;
  out.ok = true;
  out.fontSize = double(out.gridWidth) / 900.0;
  out.cols = std::clamp(lanes, 0, kMaxLanes) + 1;
  out.colWidth = int(roundHalfEven(double(out.gridWidth) * 0.95 / double(out.cols)));
  return out;
}

void Update(int lane, int lapnum, float laptime) {
  if (!isLane(lane) || lapnum < 0 || lapnum > kLastLap) return;
  GridModel& grid = resultGrids.liveLaps;
  if (lapnum + 1 > highestRow) {
    highestRow = lapnum + 1;
    grid.setRows(lapnum + 2);
    grid.setTextMatrix(lapnum + 1, 0, QString::number(lapnum));
  }
  if (grid.rows() < lapnum + 2) grid.setRows(lapnum + 2);
  SetLapCell(lane, lapnum, laptime);
}

void Reset() {
  GridModel& grid = resultGrids.liveLaps;
  highestRow = 0;
  grid.setRows(2);
  grid.setCols(std::clamp<int>(g.NumLanes, 0, kMaxLanes) + 1);
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  for (int lane = 1; lane < grid.cols(); ++lane) {
    grid.setCellBackColor(0, lane, g.ColorByLane[size_t(lane)]);
    grid.setTextMatrix(1, lane, QString());
  }
}

void LoadLaps() {
  GridModel& grid = resultGrids.liveLaps;
  GridBatch batch(grid);
  const int last = std::clamp<int>(g.MaxLapCount, 0, kLastLap);
  grid.setRows(last + 2);
  highestRow = std::max(highestRow, last + 1);
  for (int lane = 1; lane <= std::min<int>(g.NumLanes, grid.cols() - 1); ++lane)
    for (int k = 0; k <= last; ++k) {
      grid.setTextMatrix(k + 1, lane, LapCellText(g.LapTimes[size_t(lane)][size_t(k)]));
      grid.setTextMatrix(k + 1, 0, QString::number(k));
    }
  if (grid.rows() > kRowsInView) grid.setTopRow(grid.rows() - kRowsInView);
}
}  // namespace FrmViewlaps2

namespace modstrfunctions {
int BestLapRacer(int lane) {
  int holder = 0;
  int32_t best = 320000;
  for (int r = 1; r <= modRotation::NumRacers; ++r) {
    const int32_t b = modRotation::Racers(r).BestLapByLane(lane);
    if (b > 0 && b < best) {
      best = b;
      holder = r;
    }
  }
  return holder;
}
}  // namespace modstrfunctions

namespace frmBestLaps {
namespace {
int runsPerLane() {
  return std::clamp(g.RaceFormat.NumRepeat * g.RaceFormat.NumRotations, 1, 25);
}
}  // namespace

void SetupGrid(GridModel& grid) {
  const int R = runsPerLane();
  const int lanes = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
  GridBatch batch(grid);
  grid.setCols(lanes * R + 5);
  grid.setRows(modRotation::NumRacers + 1);
  grid.setFixedRows(1);
  grid.setFixedCols(0);
  resultGrids.bestLapsCaption = QStringLiteral("Race Results    ") + g.RaceTitle;
  grid.setTextMatrix(0, 0, QStringLiteral("ID"));
  grid.setTextMatrix(0, 1, QStringLiteral("Position"));
  grid.setTextMatrix(0, 2, QStringLiteral("Racer"));
  int c = 3;
  for (int lane = 1; lane <= lanes; ++lane)
    for (int run = 1; run <= R; ++run, ++c) {
      grid.setTextMatrix(0, c, QStringLiteral(" L") + QString::number(lane));
      grid.setCellBackColor(0, c, g.ColorByLane[size_t(lane)]);
    }
  for (int r = 1; r <= modRotation::NumRacers; ++r) {
    grid.setTextMatrix(r, 0, QString::number(r));
    modViewResults::SumRacerLaps(r);
    grid.setTextMatrix(r, 1, QString::number(modRotation::Racers(r).Position));
    grid.setTextMatrix(r, 2, modRotation::Racers(r).Name);
  }
}

void Update(GridModel& grid) {
  const int R = runsPerLane();
  const int lanes = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
  GridBatch batch(grid);
  resultGrids.bestLapsCaption = QStringLiteral("Best Lap Times    ") + g.RaceTitle;
  LaneArray<int> holder{};
  for (int lane = 1; lane <= lanes; ++lane) holder[size_t(lane)] = modstrfunctions::BestLapRacer(lane);
  // Rows are found by the racer number in column 0, whatever order an earlier sort left.
  for (int row = 1; row < grid.rows(); ++row) {
    bool ok = false;
    const int r = grid.textMatrix(row, 0).toInt(&ok);
    if (!ok || r < 1 || r > modRotation::NumRacers) continue;
    const RacerRecord& racer = modRotation::Racers(r);
    int c = 3;
    for (int lane = 1; lane <= lanes; ++lane) {
      grid.setColWidth(lane, 1320);
      for (int run = 1; run <= R; ++run, ++c) {
        grid.setCellAlignment(row, c, kAlignCenterCenter);
        const int32_t best = run <= kMaxRuns ? racer.BestLapByRun(run, lane) : 0;
        const bool driven = run <= kMaxRuns && racer.LapsByRun(run, lane) > 0 && best != 0 && best != kNoBestLapMs;
        if (racer.BestLapByLane(lane) != kNoBestLapMs && driven) {
          if (holder[size_t(lane)] == r) grid.setCellBackColor(row, c, 0x00FF00);
          grid.setTextMatrix(row, c, formatNumber(double(best) / 1000.0, QStringLiteral("0.000")));
        } else {
          grid.setTextMatrix(row, c, QString());
        }
      }
    }
    grid.setTextMatrix(row, c, QString());
    grid.setTextMatrix(row, c + 1, QString());
  }
  modGrid::SortGridByColumn(grid, 1, 3);
}
}  // namespace frmBestLaps

}  // namespace vyn
