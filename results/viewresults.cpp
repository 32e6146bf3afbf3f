#include "results/viewresults.h"

#include "common/apperror.h"
#include "common/counts.h"
#include "common/textformat.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "results/livelaps.h"
#include "results/resultgrids.h"
#include "settings/appsettings.h"
#include "settings/modsound.h"
#include "platform/services.h"
#include "model/racers.h"
#include "setup/rotation.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vyn {

namespace modGrid {
int SortCol = 0;
int SortOrder = 0;

void SortGridByColumn(GridModel& grid, int column, int order) {
  SortCol = column;
  // Every cell keeps its column's alignment: the cell that happens to be current is not centred,
  // or it would stand out of its column in whichever row the sort takes it to.
  GridBatch batch(grid);
  grid.setRow(1);
  grid.setRowSel(grid.rows() - 1);
  grid.setColSel(column);
  grid.sort(GridSort(std::clamp(order, 1, 4)));
}

void SortGridOnHeaderClick(GridModel& grid) {
  if (grid.mouseRow() > grid.fixedRows()) return;
  const int previous = SortCol;
  // The clicked column: a click on a title cell does not make it the current cell.
  SortCol = grid.mouseCol();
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

bool championship() { return formatNamed(g.RaceFormat, RaceTypes::Championship); }

int lanes() { return std::clamp<int>(g.NumLanes, 1, kMaxLanes); }

// The shape of the table: a change of any of these builds it again from nothing.
struct Layout {
  int R = 0;
  int NL = 0;
  int n = 0;
  bool champ = false;
  LaneArray<int32_t> titleColors{};
  bool operator==(const Layout&) const = default;
  int cols() const { return R * NL + 7; }
  int timeCol() const { return R * NL + 5; }
};

// One racer's row as last built: its texts, what they were made from, and its sort keys (read
// from the texts when a sort first needs them).
struct RacerRow {
  std::vector<QString> text;
  std::vector<int32_t> heat;  // heat cell values, column 3 on (INT32_MIN: not written yet)
  int32_t position = INT32_MIN;
  int32_t total = INT32_MIN;
  int32_t time = INT32_MIN;
  QString name;
  bool named = false;
  // The laps and heats the average text was last worked out from (heats 0: none was).
  int32_t averageLaps = 0;
  float averageHeats = 0;
  std::vector<double> key;
  std::vector<char> keyKnown;
  bool changed = true;
};

// What the results table was last built from and how it was shown.
struct Built {
  bool valid = false;
  const GridModel* grid = nullptr;
  Layout layout;
  std::vector<RacerRow> rows;  // by racer, 1..n
  std::vector<int> order;      // grid row -> racer, rows 1..n
};
Built built;
// The results change count the table was kept at (MarkResultsChanged).
uint64_t builtAtChange = 0;

void setText(RacerRow& row, int col, const QString& text) {
  if (row.text[size_t(col)] == text) return;
  row.text[size_t(col)] = text;
  row.keyKnown[size_t(col)] = 0;
  row.changed = true;
}

double sortKey(RacerRow& row, int col) {
  if (!row.keyKnown[size_t(col)]) {
    row.key[size_t(col)] = GridSortNumber(row.text[size_t(col)]);
    row.keyKnown[size_t(col)] = 1;
  }
  return row.key[size_t(col)];
}

// The racer's row from the racer table, as the table shows it; only cells whose source changed
// are written again.
void buildRow(int r, const Layout& L) {
  RacerRow& row = built.rows[size_t(r)];
  RacerRecord& rec = modRotation::Racers(r);
  if (row.text[0].isEmpty()) setText(row, 0, QString::number(r));
  SumRacerLaps(r);
  if (row.position != rec.Position) {
    row.position = rec.Position;
    setText(row, 1, QString::number(rec.Position));
  }
  if (!row.named || row.name != rec.Name) {
    row.name = rec.Name;
    row.named = true;
    setText(row, 2, rec.Name);
  }
  // The heat columns lane by lane, run by run, from column 3.
  int c = 3;
  for (int lane = 1; lane <= L.NL; ++lane)
    for (int run = 1; run <= L.R; ++run, ++c) {
      const int32_t v = run <= kMaxRuns ? (L.champ ? rec.PointsByRun(run, lane) : rec.LapsByRun(run, lane)) : 0;
      int32_t& shown = row.heat[size_t(c - 3)];
      if (shown == v) continue;
      shown = v;
      setText(row, c, QString::number(v));
    }
  const int totalCol = L.R * L.NL + 3;
  const int32_t total = L.champ ? rec.TotalPoints : rec.TotalLaps;
  if (row.total != total || row.text[size_t(totalCol)].isEmpty()) {
    row.total = total;
    setText(row, totalCol, QString::number(total));
  }
  QString avg;
  // The laps and heats of the average worked out here (heats 0: none was).
  int32_t averageLaps = 0;
  float averageHeats = 0;
  if (L.champ) {
    avg = singleText(modVynTimer::RacerAveragePerHeat(r, modRotation::CurHeat));
  } else if (rec.TotalLaps == 0) {
    avg = QStringLiteral("0");
  } else {
    const float heats = modVynTimer::CountHeatsRun(r, modRotation::CurHeat);
    if (heats != 0 && row.averageHeats == heats && row.averageLaps == rec.TotalLaps) {
      avg = lastAverage[size_t(r)];  // the same laps and heats as last time: the same text
    } else if (heats != 0) {
      avg = singleText(float(roundHalfEven(double(rec.TotalLaps) / double(heats) * 10.0) / 10.0));
    } else {
      avg = lastAverage[size_t(r)].isEmpty() ? QStringLiteral("0") : lastAverage[size_t(r)];
    }
    if (heats != 0) {
      averageLaps = rec.TotalLaps;
      averageHeats = heats;
    }
  }
  row.averageLaps = averageLaps;
  row.averageHeats = averageHeats;
  lastAverage[size_t(r)] = avg;
  setText(row, totalCol + 1, avg);
  if (row.time != rec.TotalTime || row.text[size_t(L.timeCol())].isEmpty()) {
    row.time = rec.TotalTime;
    setText(row, L.timeCol(), formatNumber(double(rec.TotalTime) / 1000.0, QStringLiteral("0.000")));
  }
}

// The grid row of each racer as the grid shows it now (0 when it shows none).
std::vector<int> shownRows(const GridModel& grid, int n) {
  std::vector<int> rowOf(size_t(n) + 1, 0);
  for (int row = 1; row < grid.rows(); ++row) {
    bool ok = false;
    const int id = grid.textMatrix(row, 0).toInt(&ok);
    if (ok && id >= 1 && id <= n && rowOf[size_t(id)] == 0) rowOf[size_t(id)] = row;
  }
  return rowOf;
}

// True while the grid is exactly as the last build left it: same shape and racers in the same rows.
bool gridAsBuilt(const GridModel& grid, const Layout& L) {
  if (!built.valid || built.grid != &grid || !(built.layout == L) || grid.rows() != L.n + 1 || grid.cols() != L.cols()) return false;
  for (int row = 1; row <= L.n; ++row)
    if (grid.textMatrix(row, 0) != built.rows[size_t(built.order[size_t(row)])].text[0]) return false;
  return true;
}

void writeTitles(GridModel& grid, const Layout& L) {
  grid.setRows(L.n + 1);
  grid.setCols(L.cols());
  grid.setFixedRows(1);
  grid.setFixedCols(0);
  grid.setColWidth(0, 500);
  grid.setColWidth(1, 500);
  grid.setColWidth(2, 1600);
  for (int c = 3; c <= L.R * L.NL + 2; ++c) grid.setColWidth(c, 600);
  grid.setColWidth(L.R * L.NL + 3, 800);
  grid.setColWidth(L.R * L.NL + 4, 800);
  grid.setColWidth(L.R * L.NL + 5, 1100);
  grid.setColWidth(L.R * L.NL + 6, 300);
  for (int c = 0; c < L.cols(); ++c) {
    grid.setTextMatrix(0, c, QString());
    grid.setCellBackColor(0, c, 0);
    grid.setCellForeColor(0, c, 0);
    grid.setCellAlignment(0, c, kAlignGeneral);
  }
  grid.setTextMatrix(0, 0, QStringLiteral("ID"));
  grid.setTextMatrix(0, 1, QStringLiteral("Position"));
  grid.setTextMatrix(0, 2, QStringLiteral("Racer"));
  for (int lane = 1; lane <= L.NL; ++lane)
    for (int run = 1; run <= L.R; ++run) {
      const int c = HeatColumn(lane, run);
      grid.setTextMatrix(0, c, QStringLiteral(" L") + QString::number(lane));
      grid.setCellBackColor(0, c, L.titleColors[size_t(lane)]);
    }
  grid.setTextMatrix(0, L.R * L.NL + 3, L.champ ? QStringLiteral("Pts") : QStringLiteral("T-Laps"));
  grid.setTextMatrix(0, L.R * L.NL + 4, QStringLiteral(" Avg"));
  grid.setTextMatrix(0, L.R * L.NL + 5, L.champ ? QString() : QStringLiteral("T-Time"));
}
}  // namespace

void Invalidate() { built.valid = false; }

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
  rec.TotalLaps = count16(total);
}

// The table is kept racer by racer: each refresh rebuilds the rows of the racers whose data
// changed, sorts the racers by their keys (a stable sort, ties in racer order, as sorting the
// table built afresh in racer order does), and writes only the rows that changed or moved; a
// racer's own cell colours move with it. Anything that wrote into the table from outside
// (adjustments, the best-lap view, a header sort) makes the next refresh build it whole.
void ViewResults(GridModel& grdRR) {
  if (ResultsChangeCount() != builtAtChange) {
    Invalidate();
    builtAtChange = ResultsChangeCount();
  }
  try {
    const bool champ = championship();
    // Totals and points once for the whole table.
    if (champ)
      modRotation::ComputePoints();
    else
      modRotation::ComputeTotalLaps();
    resultGrids.resultsCaption = QStringLiteral("Race Results    ") + g.RaceTitle;
    Layout L;
    L.R = RunsPerLane();
    L.NL = lanes();
    L.n = std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers);
    L.champ = champ;
    for (int lane = 1; lane <= L.NL; ++lane) L.titleColors[size_t(lane)] = appSettings().laneColor(lane);
    const int cols = L.cols();
    const bool whole = !gridAsBuilt(grdRR, L);
    if (whole) {
      // A table without this field's racer rows (a new or unloaded window, another grid) shows
      // no average yet: none is kept from what another table showed.
      if (grdRR.rows() != L.n + 1) lastAverage.fill(QString());
      built.valid = false;
      built.layout = L;
      built.rows.assign(size_t(L.n) + 1, RacerRow{});
      for (RacerRow& row : built.rows) {
        row.text.assign(size_t(cols), QString());
        row.heat.assign(size_t(L.R * L.NL), INT32_MIN);
        row.key.assign(size_t(cols), 0);
        row.keyKnown.assign(size_t(cols), 0);
      }
      built.order.assign(size_t(L.n) + 1, 0);
    }
    for (int r = 1; r <= L.n; ++r) buildRow(r, L);

    // By position, then by the columns after it through the total time, left to right.
    std::vector<int> order(size_t(L.n));
    for (int i = 0; i < L.n; ++i) order[size_t(i)] = i + 1;
    std::stable_sort(order.begin(), order.end(), [&L](int a, int b) {
      RacerRow& ra = built.rows[size_t(a)];
      RacerRow& rb = built.rows[size_t(b)];
      for (int c = 1; c <= L.timeCol(); ++c) {
        const double ka = sortKey(ra, c);
        const double kb = sortKey(rb, c);
        if (ka != kb) return ka < kb;
      }
      return false;
    });
    modGrid::SortCol = 1;

    GridBatch batch(grdRR);
    const std::vector<int> oldRow = shownRows(grdRR, L.n);
    // The cell formats of every racer that moves, taken before any row is written over.
    std::vector<std::vector<GridCell>> formats(size_t(L.n) + 1);
    for (int i = 1; i <= L.n; ++i) {
      const int r = order[size_t(i - 1)];
      if (!whole && built.order[size_t(i)] == r) continue;
      std::vector<GridCell>& f = formats[size_t(r)];
      f.assign(size_t(cols), GridCell{});
      const int from = oldRow[size_t(r)];
      if (from != 0 && grdRR.cols() == cols)
        for (int c = 0; c < cols; ++c) {
          const GridCell& old = grdRR.cell(from, c);
          f[size_t(c)].backColor = old.backColor;
          f[size_t(c)].foreColor = old.foreColor;
          f[size_t(c)].alignment = old.alignment;
        }
    }
    if (whole) writeTitles(grdRR, L);
    const int totalCol = L.R * L.NL + 3;
    for (int i = 1; i <= L.n; ++i) {
      const int r = order[size_t(i - 1)];
      RacerRow& row = built.rows[size_t(r)];
      const bool moved = whole || built.order[size_t(i)] != r;
      if (!moved && !row.changed) continue;
      for (int c = 0; c < cols; ++c) {
        grdRR.setTextMatrix(i, c, row.text[size_t(c)]);
        if (moved) {
          const GridCell& f = formats[size_t(r)][size_t(c)];
          grdRR.setCellBackColor(i, c, f.backColor);
          grdRR.setCellForeColor(i, c, f.foreColor);
          grdRR.setCellAlignment(i, c, f.alignment);
        }
      }
      grdRR.setCellAlignment(i, totalCol, 7);
      grdRR.setCellAlignment(i, L.timeCol(), 7);
      built.order[size_t(i)] = r;
      row.changed = false;
    }
    grdRR.setRow(1);
    grdRR.setCol(L.timeCol());
    built.grid = &grdRR;
    built.valid = true;
  } catch (const AppError& e) {
    built.valid = false;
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
    addToCount(rec.PointsAdjustByLane(lane), d);
    addToCount(rec.PointsByRun(run, lane), d);
    grid.setText(QString::number(rec.PointsByRun(run, lane)));
    addToCount(rec.TotalPoints, d);
    grid.setTextMatrix(row, R * NL + 3, QString::number(rec.TotalPoints));
    grid.setTextMatrix(row, R * NL + 4, singleText(modVynTimer::RacerAveragePerHeat(racer, modRotation::CurHeat)));
  } else {
    addToCount(rec.LapsByRun(run, lane), d);
    // Only the racer driving this lane and run now has a live counter to correct.
    const int cur = modRotation::CurHeat;
    const bool drivingNow = modRotation::RacerByLaneHeat.contains(lane, cur) && modRotation::RacerByLaneHeat(lane, cur) == racer &&
                            modRotation::RunByRacerHeat.contains(racer, cur) && modRotation::RunByRacerHeat(racer, cur) == run;
    if (drivingNow || g.RaceFormat.HeatRace == 0) addToCount(g.LapCountByLane[size_t(lane)], d);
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
    modViewResults::Invalidate();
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
  p.setDocumentName(QStringLiteral("Results"));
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
  p.print(appSettings().installation.TrackName);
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
AdjustModes ResultsWindowModes() {
  const bool champ = g.RaceFormat.RaceType == RaceTypes::Championship;
  return {!champ, champ,
          champ ? QStringLiteral("Go to menu: EDIT, ADJUST POINTS to modify current points")
                : QStringLiteral("Go to menu: EDIT, ADJUST LAPS to modify current laps")};
}

bool SortsOnDoubleClick() { return formatNamed(g.RaceFormat, RaceTypes::RoundRobinTimeTrials); }

bool MarksBestLapsAtRaceOver() { return formatNamed(g.RaceFormat, RaceTypes::RoundRobinTimeTrials); }

}  // namespace resultsTable

}  // namespace vyn
