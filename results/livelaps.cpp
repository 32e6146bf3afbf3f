#include "results/livelaps.h"

#include "common/textformat.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "results/resultgrids.h"
#include "results/viewresults.h"
#include "settings/appsettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    grid.setCellBackColor(0, lane, appSettings().laneColor(lane));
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
      grid.setCellBackColor(0, c, appSettings().laneColor(lane));
    }
  for (int r = 1; r <= modRotation::NumRacers; ++r) {
    grid.setTextMatrix(r, 0, QString::number(r));
    modViewResults::SumRacerLaps(r);
    grid.setTextMatrix(r, 1, QString::number(modRotation::Racers(r).Position));
    grid.setTextMatrix(r, 2, modRotation::Racers(r).Name);
  }
}

namespace {
// What Update last left in a table. A later Update of the same table, untouched since (its
// revision and current cell as they were), writes only the positions, best laps and holder marks
// that changed and sorts only when it wrote one: the table ends as writing every cell and sorting
// would leave it.
struct BestLapsShown {
  const GridModel* grid = nullptr;
  uint64_t revision = 0;
  int R = 0;
  int lanes = 0;
  int racers = 0;
  int row = 0, col = 0, rowSel = 0, colSel = 0;
  std::vector<int> racerOfRow;     // by table row, 0 for a row of no racer
  std::vector<int16_t> position;   // by racer: the position shown
  std::vector<int32_t> best;       // by racer and heat cell: the best lap shown, -1 for none
  std::vector<char> green;         // by racer and heat cell: marked as the lane's holder
};
BestLapsShown shown;

constexpr int32_t kHolderGreen = 0x00FF00;

// The best lap a heat cell shows: the run's best lap once the run was driven and the racer has a
// best lap in the lane; -1 (an empty cell) otherwise.
int32_t cellBest(const RacerRecord& racer, int lane, int run) {
  if (run > kMaxRuns || racer.BestLapByLane(lane) == kNoBestLapMs) return -1;
  const int32_t best = racer.BestLapByRun(run, lane);
  const bool driven = racer.LapsByRun(run, lane) > 0 && best != 0 && best != kNoBestLapMs;
  return driven ? best : -1;
}

QString bestText(int32_t best) {
  return best < 0 ? QString() : formatNumber(double(best) / 1000.0, QStringLiteral("0.000"));
}

void sortByPosition(GridModel& grid) {
  modGrid::SortGridByColumn(grid, 1, 3);
  shown.racerOfRow.assign(size_t(grid.rows()), 0);
  for (int row = 1; row < grid.rows(); ++row) {
    bool ok = false;
    const int r = grid.textMatrix(row, 0).toInt(&ok);
    if (ok && r >= 1 && r <= shown.racers) shown.racerOfRow[size_t(row)] = r;
  }
}
}  // namespace

void Update(GridModel& grid) {
  const int R = runsPerLane();
  const int lanes = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
  const int n = std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers);
  const size_t cells = size_t(R) * size_t(lanes);
  resultGrids.bestLapsCaption = QStringLiteral("Best Lap Times    ") + g.RaceTitle;
  LaneArray<int> holder{};
  for (int lane = 1; lane <= lanes; ++lane) holder[size_t(lane)] = modstrfunctions::BestLapRacer(lane);
  const bool untouched = shown.grid == &grid && shown.revision == grid.revision() && shown.R == R &&
                         shown.lanes == lanes && shown.racers == n && int(shown.racerOfRow.size()) == grid.rows() &&
                         shown.row == grid.row() && shown.col == grid.col() && shown.rowSel == grid.rowSel() &&
                         shown.colSel == grid.colSel();
  bool wrote = false;
  {
    GridBatch batch(grid);
    if (!untouched) {
      shown = BestLapsShown{};
      shown.position.assign(size_t(n) + 1, 0);
      shown.best.assign((size_t(n) + 1) * cells, -1);
      shown.green.assign((size_t(n) + 1) * cells, 0);
      // Rows are found by the racer number in column 0, whatever order an earlier sort left.
      for (int row = 1; row < grid.rows(); ++row) {
        bool ok = false;
        const int r = grid.textMatrix(row, 0).toInt(&ok);
        if (!ok || r < 1 || r > n) continue;
        const RacerRecord& racer = modRotation::Racers(r);
        grid.setTextMatrix(row, 1, QString::number(racer.Position));
        shown.position[size_t(r)] = racer.Position;
        int c = 3;
        size_t at = size_t(r) * cells;
        for (int lane = 1; lane <= lanes; ++lane) {
          grid.setColWidth(lane, 1320);
          for (int run = 1; run <= R; ++run, ++c, ++at) {
            grid.setCellAlignment(row, c, kAlignCenterCenter);
            const int32_t best = cellBest(racer, lane, run);
            // Only the lane's holder is marked: a racer whose best lap was beaten loses the mark.
            const bool mark = best >= 0 && holder[size_t(lane)] == r;
            grid.setCellBackColor(row, c, mark ? kHolderGreen : 0);
            grid.setTextMatrix(row, c, bestText(best));
            shown.best[at] = best;
            shown.green[at] = mark ? 1 : 0;
          }
        }
        grid.setTextMatrix(row, c, QString());
        grid.setTextMatrix(row, c + 1, QString());
      }
    } else {
      // The same cells in the same rows: only a position or best lap that changed, or a holder's
      // mark that came or went, is written.
      for (int row = 1; row < grid.rows(); ++row) {
        const int r = shown.racerOfRow[size_t(row)];
        if (r == 0) continue;
        const RacerRecord& racer = modRotation::Racers(r);
        if (racer.Position != shown.position[size_t(r)]) {
          grid.setTextMatrix(row, 1, QString::number(racer.Position));
          shown.position[size_t(r)] = racer.Position;
          wrote = true;
        }
        int c = 3;
        size_t at = size_t(r) * cells;
        for (int lane = 1; lane <= lanes; ++lane)
          for (int run = 1; run <= R; ++run, ++c, ++at) {
            const int32_t best = cellBest(racer, lane, run);
            const bool mark = best >= 0 && holder[size_t(lane)] == r;
            if (mark != (shown.green[at] != 0)) {
              grid.setCellBackColor(row, c, mark ? kHolderGreen : 0);
              shown.green[at] = mark ? 1 : 0;
              wrote = true;
            }
            if (best != shown.best[at]) {
              grid.setTextMatrix(row, c, bestText(best));
              shown.best[at] = best;
              wrote = true;
            }
          }
      }
    }
    shown.grid = &grid;
    shown.R = R;
    shown.lanes = lanes;
    shown.racers = n;
    if (!untouched || wrote) {
      sortByPosition(grid);
    } else {
      modGrid::SortCol = 1;  // as the sort would have set it
    }
  }
  shown.row = grid.row();
  shown.col = grid.col();
  shown.rowSel = grid.rowSel();
  shown.colSel = grid.colSel();
  shown.revision = grid.revision();
}
}  // namespace frmBestLaps

}  // namespace vyn
