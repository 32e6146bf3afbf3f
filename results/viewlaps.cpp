#include "results/viewlaps.h"

#include "common/textformat.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "model/lapstats.h"
#include "results/resultgrids.h"
#include "settings/appsettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vyn::modViewLaps {

bool SortLapsByTime = false;

namespace {
// What each lane column holds: the lane shown there and up to which lap its cells hold the lap
// tables (a lap counted later fills its cell at the next rebuild).
struct ColumnState {
  int lane = 0;
  int filledTo = -1;
  bool practice = false;
};
LaneArray<ColumnState> columns;

// The lap label column: rows 2 .. lapRows + 1 hold their labels for this first lap and layout.
struct LabelState {
  int first = 0;
  bool practice = false;
  int lapRows = -1;
};
LabelState labels;

// Each lane's lap texts as last formatted, with the time each was made from: a column that moves
// to another lane's laps copies texts instead of formatting 3000 numbers again.
struct LapTextCache {
  std::vector<float> time;
  std::vector<QString> text;
};
LaneArray<LapTextCache> lapTexts;

// The results change count the caches were kept at (MarkResultsChanged).
uint64_t keptAtChange = 0;

const QString& cachedLapText(int lane, int k) {
  LapTextCache& c = lapTexts[size_t(lane)];
  if (c.time.empty()) {
    c.time.assign(size_t(kLastLap) + 1, -1.0f);
    c.text.assign(size_t(kLastLap) + 1, QString());
  }
  const float t = g.LapTimes[size_t(lane)][size_t(k)];
  if (c.time[size_t(k)] != t) {
    c.time[size_t(k)] = t;
    c.text[size_t(k)] = LapText(t);
  }
  return c.text[size_t(k)];
}

void writeTitles(GridModel& grid, int col, int lane) {
  const int32_t color = g.RowColorByLane[size_t(lane)];
  for (int r = 0; r <= 1; ++r) {
    grid.setCellBackColor(r, col, color);
    grid.setCellAlignment(r, col, 1);
  }
  grid.setTextMatrix(0, col, appSettings().laneColorName(lane));
  grid.setTextMatrix(1, col, appSettings().laneDisabled(lane) ? QStringLiteral("Disabled") : g.RacerNameByLane[size_t(lane)]);
}

// Lap cells of one column: rows 2.. for lap indexes first..last.
void writeLaps(GridModel& grid, int col, int lane, int first, int last, bool practice) {
  ColumnState& s = columns[size_t(col)];
  if (s.lane != lane || s.practice != practice) s = ColumnState{lane, first - 1, practice};
  const int counted = std::clamp<int>(g.LapCountByLane[size_t(lane)], -1, kLastLap);
  // Laps up to the lane's count are final; the rows past it are written again next time.
  for (int k = std::max(first, s.filledTo + 1); k <= last; ++k) {
    const int row = k - first + 2;
    grid.setTextMatrix(row, col, cachedLapText(lane, k));
    grid.setCellAlignment(row, col, kAlignCenterCenter);
  }
  s.filledTo = std::min(counted, last);
}
}  // namespace

QString LapText(float seconds) {
  const QString text = displayLocale().toString(double(seconds), 'f', 3);
  return std::round(double(seconds) * 1000.0) == 0 ? QString() : text;
}

LapWindowLayout LapWindowLayoutFor(int windowWidth, int windowHeight) {
  LapWindowLayout out;
  out.gridWidth = windowWidth - 150;
  out.gridHeight = windowHeight - 1200;
  if (out.gridWidth <= 0 || out.gridHeight <= 0) return out;
  out.ok = true;
  out.fontSize = double(out.gridWidth) / 900.0;
  out.laneColWidth = int(roundHalfEven(double(windowWidth) / 10.0));
  return out;
}

void Invalidate() {
  for (auto& c : columns) c = ColumnState{};
  labels = LabelState{};
  // Texts are made again (the display locale may have changed).
  for (auto& c : lapTexts) c = LapTextCache{};
}

void ViewLaps(GridModel& grdLaps) {
  if (ResultsChangeCount() != keptAtChange) {
    Invalidate();
    keptAtChange = ResultsChangeCount();
  }
  GridBatch batch(grdLaps);
  const int top = grdLaps.topRow();
  const int lanes = std::clamp<int>(g.NumLanes, 1, kMaxLanes);
  grdLaps.setCols(lanes + 1);
  grdLaps.setFixedRows(2);
  grdLaps.setFixedCols(1);
  grdLaps.setTextMatrix(1, 0, g.RaceFormat.HeatRace != 0 ? QStringLiteral("Heat ") + QString::number(modRotation::CurHeat)
                                                           : QString());
  grdLaps.setTextMatrix(0, 0, QStringLiteral("Lap"));
  const bool practice = g.IsPractice != 0;
  const int first = practice ? g.FirstLapMinus1 + 1 : 0;
  int last = 0;
  if (practice) {
    // Up to the last lap index at which some lane still holds a time or counted a lap (one
    // without a time shows an empty cell).
    int k = first;
    while (k <= kLastLap) {
      bool any = false;
      for (int lane = 1; lane <= kMaxLanes && !any; ++lane) {
        any = g.LapTimes[size_t(lane)][size_t(k)] != 0 || (lane <= lanes && k <= g.LapCountByLane[size_t(lane)]);
      }
      if (!any) break;
      ++k;
    }
    last = k - 1;
  } else {
    last = std::clamp<int>(g.MaxLapCount, 0, kLastLap);
  }
  const int lapRows = std::max(last - first + 1, 0);
  grdLaps.setRows(std::max(lapRows + 2, 12));
  // Labels already written for more laps of the same layout stay; the rows after them change.
  const bool sameLabels = labels.lapRows >= 0 && labels.lapRows <= lapRows && labels.first == first && labels.practice == practice;
  for (int row = sameLabels ? labels.lapRows + 2 : 2; row < grdLaps.rows(); ++row) {
    const int k = first + row - 2;
    grdLaps.setTextMatrix(row, 0, row - 2 < lapRows ? (practice && k == 0 ? QStringLiteral("RT") : QString::number(k)) : QString());
    grdLaps.setCellAlignment(row, 0, kAlignCenterCenter);
  }
  labels = LabelState{first, practice, lapRows};
  for (int col = 1; col <= lanes; ++col) {
    const int lane = practice ? col : g.LaneByPosition[size_t(col)];
    if (!isLane(lane)) continue;
    writeTitles(grdLaps, col, lane);
    writeLaps(grdLaps, col, lane, first, first + lapRows - 1, practice);
  }
  resultGrids.lapsFileLanes = 0;
  resultGrids.lapsFileTitle.clear();
  resultGrids.lapsCaption = QStringLiteral("Laps   ") + g.RaceTitle + (practice ? QStringLiteral("   ") : QStringLiteral("    ")) +
                            QStringLiteral("Sorted by Lap number");
  grdLaps.setTopRow(top);
}

}  // namespace vyn::modViewLaps
