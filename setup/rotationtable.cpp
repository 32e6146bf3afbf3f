#include "setup/rotationtable.h"

#include "engine/racestate.h"
#include "platform/services.h"
#include "results/printgrid.h"
#include "settings/appsettings.h"
#include "setup/field.h"
#include "setup/racers.h"
#include "setup/rotation.h"

#include <algorithm>
#include <memory>

namespace vyn {

namespace {
RotationTable* openTable = nullptr;
int lanesShown() { return std::clamp<int>(g.NumLanes, 0, kMaxLanes); }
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
  grid.setFixedRows(std::min(2, heats + 1));
  grid.setFixedCols(1);
  for (int lane = 1; lane <= lanes; ++lane) {
    grid.setTextMatrix(0, lane, QStringLiteral("Lane %1").arg(lane));
    grid.setCellBackColor(0, lane, g.ColorByLane[size_t(lane)]);
    grid.setTextMatrix(1, lane, appSettings().laneColorName(lane));
  }
  for (int heat = 1; heat <= heats; ++heat) {
    for (int lane = 1; lane <= lanes; ++lane) {
      const int racer = RacerByLaneHeat(lane, heat);
      grid.setTextMatrix(heat + 1, lane, racer == 0 ? QStringLiteral("Empty") : Racers(racer).Name);
    }
  }
  grid.setTextMatrix(0, 0, QString::fromLatin1(frmNextHeat::kPrintCell));
  grid.setCellFontBold(0, 0, true);
  grid.setCellForeColor(0, 0, kPrintCellRed);
  for (int heat = 1; heat <= heats; ++heat) {
    grid.setRowHeight(heat + 1, 250);
    grid.setTextMatrix(heat + 1, 0, QStringLiteral("Heat %1").arg(heat));
  }
  table->GridWidthTwips = 1000 * (lanes + 1);
  table->GridHeightTwips = 275 * (heats + 2);
  if (table->GridHeightTwips > table->ScreenHeightTwips) {
    table->GridHeightTwips = table->ScreenHeightTwips - 2000;
    table->GridWidthTwips += 300;
  }
  table->HeightTwips = table->GridHeightTwips + 500;
  table->WidthTwips = table->GridWidthTwips + 150;
  if (table->HeightTwips >= table->ScreenHeightTwips) table->HeightTwips = table->ScreenHeightTwips - 1200;
  table->Caption = QStringLiteral("  Rotation Sequence");
  if (g.CheckeredShown != 0) HighlightHeats();
  grid.setRedraw(true);
}

void HighlightHeats() {
  RotationTable* table = rotationTable();
  if (!table) return;
  GridModel& grid = table->grid;
  grid.setHighlight(false);
  const int heats = std::clamp<int>(CurHeat, 0, std::min<int>(NumHeats, kMaxHeats));
  for (int heat = 1; heat <= heats; ++heat) {
    for (int col = 0; col <= lanesShown(); ++col) {
      grid.setColWidth(col, 995);
      grid.setCellBackColor(heat + 1, col, kHighlightYellow);
    }
  }
}

}  // namespace modRotation

namespace frmNextHeat {

int printRotationTable(const GridModel& grid) {
  clsPrintGrid printClass;
  printClass.setDestination(&services().printer());
  printClass.setSource(&grid);
  return printClass.PrintGrid();
}

void Form_Load(RotationTable& table) {
  setRotationTable(&table);
  using namespace modRotation;
  // The view rebuilds the tables from the racer table only where the result is the same (or no
  // rotation was built yet): it never rewrites heats that an event has set.
  auto kept = std::make_unique<EventTables>();
  kept->keep();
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
  grid.setText(QString());
  if (printRotationTable(grid) == 0) {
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
