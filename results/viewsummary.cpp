/*
 * Fills the summary grid, two title rows above one row per lane in practice or one per race
 * position otherwise. SetupSummaryGrid gives the grid the shape that ViewSummary then writes into
 * without resizing it. On each refresh ViewSummary writes the titles, has the lap times sorted,
 * and hands each row to writeLaneRow, which passes lanes with enough laps on to writeLaneValues.
 * The figures come from the shared race state and lap statistics, which are indexed by lane and
 * not by grid row. SummaryLayoutFor stands apart and only computes sizes from the window.
 */
#include "results/viewsummary.h"

#include "common/textformat.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "model/lapstats.h"
#include "settings/appsettings.h"

namespace vyn::modViewSummary {

namespace {
constexpr int32_t kRed = 0x0000FF;

// Minutes are not wrapped into hours, while seconds and milliseconds are zero-padded: 83456 ms
// gives t = 83 and so 1:23.456, and 3600000 ms gives 60:00.000.
QString elapsedText(int32_t ms) {
  const int32_t t = ms / 1000;
  return QString::number(t / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(t % 60, 2, 10, QLatin1Char('0')) +
         QLatin1Char('.') + QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// A value written where "Insufficent" / "Data" may have stood in red: back to black text.
void setValue(GridModel& grid, int row, int col, const QString& text) {
  grid.setTextMatrix(row, col, text);
  grid.setCellForeColor(row, col, 0);
}

// The place matters only in a championship race, where column 3 shows the points for that place
// instead of the lane's lap count. Columns 4 and 5 must go through setValue, because writeLaneRow
// may have left them red on an earlier refresh.
void writeLaneValues(GridModel& grid, int row, int lane, int place, bool practice, bool championship) {
  const size_t l = size_t(lane);
  const int32_t best = g.BestLapMsByLane[l];
  const QString laps = (!practice && championship) ? QString::number(modRotation::PointsByPlace(place))
                                                   : QString::number(g.LapCountByLane[l]);
  setValue(grid, row, 3, laps);
  setValue(grid, row, 4, elapsedText(g.LapEndMsByLane[l]));
  setValue(grid, row, 5, g.LagFirstTextByLane[l]);
  setValue(grid, row, 6, g.LagBehindTextByLane[l]);
  // Speed and best lap stay empty until the lane has a best lap.
  if (best == kNoBestLapMs) {
    grid.setTextMatrix(row, 7, QString());
    grid.setTextMatrix(row, 8, QString());
  } else {
    // A best of 0 would divide by zero, so the speed cell then keeps its earlier text. Otherwise
    // the multiplier is divided by the lap in seconds: 50 with a best of 5000 ms gives 10.0.
    if (best != 0) {
      const double speed = double(g.SpeedMultiplierByLane[l]) / (double(best) / 1000.0);
      grid.setTextMatrix(row, 7, formatNumber(speed, QStringLiteral("0.0")));
    }
    grid.setTextMatrix(row, 8, formatNumber(double(best) / 1000.0, QStringLiteral("0.000")));
  }
  // The lane's statistics are brought up to date just before the cells that read them; the median
  // relies on the sort ViewSummary has already requested.
  lapstats::UpdateAverage(lane);
  grid.setTextMatrix(row, 9, formatSingle(lapStats.AvgLapSecByLane[l], QStringLiteral("0.00")));
  grid.setTextMatrix(row, 10, lapStats.MedianLapTextByLane[l]);
  lapstats::UpdateCrashes(lane, practice);
  grid.setTextMatrix(row, 11, QString::number(lapStats.CrashCountByLane[l]));
  grid.setTextMatrix(row, 12, QString::number(lapStats.CrashPercentByLane[l]));
}

// Name and colour are written for each lane passed in, but both early returns leave the remaining
// cells of the row as they were.
void writeLaneRow(GridModel& grid, int row, int lane, int place, bool practice, bool championship) {
  const size_t l = size_t(lane);
  const bool disabled = appSettings().laneDisabled(lane);
  grid.setTextMatrix(row, 1, disabled ? QStringLiteral("Disabled") : g.RacerNameByLane[l]);
  grid.setTextMatrix(row, 2, appSettings().laneColorName(lane));
  grid.setCellBackColor(row, 2, practice ? raceScreen.lblName[l].BackColor : appSettings().laneColor(lane));
  const int floor = practice ? 0 : g.FirstLapMinus1;
  // The test is strict, so a count equal to the floor already shows values. It comes before the
  // disabled check, so a disabled lane below the floor still gets the red text.
  if (g.LapCountByLane[l] < floor) {
    grid.setTextMatrix(row, 4, QStringLiteral("Insufficent"));
    grid.setTextMatrix(row, 5, QStringLiteral("Data"));
    grid.setCellForeColor(row, 4, kRed);
    grid.setCellForeColor(row, 5, kRed);
    return;
  }
  if (disabled) return;
  writeLaneValues(grid, row, lane, place, practice, championship);
}
}  // namespace

// A window too small for the margins returns before ok, the font size and the column widths are
// set. Columns are fractions of the window width, not the grid width, and together take about 98%
// of it: a width of 9150 gives a grid of 9000, a font size of 10 and 1096 for column 1.
SummaryLayout SummaryLayoutFor(int windowWidth, int windowHeight) {
  static const double divisors[13] = {21.5, 8.35, 12.24, 18.36, 9.66, 13.12, 13.12, 13.12, 13.12, 13.12, 13.12, 15.3, 18.36};
  SummaryLayout out;
  out.gridWidth = windowWidth - 150;
  out.gridHeight = windowHeight - 1000;
  if (out.gridWidth <= 0 || out.gridHeight <= 0) return out;
  out.ok = true;
  out.fontSize = double(out.gridWidth) / 900.0;
  for (int c = 0; c < 13; ++c) out.colWidth[c] = int(roundHalfEven(double(windowWidth) / divisors[c]));
  return out;
}

void SetupSummaryGrid(GridModel& grdSum) {
  // Two title rows plus eight data rows, so lanes or places 1 to 8 occupy rows 2 to 9.
  grdSum.setRows(10);
  grdSum.setCols(13);
  grdSum.setFixedRows(2);
  grdSum.setFixedCols(0);
}

void ViewSummary(GridModel& grdSum) {
  GridBatch batch(grdSum);
  const bool practice = g.IsPractice != 0;
  const bool championship = formatNamed(g.RaceFormat, RaceTypes::Championship);
  grdSum.setTextMatrix(1, 0, practice ? QStringLiteral("Lane ") : QStringLiteral("Pos "));
  grdSum.setTextMatrix(1, 1, QStringLiteral("Name"));
  grdSum.setTextMatrix(0, 2, QStringLiteral("Lane"));
  grdSum.setTextMatrix(1, 2, QStringLiteral("Color"));
  grdSum.setTextMatrix(0, 3, QStringLiteral("Total"));
  grdSum.setTextMatrix(1, 3, championship ? QStringLiteral("Points") : QStringLiteral("Laps"));
  grdSum.setTextMatrix(0, 4, QStringLiteral("Total"));
  grdSum.setTextMatrix(1, 4, QStringLiteral("Time"));
  if (!practice) {
    grdSum.setTextMatrix(0, 5, QStringLiteral("Lag"));
    grdSum.setTextMatrix(1, 5, QStringLiteral("First"));
    grdSum.setTextMatrix(0, 6, QStringLiteral("Lag"));
    grdSum.setTextMatrix(1, 6, QStringLiteral("Behind"));
  }
  grdSum.setTextMatrix(0, 7, QStringLiteral("Best"));
  grdSum.setTextMatrix(1, 7, QStringLiteral("MPH"));
  grdSum.setTextMatrix(0, 8, QStringLiteral("Best"));
  grdSum.setTextMatrix(1, 8, QStringLiteral("Lap"));
  grdSum.setTextMatrix(0, 9, QStringLiteral("Avg"));
  grdSum.setTextMatrix(1, 9, QStringLiteral("Time"));
  grdSum.setTextMatrix(1, 10, QStringLiteral("Med"));
  grdSum.setTextMatrix(1, 11, QStringLiteral("Crash"));
  grdSum.setTextMatrix(1, 12, QStringLiteral("Crh %"));
  for (int r = 0; r < std::min(grdSum.rows(), 10); ++r)
    for (int c = 0; c < std::min(grdSum.cols(), 13); ++c) grdSum.setCellAlignment(r, c, kAlignCenterCenter);

  const int lanes = std::clamp<int>(g.NumLanes, 0, kMaxLanes);
  // Every lane's laps are sorted once for this refresh; the rows read their medians.
  race::subSortLapTimes();
  for (int i = 1; i <= lanes; ++i) {
    const int row = i + 1;
    grdSum.setTextMatrix(row, 0, QString::number(i));
    if (practice) {
      writeLaneRow(grdSum, row, i, i, true, championship);
      continue;
    }
    // Before the first ranking only the first place's number is written.
    if (g.LaneByPosition[1] == 0) return;
    const int lane = g.LaneByPosition[size_t(i)];
    // A place without a valid lane keeps only its number; the check also protects the per-lane
    // arrays from a bad index.
    if (!isLane(lane)) continue;
    writeLaneRow(grdSum, row, lane, i, false, championship);
  }
}

}  // namespace vyn::modViewSummary
