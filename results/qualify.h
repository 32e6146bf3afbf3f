#pragma once
// Qualifying: racers ordered by their best lap, the qualifiers' table, the qualifying file that a
// later racer selection reads back, and the table printed as plain text.
#include "model/gridmodel.h"
#include "model/qualifyline.h"

#include <QString>
#include <array>
#include <cstdint>

namespace vyn::modQualify {

// Racer of each qualifying position 1..NumRacers (index 0 unused).
extern std::array<int16_t, 201> QualifyOrder;

// Orders the racers by best lap (equal best laps keep racer order) and writes their positions.
void SortQualifyOrder();
// Position, name and best lap ("0.000") of each qualifier, rows 1..NumRacers.
void QualifyBestLapDisplay(GridModel& grid);
// The qualifying tick of the race loop: SortQualifyOrder, then QualifyBestLapDisplay only when the
// order, a name or a best lap changed since the table was last written by it.
void RefreshQualifyDisplay(GridModel& grid);
// The qualifiers window's grid for a window size in twips: the width less 600 by the height less
// 1200, font of grid width / 360 points, columns of (grid width - 50) x 0.1, x 0.4 and x 0.3
// rounded half to even. Not ok when the grid would have no size (a minimized window).
struct QualifyLayout {
  bool ok = false;
  int gridWidth = 0;
  int gridHeight = 0;
  double fontSize = 0;
  int colWidth[3] = {};
};
QualifyLayout QualifyLayoutFor(int windowWidth, int windowHeight);
// Appends the order to QualifiersFolder "Qualify<yymmdd-hhmm>.txt": position in 3 characters, the
// name in 20, the best lap "0.000". Throws AppError when the file cannot be written.
void SaveQualifyResults();
// The table on the printer as plain text, then "End"; the job is ended.
void PrintMSFlexGrid(const GridModel& grid);

}  // namespace vyn::modQualify
