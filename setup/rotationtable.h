#pragma once
// The rotation table of the rotation window without the window: one row per heat, one column per
// lane, the racer of each heat and lane, the heats run so far in yellow, and the print cell.
#include "model/gridmodel.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vyn {

// How the window measures the table's texts, in twips, at a font size in points.
struct RotationTextMeasure {
  double basePoints = 0;  // the window's own font
  // The width a cell needs to show a text whole (its margins included), bold or not.
  std::function<int32_t(const QString& text, bool bold, double points)> cellWidth;
  // The height a row needs to show one line whole.
  std::function<int32_t(double points)> rowHeight;
  // What the grid takes beside its columns (frame, vertical scroll bar) and below its rows.
  int32_t chromeWidthTwips = 0;
  int32_t chromeHeightTwips = 0;
  bool valid() const { return basePoints > 0 && cellWidth && rowHeight; }
};

struct RotationTable {
  GridModel grid{2, 2};
  QString Caption;
  int32_t ScreenHeightTwips = 15 * 1440;  // the height of the screen the window is on
  int32_t ScreenWidthTwips = 20 * 1440;
  int32_t GridWidthTwips = 0;
  int32_t GridHeightTwips = 0;
  int32_t WidthTwips = 0;                 // the window's default size
  int32_t HeightTwips = 0;
  // Set by the window: how it measures texts (without it the table keeps fixed sizes), and how it
  // lays the table out again for its size once the rotation display has refilled it.
  RotationTextMeasure measure;
  std::function<void()> Relayout;
  // The widest texts of each column at the window's font (a few, as hinting may reorder close ones).
  std::vector<std::vector<std::pair<QString, bool>>> widest;
};

// The table of the rotation window while that window exists, else null: the rotation display
// writes only into an open window.
RotationTable* rotationTable();
void setRotationTable(RotationTable* table);

inline constexpr int32_t kHighlightYellow = 65535;
inline constexpr int32_t kPrintCellRed = 255;

namespace modRotation {

// Fills and sizes the rotation table from the heat tables (nothing when the window is not open);
// the heats run so far are coloured once the current heat has had its checkered flag.
void ShowRotation();
// Heats 1..CurHeat in yellow, with the selection highlight off.
void HighlightHeats();

// Lays the table out for the window's inside size (windowWidth x windowHeight) and the width the
// grid shows its columns in (viewWidth). The font follows the window, by the smaller of its two
// ratios to the default size, but stays small enough for every column to show its texts whole in
// that width; each column is as wide as its widest text, the width left over spread over them, and
// each row one line high. Nothing happens without a measure.
void FitRotationTable(RotationTable& table, int32_t windowWidth, int32_t windowHeight, int32_t viewWidth);

}  // namespace modRotation

namespace frmNextHeat {

inline constexpr const char* kPrintCell = "Print Grid";
inline constexpr const char* kPrinting = "Printing";

// Prints the rotation table on the printer with the grid printer; the number of pages, 0 when the
// printer failed (the operator has been told).
int printRotationTable(const GridModel& grid);

// The load of the rotation window: the heat tables rebuilt from the racer table only where that
// changes nothing already set (a rotation is built when there is none yet), then the table filled,
// coloured and sized.
void Form_Load(RotationTable& table);

// A press on a cell of the table. Returns true when the print cell printed (the cell then reads
// "Printing" until PrintCellBack puts "Print Grid" back); a print that failed puts it back at once.
bool grdgrid_MouseDown(RotationTable& table, int row, int col);
void PrintCellBack(RotationTable& table);

}  // namespace frmNextHeat
}  // namespace vyn
