#pragma once
// The race results table: one row per racer with laps (or championship points) per lane and run,
// the total, the average per heat and the total time, rows by event position; and the two sorts
// of a grid by its columns.
#include "model/gridmodel.h"

namespace vyn {

namespace modViewResults {
// Runs per lane: NumRepeat x NumRotations (1..25).
int RunsPerLane();
// The heat column of a lane and run, and back (false for a column outside the heat block).
int HeatColumn(int lane, int run);
bool LaneRunOfColumn(int col, int* lane, int* run);
// Rebuilds the results table and its caption (resultGrids.resultsCaption).
void ViewResults(GridModel& grdRR);
// The next ViewResults builds the whole table (the table was written from outside).
void Invalidate();
// The racer's TotalLaps = the sum of its laps of every run in every lane.
void SumRacerLaps(int racer);
}  // namespace modViewResults

// The results window's commands on its table (frmVynResults), without the window.
namespace resultsTable {
inline constexpr int32_t kAdjustColor = 0xC0FFFF;
inline constexpr int32_t kWhite = 0xFFFFFF;
// Every heat cell of the racer rows light yellow: clicks then change them.
void mnuAdjustLaps_Click(GridModel& grid);
// A click on a cell with d = +1 (left button), -1 (right) or 0: changes the racer's laps (or
// championship points) of that lane and run when the cell is light yellow and does not show "0",
// with its sound. The live lap counter changes only when that lane and run is the one being driven
// now. True when something changed.
bool AdjustCell(GridModel& grid, int row, int col, int d);
// The best lap of each run in place of the counts; the lane's best-lap holder in green.
void mnuBestLAps_Click(GridModel& grid);
// Heat cells back to white (adjust mode and best laps end); the caller rebuilds the table.
void ResetColors(GridModel& grid);
// The results slip on the printer: position, name, heat cells, total and average of each racer;
// the job ends when endJob or with more than 10 racers.
void PrintResultsSlip(const GridModel& grid, bool endJob);
void PrintHeaderResultSlip(const GridModel& grid);

// The results window's edit menu for the race type: Adjust Laps, or in a championship Adjust
// Points, and the table's tip that says which.
struct AdjustModes {
  bool adjustLaps = true;
  bool adjustPoints = false;
  QString tip;
};
AdjustModes ResultsWindowModes();
// A double click on the results table sorts it by the clicked column: in "Round Robin Time Trials"
// only.
bool SortsOnDoubleClick();
// At the end of a heat an open results window marks each lane's best-lap holder: in "Round Robin
// Time Trials" only.
bool MarksBestLapsAtRaceOver();
}  // namespace resultsTable

namespace modGrid {
extern int SortCol;
extern int SortOrder;
// Sorts the data rows by the columns from the current one to column, with a sort code 1..4; the
// cells keep their alignment.
void SortGridByColumn(GridModel& grid, int column, int order);
// A double click on the title row (or the first data row) sorts by the clicked column (the cell
// under the mouse, whichever cell is current), the order alternating between ascending and
// descending on repeated clicks.
void SortGridOnHeaderClick(GridModel& grid);
}  // namespace modGrid

}  // namespace vyn
