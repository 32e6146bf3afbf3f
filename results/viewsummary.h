#pragma once
// The summary table: one row per place (per lane in practice) with the racer, the lane colour,
// laps or points, elapsed time, gaps, speed, best, average and median lap and the crash laps.
#include "model/gridmodel.h"

namespace vyn::modViewSummary {

// Fills the summary grid (13 columns, rows 0 and 1 titles, rows 2..9 the lanes) and updates the
// lanes' average, median and crash statistics.
void ViewSummary(GridModel& grdSum);
// Sets the grid up as the window has it: 13 columns, 10 rows, two title rows.
void SetupSummaryGrid(GridModel& grdSum);

// The summary window's proportional layout for its outer size in twips: the grid 150 twips
// narrower and 1000 lower, the font width / 900 points, the columns fixed shares of the width.
// ok is false when the window is too small (or minimized) for a grid.
struct SummaryLayout {
  bool ok = false;
  int gridWidth = 0;
  int gridHeight = 0;
  double fontSize = 0;
  int colWidth[13] = {};
};
SummaryLayout SummaryLayoutFor(int windowWidth, int windowHeight);

}  // namespace vyn::modViewSummary
