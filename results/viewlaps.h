#pragma once
// The lap times table: one column per lane (practice) or per race position, one row per lap.
#include "model/gridmodel.h"

namespace vyn::modViewLaps {

// Rows by lap time instead of lap number (nothing in the program sets it).
extern bool SortLapsByTime;

// Rebuilds the lap table and the window caption (resultGrids.lapsCaption); the table shows the race
// from then on (no file's lanes). Lap rows already shown
// are left as they are; only the laps counted since, and columns whose lane changed, are written.
void ViewLaps(GridModel& grdLaps);
// A lap cell: the time with three decimals in the display locale, "" when it reads as 0.
QString LapText(float seconds);
// Forgets what the table holds, so the next rebuild writes every cell.
void Invalidate();

// The lap window's grid for a window size in twips: the grid 150 twips narrower and 1200 lower
// than the window, its font width / 900 points, each lane column a tenth of the window's width.
// Not ok when the window leaves no room for the grid (minimized).
struct LapWindowLayout {
  bool ok = false;
  int gridWidth = 0;
  int gridHeight = 0;
  double fontSize = 0;
  int laneColWidth = 0;
};
LapWindowLayout LapWindowLayoutFor(int windowWidth, int windowHeight);

}  // namespace vyn::modViewLaps
