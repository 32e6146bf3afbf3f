/*
 * Fills, sizes, colours and prints the grid of heats and lanes. Form_Load registers the table,
 * settles the heat tables and calls ShowRotation, which writes the texts, works out the default
 * size and ends with the window's Relayout callback. FitRotationTable then scales font, columns
 * and rows to the real window, relying on the default size and the widest texts left in the table.
 * ShowRotation and HighlightHeats reach the table through the registered pointer and do nothing
 * while it is null.
 */
#include "setup/rotationtable.h"

#include "model/printgrid.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "setup/field.h"
#include "setup/rotation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vyn {

namespace {

// Not owned. The window that holds the table takes it back in its destructor, so the pointer does
// not outlive the grid it leads to.
RotationTable* openTable = nullptr;
// Held within 0..kMaxLanes, so the numbers drawn from it stay inside the lane tables and the grid
// keeps at least its heat column.
int lanesShown() { return std::clamp<int>(g.NumLanes, 0, kMaxLanes); }

// Without a measure the columns and heat rows have these sizes; with one they are the least a
// column and a row get at the window's font, in proportion at other sizes.
constexpr int32_t kColWidth = 1000;
constexpr int32_t kRowHeight = 250;
// columnWidthAt measures just these texts at each trial size, so a long event costs no more to fit
// than a short one.
constexpr int kWidestKept = 3;
// The fit stops here even if the columns are still too wide; the grid then has to be scrolled
// sideways.
constexpr double kMinPoints = 6;
constexpr double kPointStep = 0.5;

// Rounds up so that a scaled size is never short by a fraction: 1000 twips at 12 points on a base
// of 9 give 1334. The base must be above 0, which valid() checks.
int32_t scaled(int32_t twips, double points, double base) { return int32_t(std::ceil(twips * points / base)); }

// The widest texts of each column at the window's font.
void noteWidestTexts(RotationTable& table) {
  const GridModel& grid = table.grid;
  const RotationTextMeasure& m = table.measure;
  // One emptied list per column. FitRotationTable compares this count with the grid's columns to
  // see whether the notes belong to the present grid.
  table.widest.assign(size_t(grid.cols()), {});
  for (int col = 0; col < grid.cols(); ++col) {
    std::vector<std::pair<int32_t, std::pair<QString, bool>>> texts;
    for (int row = 0; row < grid.rows(); ++row) {
      const GridCell& cell = grid.cell(row, col);
      std::pair<QString, bool> text{cell.text, cell.bold};
      // A racer's name comes back in many heats; without this test one long name could fill all
      // the places kept. The same text in bold counts as another text.
      if (std::any_of(texts.begin(), texts.end(), [&text](const auto& t) { return t.second == text; })) continue;
      texts.push_back({m.cellWidth(cell.text, cell.bold, m.basePoints), std::move(text)});
    }
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < texts.size() && i < size_t(kWidestKept); ++i) table.widest[size_t(col)].push_back(texts[i].second);
  }
}

int32_t columnWidthAt(const RotationTable& table, int col, double points) {
  const RotationTextMeasure& m = table.measure;
  int32_t width = scaled(kColWidth, points, m.basePoints);
  if (col < int(table.widest.size())) {
    for (const auto& [text, bold] : table.widest[size_t(col)]) width = std::max(width, m.cellWidth(text, bold, points));
  }
  return width;
}

// At 12 points on a base of 9 the least height of 250 becomes 334; a font whose line needs more
// gets more.
int32_t rowHeightAt(const RotationTable& table, double points) {
  return std::max(scaled(kRowHeight, points, table.measure.basePoints), table.measure.rowHeight(points));
}

int32_t columnsWidthAt(const RotationTable& table, double points) {
  int32_t total = 0;
  for (int col = 0; col < table.grid.cols(); ++col) total += columnWidthAt(table, col, points);
  return total;
}

// The font, the column widths (the width left in viewWidth spread over the columns in proportion)
// and the row heights of one size.
void layOut(RotationTable& table, double points, int32_t viewWidth) {
  GridModel& grid = table.grid;
  GridBatch batch(grid);
  grid.setFontSize(points);
  std::vector<int32_t> widths;
  int32_t total = 0;
  for (int col = 0; col < grid.cols(); ++col) {
    widths.push_back(columnWidthAt(table, col, points));
    total += widths.back();
  }
  // Negative when the columns need more than the view has; they then keep their widths and nothing
  // is shrunk.
  const int32_t left = viewWidth - total;
  for (int col = 0; col < grid.cols(); ++col) {
    // Columns of 1000, 1000 and 2000 in a view of 6000 leave 2000 over and get 500, 500 and 1000
    // of it. The product is taken in 64 bits because two twip sizes can overflow 32, and the
    // division rounds down, so the sum stays within the view.
    const int32_t extra = left > 0 && total > 0 ? int32_t(int64_t(left) * widths[size_t(col)] / total) : 0;
    grid.setColWidth(col, widths[size_t(col)] + extra);
  }
  const int32_t height = rowHeightAt(table, points);
  for (int row = 0; row < grid.rows(); ++row) grid.setRowHeight(row, height);
}

}  // namespace

RotationTable* rotationTable() { return openTable; }
void setRotationTable(RotationTable* table) { openTable = table; }

namespace modRotation {

void ShowRotation() {
  RotationTable* table = rotationTable();
  if (!table) return;
  GridModel& grid = table->grid;
  const int lanes = lanesShown();
  const int heats = std::clamp<int>(NumHeats, 0, kMaxHeats);
  grid.setRedraw(false);
  grid.setCols(lanes + 1);
  grid.setRows(heats + 2);
  // One row must stay unfixed: without heats the grid has 2 rows and fixes 1, with 12 heats it has
  // 14 and fixes 2.
  grid.setFixedRows(std::min(2, heats + 1));
  grid.setFixedCols(1);
  for (int lane = 1; lane <= lanes; ++lane) {
    grid.setTextMatrix(0, lane, QStringLiteral("Lane %1").arg(lane));
    grid.setCellBackColor(0, lane, appSettings().laneColor(lane));
    grid.setTextMatrix(1, lane, appSettings().laneColorName(lane));
  }
  // Two heading rows come first, so heat 1 stands on row 2. Racer 0 means that nobody drives the
  // lane in that heat.
  for (int heat = 1; heat <= heats; ++heat) {
    for (int lane = 1; lane <= lanes; ++lane) {
      const int racer = RacerByLaneHeat(lane, heat);
      grid.setTextMatrix(heat + 1, lane, racer == 0 ? QStringLiteral("Empty") : Racers(racer).Name);
    }
  }
  grid.setTextMatrix(0, 0, QString::fromLatin1(frmNextHeat::kPrintCell));
  grid.setCellFontBold(0, 0, true);
  grid.setCellForeColor(0, 0, kPrintCellRed);
  for (int heat = 1; heat <= heats; ++heat) grid.setTextMatrix(heat + 1, 0, QStringLiteral("Heat %1").arg(heat));

  // The default size: every text whole at the window's font, or fixed sizes without a measure.
  const RotationTextMeasure& m = table->measure;
  const bool measured = m.valid();
  if (measured) {
    noteWidestTexts(*table);
    const int32_t columns = columnsWidthAt(*table, m.basePoints);
    // The view is given as exactly the columns' own width, so nothing is left to spread.
    layOut(*table, m.basePoints, columns);
    table->GridWidthTwips = columns + m.chromeWidthTwips;
    table->GridHeightTwips = (heats + 2) * (rowHeightAt(*table, m.basePoints) + 25) + m.chromeHeightTwips;
  } else {
    for (int col = 0; col <= lanes; ++col) grid.setColWidth(col, kColWidth);
    for (int heat = 1; heat <= heats; ++heat) grid.setRowHeight(heat + 1, kRowHeight);
    table->GridWidthTwips = kColWidth * (lanes + 1);
    // 275 is kRowHeight plus the 25 twips a row also added in the measured case; 12 heats give 14
    // x 275 = 3850.
    table->GridHeightTwips = 275 * (heats + 2);
  }
  // A table taller than the screen scrolls; the window is then held within the screen, measured
  // by the height the whole table would give it.
  const int32_t wholeHeight = table->GridHeightTwips + 500;
  if (table->GridHeightTwips > table->ScreenHeightTwips) {
    table->GridHeightTwips = table->ScreenHeightTwips - 2000;
    if (!measured) table->GridWidthTwips += 300;  // a measured width has the scroll bar already
  }
  table->HeightTwips = table->GridHeightTwips + 500;
  table->WidthTwips = table->GridWidthTwips + 150;
  // On a screen of 21600 twips, 100 heats without a measure need 28050: the grid is cut to 19600,
  // the window would be 20100, and this line sets 20400. It also catches a table that fits the
  // screen by itself but not with the 500 added.
  if (wholeHeight >= table->ScreenHeightTwips) table->HeightTwips = table->ScreenHeightTwips - 1200;
  if (measured && table->WidthTwips > table->ScreenWidthTwips) table->WidthTwips = table->ScreenWidthTwips - 300;
  table->Caption = QStringLiteral("  Rotation Sequence");
  if (g.CheckeredShown != 0) HighlightHeats();
  grid.setRedraw(true);
  // Comes last because it needs the default size set above; the layout made so far is for that
  // size, not for the window's present one.
  if (table->Relayout) table->Relayout();
}

void HighlightHeats() {
  RotationTable* table = rotationTable();
  if (!table) return;
  GridModel& grid = table->grid;
  grid.setHighlight(false);
  const int heats = std::clamp<int>(CurHeat, 0, std::min<int>(NumHeats, kMaxHeats));
  for (int heat = 1; heat <= heats; ++heat) {
    for (int col = 0; col <= lanesShown(); ++col) grid.setCellBackColor(heat + 1, col, kHighlightYellow);
  }
}

void FitRotationTable(RotationTable& table, int32_t windowWidth, int32_t windowHeight, int32_t viewWidth) {
  const RotationTextMeasure& m = table.measure;
  // A default size of 0 means that ShowRotation has not sized the table yet, as on an early
  // resize, and the ratios below would divide by it.
  if (!m.valid() || table.WidthTwips <= 0 || table.HeightTwips <= 0 || windowWidth <= 0 || windowHeight <= 0) return;
  if (table.widest.size() != size_t(table.grid.cols())) noteWidestTexts(table);
  const double ratio = std::min(double(windowWidth) / table.WidthTwips, double(windowHeight) / table.HeightTwips);
  // With a base of 9 and a ratio of 1.2, 10.8 is rounded to 11. Rounding can go upward, so the
  // loop steps down by half points until the columns fit or the floor is reached.
  double points = std::max(kMinPoints, std::round(m.basePoints * ratio / kPointStep) * kPointStep);
  while (points > kMinPoints && columnsWidthAt(table, points) > viewWidth) points -= kPointStep;
  layOut(table, std::max(points, kMinPoints), viewWidth);
}

}  // namespace modRotation

namespace frmNextHeat {

int printRotationTable(const GridModel& grid) {
  clsPrintGrid printClass;
  services().printer().setDocumentName(QStringLiteral("Rotation"));
  printClass.setDestination(&services().printer());
  printClass.setSource(&grid);
  return printClass.PrintGrid();
}

void Form_Load(RotationTable& table) {
  // Must come first: ShowRotation and HighlightHeats find the table only through this pointer.
  setRotationTable(&table);
  using namespace modRotation;
  // The view rebuilds the tables from the racer table only where the result is the same (or no
  // rotation was built yet): it never rewrites heats that an event has set.
  auto kept = std::make_unique<EventTables>();
  // Taken before BuildRotation, which replaces the heat tables when it succeeds.
  kept->keep();
  // A failed build changed nothing, and with no heats before, the new rotation stands. Otherwise
  // it stays only if the heat count and the heats are the same; the count is compared first.
  if (BuildRotation(NumRacers, LaneSequence) && kept->NumHeats != 0 &&
      !(NumHeats == kept->NumHeats && kept->sameHeats(NumHeats))) {
    kept->putBack();
  }
  ShowRotation();
  HighlightHeats();
}

bool grdgrid_MouseDown(RotationTable& table, int row, int col) {
  GridModel& grid = table.grid;
  if (row == 0 && col >= 1) {
    grid.setHighlight(false);
    return false;
  }
  if (row != 0 || col != 0) {
    grid.setHighlight(true);
    return false;
  }
  grid.setHighlight(false);
  grid.setRow(0);
  grid.setCol(0);
  // Blanked before printing so that the paper shows an empty corner instead of the cell's caption.
  grid.setText(QString());
  if (printRotationTable(grid) == 0) {
    // Put back here because false keeps the caller from starting the timer that would do it later.
    PrintCellBack(table);
    return false;
  }
  grid.setRow(0);
  grid.setCol(0);
  grid.setCellForeColor(0);
  grid.setText(QString::fromLatin1(kPrinting));
  return true;
}

void PrintCellBack(RotationTable& table) {
  GridModel& grid = table.grid;
  grid.setCellForeColor(0, 0, kPrintCellRed);
  grid.setTextMatrix(0, 0, QString::fromLatin1(kPrintCell));
}

}  // namespace frmNextHeat
}  // namespace vyn
