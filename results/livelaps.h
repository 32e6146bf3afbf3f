#pragma once
// The live lap table: every counted lap of every lane as it happens (lap k of a lane in row k + 1,
// column lane), and the best-lap table: the best lap of each run in each lane for every racer,
// the lane's best-lap holder in green.
#include "model/gridmodel.h"

#include <cstdint>

namespace vyn {

namespace FrmViewlaps2 {
// Adds a lap: rows only grow (until Reset); the last 21 rows stay in view.
void Update(int lane, int lapnum, float laptime);
// Empty table of the lane count, the title cells in the lane colours.
void Reset();
// Every lap of the lap tables (shown when the window opens).
void LoadLaps();
// "00.000", or "" for 0.
QString LapCellText(float seconds);

// The window's grid for a window size in twips: 0.9 of the width by the height less 100, font of
// grid width / 900 points, lanes + 1 columns each 0.95 of the grid width shared out. Not ok when
// the grid would have no size (a minimized window).
struct Layout {
  bool ok = false;
  int gridWidth = 0;
  int gridHeight = 0;
  double fontSize = 0;
  int cols = 0;
  int colWidth = 0;
};
Layout LayoutFor(int windowWidth, int windowHeight, int lanes);
}  // namespace FrmViewlaps2

namespace frmBestLaps {
// Titles, racer numbers, positions and names.
void SetupGrid(GridModel& grid);
// Positions and best laps per lane and run, each lane's holder (and no one else) in green, rows
// by position.
void Update(GridModel& grid);
}  // namespace frmBestLaps

namespace modstrfunctions {
// The racer with the lowest best lap in the lane (0 < best < 320000 ms), the first on ties; 0 when
// no racer has one.
int BestLapRacer(int lane);
}  // namespace modstrfunctions

}  // namespace vyn
