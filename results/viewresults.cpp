#include "results/viewresults.h"

#include "common/apperror.h"
#include "common/textformat.h"
#include "engine/racestate.h"
#include "engine/ranking.h"
#include "platform/prompts.h"
#include "results/livelaps.h"
#include "results/resultgrids.h"
#include "settings/appsettings.h"
#include "settings/modsound.h"
#include "platform/services.h"
#include "setup/racers.h"
#include "setup/rotation.h"

#include <algorithm>
#include <array>

namespace vyn {

namespace modGrid {
int SortCol = 0;
int SortOrder = 0;

void SortGridByColumn(GridModel& grid, int column, int order) {
  SortCol = column;
  grid.setCellAlignment(kAlignCenterCenter);
  GridBatch batch(grid);
  grid.setRow(1);
  grid.setRowSel(grid.rows() - 1);
  grid.setColSel(column);
  grid.sort(GridSort(std::clamp(order, 1, 4)));
}

void SortGridOnHeaderClick(GridModel& grid) {
  if (grid.mouseRow() > grid.fixedRows()) return;
  const int previous = SortCol;
  SortCol = grid.col();
  if (SortCol == previous) {
    SortOrder = SortOrder + 1;
    if (SortOrder == 3) SortOrder = 1;
  } else {
    SortOrder = 1;
  }
  GridBatch batch(grid);
  const int col = SortCol;
  grid.setRow(1);
  grid.setRowSel(grid.rows() - 1);
  grid.setCol(col);
  grid.setRowSel(grid.rows() - 1);
  grid.sort(GridSort(std::clamp(SortOrder, 1, 2)));
}
}  // namespace modGrid

namespace modViewResults {
namespace {
// Each racer's last average text, kept for a racer whose heats are not counted yet.
std::array<QString, kMaxRacers + 1> lastAverage;

bool championship() { return g.RaceFormat.RaceFormatName == QLatin1String("Championship"); }

int lanes() { return std::clamp<int>(g.NumLanes, 1, kMaxLanes); }

// Copies the built table into the shown one: only cells that differ change.
void showBuilt(GridModel& shown, const GridModel& built) {
  GridBatch batch(shown);
  shown.setRows(built.rows());
  shown.setCols(built.cols());
  shown.setFixedRows(built.fixedRows());
  shown.setFixedCols(built.fixedCols());
  for (int c = 0; c < built.cols(); ++c) shown.setColWidth(c, built.colWidth(c));
  for (int r = 0; r < built.rows(); ++r)
    for (int c = 0; c < built.cols(); ++c) {
      const GridCell& cell = built.cell(r, c);
      shown.setTextMatrix(r, c, cell.text);
      shown.setCellBackColor(r, c, cell.backColor);
      shown.setCellForeColor(r, c, cell.foreColor);
      shown.setCellAlignment(r, c, cell.alignment);
      shown.setCellFontBold(r, c, cell.bold);
    }
  shown.setRow(built.row());
  shown.setCol(built.col());
}
}  // namespace

int RunsPerLane() { return std::clamp(g.RaceFormat.NumRepeat * g.RaceFormat.NumRotations, 1, 25); }

int HeatColumn(int lane, int run) { return (lane - 1) * RunsPerLane() + run + 2; }

bool LaneRunOfColumn(int col, int* lane, int* run) {
  const int R = RunsPerLane();
  if (col < 3 || col > R * lanes() + 2) return false;
  const int h = col - 2;
  *lane = (h - 1) / R + 1;
  *run = (h - 1) % R + 1;
  return true;
}

void SumRacerLaps(int racer) {
  if (racer < 0 || racer > kMaxRacers) return;
  RacerRecord& rec = modRotation::Racers(racer);
  int32_t total = 0;
  const int R = std::min(RunsPerLane(), kMaxRuns);
  for (int run = 1; run <= R; ++run)
    for (int lane = 1; lane <= lanes(); ++lane) total += rec.LapsByRun(run, lane);
  rec.TotalLaps = int16_t(std::clamp<int32_t>(total, INT16_MIN, INT16_MAX));
}

void ViewResults(GridModel& grdRR) {
  try {
    const bool champ = championship();
    // Totals and points once for the whole table.
    if (champ)
      modRotation::ComputePoints();
    else
      modRotation::ComputeTotalLaps();
    resultGrids.resultsCaption = QStringLiteral("Race Results    ") + g.RaceTitle;
    const int R = RunsPerLane();
    const int NL = lanes();
    const int n = std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers);
    const int cols = R * NL + 7;
    GridModel built(n + 1, cols);
    built.setFixedRows(1);
    built.setFixedCols(0);
    built.setColWidth(0, 500);
    built.setColWidth(1, 500);
    built.setColWidth(2, 1600);
    for (int c = 3; c <= R * NL + 2; ++c) built.setColWidth(c, 600);
    built.setColWidth(R * NL + 3, 800);
    built.setColWidth(R * NL + 4, 800);
    built.setColWidth(R * NL + 5, 1100);
    built.setColWidth(R * NL + 6, 300);
    built.setTextMatrix(0, 0, QStringLiteral("ID"));
    built.setTextMatrix(0, 1, QStringLiteral("Position"));
    built.setTextMatrix(0, 2, QStringLiteral("Racer"));
    for (int lane = 1; lane <= NL; ++lane)
      for (int run = 1; run <= R; ++run) {
        const int c = HeatColumn(lane, run);
        built.setTextMatrix(0, c, QStringLiteral(" L") + QString::number(lane));
        built.setCellBackColor(0, c, g.ColorByLane[size_t(lane)]);
      }
    built.setTextMatrix(0, R * NL + 3, champ ? QStringLiteral("Pts") : QStringLiteral("T-Laps"));
    built.setTextMatrix(0, R * NL + 4, QStringLiteral(" Avg"));
    built.setTextMatrix(0, R * NL + 5, champ ? QString() : QStringLiteral("T-Time"));

    // The racers' own cell colours (adjust mode, best laps) go with their rows.
    std::array<int, kMaxRacers + 1> shownRow{};
    for (int row = 1; row < grdRR.rows(); ++row) {
      bool ok = false;
      const int id = grdRR.textMatrix(row, 0).toInt(&ok);
      if (ok && id >= 1 && id <= n && shownRow[size_t(id)] == 0) shownRow[size_t(id)] = row;
    }
    for (int r = 1; r <= n; ++r) {
      RacerRecord& rec = modRotation::Racers(r);
      if (shownRow[size_t(r)] != 0 && grdRR.cols() == cols)
        for (int c = 0; c < cols; ++c) {
          const GridCell& old = grdRR.cell(shownRow[size_t(r)], c);
          built.setCellBackColor(r, c, old.backColor);
          built.setCellForeColor(r, c, old.foreColor);
          built.setCellAlignment(r, c, old.alignment);
        }
      built.setTextMatrix(r, 0, QString::number(r));
      SumRacerLaps(r);
      built.setTextMatrix(r, 1, QString::number(rec.Position));
      built.setTextMatrix(r, 2, rec.Name);
      for (int lane = 1; lane <= NL; ++lane)
        for (int run = 1; run <= R; ++run) {
          const int v = run <= kMaxRuns ? (champ ? rec.PointsByRun(run, lane) : rec.LapsByRun(run, lane)) : 0;
          built.setTextMatrix(r, HeatColumn(lane, run), QString::number(v));
        }
      const int total = R * NL + 3;
      built.setTextMatrix(r, total, QString::number(champ ? rec.TotalPoints : rec.TotalLaps));
      built.setCellAlignment(r, total, 7);
      QString avg;
      if (champ) {
        avg = singleText(modVynTimer::RacerAveragePerHeat(r, modRotation::CurHeat));
      } else if (rec.TotalLaps == 0) {
        avg = QStringLiteral("0");
      } else {
        const float heats = modVynTimer::CountHeatsRun(r, modRotation::CurHeat);
        if (heats != 0) {
          avg = singleText(float(roundHalfEven(double(rec.TotalLaps) / double(heats) * 10.0) / 10.0));
        } else {
          avg = lastAverage[size_t(r)].isEmpty() ? QStringLiteral("0") : lastAverage[size_t(r)];
        }
      }
      lastAverage[size_t(r)] = avg;
      built.setTextMatrix(r, total + 1, avg);
      built.setTextMatrix(r, total + 2, formatNumber(double(rec.TotalTime) / 1000.0, QStringLiteral("0.000")));
      built.setCellAlignment(r, total + 2, 7);
    }
    // By position, then by the columns after it, left to right.
    built.setRow(1);
    built.setCol(R * NL + 5);
    modGrid::SortGridByColumn(built, 1, 3);
    showBuilt(grdRR, built);
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("ViewResults"), ObjectKind::Module, QStringLiteral("modViewResults")));
  }
}
}  // namespace modViewResults

namespace resultsTable {
namespace {
bool bestView() { return resultGrids.resultsCaption.contains(QLatin1String("Best")); }

int racerOfRow(const GridModel& grid, int row) {
  bool ok = false;
  const int r = grid.textMatrix(row, 0).toInt(&ok);
  return ok && r >= 1 && r <= modRotation::NumRacers ? r : 0;
}
}  // namespace

void mnuAdjustLaps_Click(GridModel& grid) {
  const int R = modViewResults::RunsPerLane();
  const int NL = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
  grid.setToolTipText(QStringLiteral("Use left click to add or right click to subtract"));
  GridBatch batch(grid);
  for (int r = 1; r <= std::min<int>(modRotation::NumRacers, grid.rows() - 1); ++r)
    for (int c = 3; c <= R * NL + 2; ++c) grid.setCellBackColor(r, c, kAdjustColor);
}

void ResetColors(GridModel& grid) {
  const int R = modViewResults::RunsPerLane();
  const int NL = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
  resultGrids.resultsCaption = QStringLiteral("Race Results    ") + g.RaceTitle;
  GridBatch batch(grid);
  for (int r = 1; r <= std::min<int>(modRotation::NumRacers, grid.rows() - 1); ++r)
    for (int c = 3; c <= R * NL + 2; ++c) grid.setCellBackColor(r, c, kWhite);
  MarkResultsChanged();
}

bool AdjustCell(GridModel& grid, int row, int col, int d) {
  if (bestView()) return false;
  if (row < 1 || row > modRotation::NumRacers) return false;
  int lane = 0, run = 0;
  if (!modViewResults::LaneRunOfColumn(col, &lane, &run)) return false;
  grid.setRow(row);
  grid.setCol(col);
  if (grid.cellBackColor() != kAdjustColor) return false;
  if (grid.text() == QLatin1String("0")) return false;
  const int racer = racerOfRow(grid, row);
  if (racer == 0 || run > kMaxRuns) return false;
  if (d > 0) ModSound::PlayRaceWav(QStringLiteral("Add Lap.wav"));
  if (d < 0) ModSound::PlayRaceWav(QStringLiteral("Remove Lap.wav"));
  RacerRecord& rec = modRotation::Racers(racer);
  const int R = modViewResults::RunsPerLane();
  const int NL = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
  if (g.RaceFormat.RaceType == 4) {
    rec.PointsAdjustByLane(lane) = int16_t(rec.PointsAdjustByLane(lane) + d);
    rec.PointsByRun(run, lane) = int16_t(rec.PointsByRun(run, lane) + d);
    grid.setText(QString::number(rec.PointsByRun(run, lane)));
    rec.TotalPoints = int16_t(rec.TotalPoints + d);
    grid.setTextMatrix(row, R * NL + 3, QString::number(rec.TotalPoints));
    grid.setTextMatrix(row, R * NL + 4, singleText(modVynTimer::RacerAveragePerHeat(racer, modRotation::CurHeat)));
  } else {
    rec.LapsByRun(run, lane) = int16_t(rec.LapsByRun(run, lane) + d);
    // Only the racer driving this lane and run now has a live counter to correct.
    const int cur = modRotation::CurHeat;
    const bool drivingNow = modRotation::RacerByLaneHeat.contains(lane, cur) && modRotation::RacerByLaneHeat(lane, cur) == racer &&
                            modRotation::RunByRacerHeat.contains(racer, cur) && modRotation::RunByRacerHeat(racer, cur) == run;
    if (drivingNow || g.RaceFormat.HeatRace == 0) g.LapCountByLane[size_t(lane)] = int16_t(g.LapCountByLane[size_t(lane)] + d);
    grid.setText(QString::number(rec.LapsByRun(run, lane)));
    modRotation::ComputeTotalLaps();
    grid.setTextMatrix(row, R * NL + 3, QString::number(rec.TotalLaps));
    const float heats = modVynTimer::CountHeatsRun(racer, modRotation::CurHeat);
    if (heats != 0)
      grid.setTextMatrix(row, R * NL + 4, singleText(float(roundHalfEven(double(rec.TotalLaps) / double(heats) * 10.0) / 10.0)));
  }
  MarkResultsChanged();
  return true;
}

void mnuBestLAps_Click(GridModel& grid) {
  try {
    resultGrids.resultsCaption = QStringLiteral("Best Lap Times    ") + g.RaceTitle;
    const int R = modViewResults::RunsPerLane();
    const int NL = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
    LaneArray<int> holder{};
    for (int lane = 1; lane <= NL; ++lane) holder[size_t(lane)] = modstrfunctions::BestLapRacer(lane);
    GridBatch batch(grid);
    for (int row = 1; row <= std::min<int>(modRotation::NumRacers, grid.rows() - 1); ++row) {
      const int racer = racerOfRow(grid, row);
      if (racer == 0) continue;
      const RacerRecord& rec = modRotation::Racers(racer);
      for (int lane = 1; lane <= NL; ++lane) {
        grid.setColWidth(lane + 2, 1332);
        for (int run = 1; run <= R; ++run) {
          const int c = modViewResults::HeatColumn(lane, run);
          grid.setCellAlignment(row, c, kAlignCenterCenter);
          grid.setCellBackColor(row, c, kWhite);
          if (rec.BestLapByLane(lane) == kNoBestLapMs || run > kMaxRuns) continue;
          const int32_t best = rec.BestLapByRun(run, lane);
          // A run not driven keeps its count.
          if (rec.LapsByRun(run, lane) <= 0 || best == 0 || best == kNoBestLapMs) continue;
          if (holder[size_t(lane)] == racer) grid.setCellBackColor(row, c, 0x00FF00);
          grid.setTextMatrix(row, c, formatNumber(double(best) / 1000.0, QStringLiteral("0.000")));
        }
      }
      grid.setTextMatrix(row, R * NL + 3, QString());
      grid.setTextMatrix(row, R * NL + 4, QString());
    }
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("mnuBestLaps_Click"), ObjectKind::Form, QStringLiteral("frmVynResults")));
  }
}

void PrintHeaderResultSlip(const GridModel& grid) {
  PrintJob& p = services().printer();
  p.endDoc();
  // Page set-up by the whole table's column count, whatever an earlier slip did.
  const int C = modViewResults::RunsPerLane() * std::clamp<int>(g.NumLanes, 1, kMaxLanes) + 7;
  if (C > 12) p.setOrientation(PageOrientation::Landscape);
  if (C < 20) p.setFontSize(10);
  if (C < 12) p.setFontSize(14);
  if (C > 19) p.setFontSize(8);
  Q_UNUSED(grid);
  p.printLine();
  p.printLine();
  p.printLine();
  p.tab(13);
  p.print(g.TrackName);
  p.tab(13);
  p.print(resultGrids.resultsCaption);
  p.tab(22);
  p.print(formatDate(services().clock().now(), QStringLiteral("MMM. DD YYYY, H:MM")), false);
  p.tab(47);
  p.print(QStringLiteral("Page") + PrintJob::numberText(p.page()));
  p.printLine();
  const int R = modViewResults::RunsPerLane();
  const int NL = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
  p.print(QStringLiteral("Racers"), false);
  int col = 26;
  for (int lane = 1; lane <= NL; ++lane)
    for (int run = 1; run <= R; ++run, col += 6) {
      p.tab(col);
      p.print(QStringLiteral("L") + QString::number(lane), false);
    }
  p.tab(col);
  p.print(QStringLiteral("Tot"), false);
  p.tab(col + 6);
  p.print(QStringLiteral("Avg"));
  col = 26;
  for (int lane = 1; lane <= NL; ++lane)
    for (int run = 1; run <= R; ++run, col += 6) {
      p.tab(col);
      p.print(appSettings().laneColorName(lane).left(3), false);
    }
}

void PrintResultsSlip(const GridModel& grid, bool endJob) {
  try {
    PrintHeaderResultSlip(grid);
    PrintJob& p = services().printer();
    const int R = modViewResults::RunsPerLane();
    const int NL = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
    const int n = std::min<int>(modRotation::NumRacers, grid.rows() - 1);
    for (int r = 1; r <= n; ++r) {
      // Each block of 45 racers is a job of its own with its header (the header ends the job).
      if (r == 46 || r == 91) PrintHeaderResultSlip(grid);
      // Position, name, the heat cells, total and average; the table itself is left as it is.
      p.tab(3);
      p.print(grid.textMatrix(r, 1), false);
      p.tab(20);
      p.print(grid.textMatrix(r, 2), false);
      int col = 26;
      for (int c = 3; c <= R * NL + 4; ++c, col += 6) {
        p.tab(col);
        p.print(grid.textMatrix(r, c), false);
      }
    }
    if (endJob || modRotation::NumRacers > 10) p.endDoc();
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("PrintResultsSlip"), ObjectKind::Form, QStringLiteral("frmVynResults")));
  }
}
}  // namespace resultsTable

}  // namespace vyn
