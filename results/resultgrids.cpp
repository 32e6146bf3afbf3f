#include "results/resultgrids.h"

#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "model/lapstats.h"
#include "results/livelaps.h"
#include "results/viewlaps.h"
#include "results/viewresults.h"
#include "results/viewsummary.h"
#include "settings/appsettings.h"

#include <vector>

namespace vyn {

ResultGrids resultGrids;

ResultWindowCalls& resultWindowCalls() {
  static ResultWindowCalls calls;
  return calls;
}

ResultGrids::ResultGrids() {
  modViewSummary::SetupSummaryGrid(grdSum);
  grdRR.setFixedCols(0);
  grdLaps.setFixedRows(2);
  liveLaps.setFixedCols(1);
  grdBestLaps.setFixedCols(0);
  QualifyGrid.setFixedCols(0);
  QualifyGrid.setTextMatrix(0, 0, QStringLiteral("Pos"));
  QualifyGrid.setTextMatrix(0, 1, QStringLiteral("Name"));
  QualifyGrid.setTextMatrix(0, 2, QStringLiteral("Best"));
}

namespace {

// What a table was built from, as one comparable record.
struct Inputs {
  std::vector<qint64> numbers;
  QStringList texts;
  bool operator==(const Inputs&) const = default;
};

Inputs common() {
  Inputs in;
  in.numbers = {qint64(ResultsChangeCount()), qint64(lapstats::LapsStored()), qint64(lapstats::TablesEpoch()), g.NumLanes, g.IsPractice,
                g.FirstLapMinus1, g.RaceFormat.HeatRace, modRotation::CurHeat, modRotation::NumRacers,
                g.RaceFormat.NumRepeat, g.RaceFormat.NumRotations};
  in.texts = {g.RaceTitle, g.RaceFormat.RaceFormatName};
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const size_t l = size_t(lane);
    in.numbers.insert(in.numbers.end(), {g.LaneByPosition[l], g.LapCountByLane[l], g.LapEndMsByLane[l], g.BestLapMsByLane[l],
                                         g.RowColorByLane[l], appSettings().laneColor(lane),
                                         appSettings().laneDisabled(lane) ? 1 : 0, raceScreen.lblName[l].BackColor});
    in.texts << g.RacerNameByLane[l] << g.LagFirstTextByLane[l] << g.LagBehindTextByLane[l] << appSettings().laneColorName(lane);
  }
  return in;
}

Inputs resultsInputs(const Inputs& base) {
  Inputs in = base;
  for (int r = 1; r <= std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers); ++r) {
    const RacerRecord& rec = modRotation::Racers(r);
    in.numbers.insert(in.numbers.end(), {rec.TotalLaps, rec.TotalTime, rec.TotalPoints, rec.Position});
    in.texts << rec.Name;
  }
  return in;
}

Inputs lastSummary, lastLaps, lastResults;
bool haveSummary = false, haveLaps = false, haveResults = false;

// What the best-lap table's rows and columns are laid out from: the racers, the lanes with their
// colours, the runs of a lane.
Inputs bestLapsLayout() {
  Inputs in;
  in.numbers = {modRotation::NumRacers, g.NumLanes, g.RaceFormat.NumRepeat, g.RaceFormat.NumRotations};
  for (int lane = 1; lane <= kMaxLanes; ++lane) in.numbers.push_back(appSettings().laneColor(lane));
  for (int r = 1; r <= std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers); ++r) in.texts << modRotation::Racers(r).Name;
  return in;
}

Inputs lastBestLayout, lastBest;
uint64_t bestLeftAt = 0;  // the table's revision when the last refresh left it
bool haveBest = false;

bool refreshBestLaps(const Inputs& base) {
  GridModel& grid = resultGrids.grdBestLaps;
  const QString caption = resultGrids.bestLapsCaption;
  const Inputs layout = bestLapsLayout();
  // Laid out again for another field, lanes or runs, and after anything else wrote into the table
  // (the window's load); otherwise only the positions, best laps and marks that changed.
  const bool whole = !haveBest || grid.revision() != bestLeftAt || !(layout == lastBestLayout);
  if (whole) frmBestLaps::SetupGrid(grid);
  if (whole || !(base == lastBest)) frmBestLaps::Update(grid);
  lastBestLayout = layout;
  lastBest = base;
  bestLeftAt = grid.revision();
  haveBest = true;
  return whole || caption != resultGrids.bestLapsCaption;
}
}  // namespace

namespace results {
bool RefreshBestLaps() { return refreshBestLaps(common()); }

void RefreshResultWindows() {
  const Inputs base = common();
  bool rebuilt = false;
  if (resultGrids.resultsVisible && g.IsPractice == 0) {
    const Inputs in = resultsInputs(base);
    if (!haveResults || !(in == lastResults)) {
      modViewResults::ViewResults(resultGrids.grdRR);
      // Totals and positions the rebuild brought up to date are part of what it was built from.
      lastResults = resultsInputs(common());
      haveResults = true;
      rebuilt = true;
    }
  }
  if (resultGrids.lapsVisible && (!haveLaps || !(base == lastLaps))) {
    if (haveLaps && base.numbers[2] != lastLaps.numbers[2]) modViewLaps::Invalidate();
    modViewLaps::ViewLaps(resultGrids.grdLaps);
    lastLaps = base;
    haveLaps = true;
    rebuilt = true;
  }
  if (resultGrids.summaryVisible && (!haveSummary || !(base == lastSummary))) {
    modViewSummary::ViewSummary(resultGrids.grdSum);
    resultGrids.summaryFromRace();
    lastSummary = base;
    haveSummary = true;
    rebuilt = true;
  }
  if (resultGrids.bestLapsVisible && refreshBestLaps(base)) rebuilt = true;
  if (rebuilt && resultWindowCalls().tablesRefreshed) resultWindowCalls().tablesRefreshed();
}
}  // namespace results

}  // namespace vyn
