#pragma once
// The rotation table of the rotation window without the window: one row per heat, one column per
// lane, the racer of each heat and lane, the heats run so far in yellow, and the print cell.
#include "results/gridmodel.h"

#include <QString>
#include <cstdint>

namespace vyn {

struct RotationTable {
  GridModel grid{2, 2};
  QString Caption;
  int32_t ScreenHeightTwips = 15 * 1440;  // the height of the screen the window is on
  int32_t GridWidthTwips = 0;
  int32_t GridHeightTwips = 0;
  int32_t WidthTwips = 0;                 // the window
  int32_t HeightTwips = 0;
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
