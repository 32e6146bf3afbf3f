#include "common/textformat.h"
#include "engine/enginefixture.h"
#include "model/lapstats.h"
#include "results/livelaps.h"
#include "results/qualify.h"
#include "results/resultgrids.h"
#include "results/viewlaps.h"
#include "results/viewresults.h"
#include "results/viewsummary.h"
#include "model/racers.h"
#include "common/textfile.h"
#include "settings/appsettings.h"
#include "setup/pointsystem.h"
#include "threeracers.h"

#include <QDir>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <map>
#include <numeric>
#include <random>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace vyn;
using namespace vyntest;

namespace {
QStringList row(const GridModel& grid, int r) {
  QStringList out;
  for (int c = 0; c < grid.cols(); ++c) out << grid.textMatrix(r, c);
  return out;
}

class ResultTables : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    setDisplayLocale(QLocale::c());
    race::ResetSortedLapTimesArray();
    MarkResultsChanged();
  }
  static void lap(int lane, int k, float seconds) {
    g.LapTimes[size_t(lane)][size_t(k)] = g.SortedLapTimes[size_t(lane)][size_t(k)] = seconds;
    g.LapCountByLane[size_t(lane)] = int16_t(k);
    if (k > g.MaxLapCount) g.MaxLapCount = int16_t(k);
    lapstats::LapStored(lane, k);
  }
};
}  // namespace

TEST_F(ResultTables, SummaryRowsFollowThePlacesWithTheirStatistics) {
  GridModel grid;
  modViewSummary::SetupSummaryGrid(grid);
  g.IsPractice = 0;
  g.FirstLapMinus1 = -1;
  g.LaneByPosition = {};
  // Before the first ranking: the titles and the first place's number only.
  modViewSummary::ViewSummary(grid);
  EXPECT_EQ(row(grid, 1), (QStringList{"Pos ", "Name", "Color", "Laps", "Time", "First", "Behind", "MPH", "Lap", "Time", "Med", "Crash", "Crh %"}));
  EXPECT_EQ(row(grid, 2)[0], "1");
  EXPECT_EQ(row(grid, 3)[0], "");

  g.LaneByPosition = {0, 3, 1, 2, 4, 0, 0, 0, 0};
  g.RacerNameByLane[3] = "Ann";
  g.RacerNameByLane[1] = "Bob";
  appSettings().installationControls.Disable[1] = 1;
  appSettings().installationControls.TrackBackColor[3] = 0x00FF00;
  // Lane 3: twelve laps of 5.5 s but lap 6 of 9.0 s; the last crossing at 83.456 s.
  for (int k = 1; k <= 12; ++k) lap(3, k, k == 6 ? 9.0f : 5.5f);
  g.LapEndMsByLane[3] = 83456;
  g.BestLapMsByLane[3] = 5000;
  g.SpeedMultiplierByLane[3] = 100;
  g.LagFirstTextByLane[3] = "--";
  g.LagBehindTextByLane[3] = "--";
  // Lane 2 fell below its start count; lane 4 crossed the line once (lap 0).
  g.LapCountByLane[2] = -2;
  g.LapCountByLane[4] = 0;
  g.BestLapMsByLane[4] = kNoBestLapMs;
  modViewSummary::ViewSummary(grid);
  // Average 69.5 / 12 = 5.79; median entry 7 of 12 = 5.50; crash line 7.0: one crash, 8 %.
  EXPECT_EQ(row(grid, 2), (QStringList{"1", "Ann", appSettings().laneColorName(3), "12", "1:23.456", "--", "--", "20.0", "5.000",
                                       "5.79", "5.50", "1", "8"}));
  EXPECT_EQ(grid.cell(2, 2).backColor, 0x00FF00);
  EXPECT_EQ(row(grid, 3).mid(0, 4), (QStringList{"2", "Disabled", appSettings().laneColorName(1), ""}));
  EXPECT_EQ(row(grid, 4).mid(4, 2), (QStringList{"Insufficent", "Data"}));
  EXPECT_EQ(grid.cell(4, 4).foreColor, 0x0000FF);
  // No best lap yet: no speed and no best; nothing to average.
  EXPECT_EQ(row(grid, 5).mid(3), (QStringList{"0", "0:00.000", "", "", "", "", "0.00", "0.00", "0", "0"}));
  // The lane catches up: its values are black again.
  g.LapCountByLane[2] = 0;
  modViewSummary::ViewSummary(grid);
  EXPECT_EQ(grid.textMatrix(4, 4), "0:00.000");
  EXPECT_EQ(grid.cell(4, 4).foreColor, 0);
  // Championship: the points of the place.
  g.RaceFormat.RaceFormatName = "Championship";
  modRotation::PointsByPlace(1) = 10;
  modViewSummary::ViewSummary(grid);
  EXPECT_EQ(grid.textMatrix(1, 3), "Points");
  EXPECT_EQ(grid.textMatrix(2, 3), "10");
}

TEST_F(ResultTables, PracticeSummaryHasOneRowPerLaneAndNoLagTitles) {
  GridModel grid;
  modViewSummary::SetupSummaryGrid(grid);
  g.IsPractice = -1;
  g.FirstLapMinus1 = 0;
  for (int k = 1; k <= 5; ++k) lap(2, k, 6.0f - 0.2f * float(k));
  g.BestLapMsByLane[2] = 5000;
  raceScreen.lblName[2].BackColor = 0x123456;
  modViewSummary::ViewSummary(grid);
  EXPECT_EQ(grid.textMatrix(1, 0), "Lane ");
  EXPECT_EQ(grid.textMatrix(0, 5), "");
  EXPECT_EQ(grid.textMatrix(3, 0), "2");
  EXPECT_EQ(grid.textMatrix(3, 3), "5");
  EXPECT_EQ(grid.cell(3, 2).backColor, 0x123456);
  // Laps 5.8 5.6 5.4 5.2 5.0: average of laps 2..5 = 21.2 / 4; median entry 4 of 5 = 5.6.
  EXPECT_EQ(grid.textMatrix(3, 9), "5.30");
  EXPECT_EQ(grid.textMatrix(3, 10), "5.60");
}

TEST_F(ResultTables, LapTableColumnsFollowThePositionsAndGrowByTheNewLaps) {
  g.NumLanes = 2;
  g.IsPractice = 0;
  g.RacerNameByLane[1] = "Bob";
  g.RacerNameByLane[2] = "Ann";
  g.RowColorByLane[1] = 0x0000FF;
  g.RowColorByLane[2] = 0x00FF00;
  lap(1, 0, 1.5f);
  lap(1, 1, 5.25f);
  lap(1, 2, 5.0f);
  lap(2, 0, 1.2f);
  lap(2, 1, 5.1f);
  lap(2, 2, 5.2f);
  lap(2, 3, 5.3f);
  g.LaneByPosition = {0, 2, 1, 0, 0, 0, 0, 0, 0};
  GridModel grid(12, 9);
  modViewLaps::ViewLaps(grid);
  EXPECT_EQ(grid.cols(), 3);
  EXPECT_EQ(grid.rows(), 12);
  EXPECT_EQ(row(grid, 1), (QStringList{"", "Ann", "Bob"}));
  EXPECT_EQ(grid.cell(0, 1).backColor, 0x00FF00);
  EXPECT_EQ(row(grid, 2), (QStringList{"0", "1.200", "1.500"}));
  EXPECT_EQ(row(grid, 5), (QStringList{"3", "5.300", ""}));
  EXPECT_EQ(row(grid, 6), (QStringList{"", "", ""}));
  // Bob takes the lead with two more laps; the columns and their colours swap.
  lap(1, 3, 4.9f);
  lap(1, 4, 4.8f);
  g.LaneByPosition = {0, 1, 2, 0, 0, 0, 0, 0, 0};
  modViewLaps::ViewLaps(grid);
  EXPECT_EQ(row(grid, 1), (QStringList{"", "Bob", "Ann"}));
  EXPECT_EQ(grid.cell(1, 1).backColor, 0x0000FF);
  EXPECT_EQ(row(grid, 5), (QStringList{"3", "4.900", "5.300"}));
  EXPECT_EQ(row(grid, 6), (QStringList{"4", "4.800", ""}));
  // Heat races name the heat.
  g.RaceFormat.HeatRace = -1;
  modRotation::CurHeat = 3;
  modViewLaps::ViewLaps(grid);
  EXPECT_EQ(grid.textMatrix(1, 0), "Heat 3");
}

TEST_F(ResultTables, PracticeLapTableLabelsTheStartAndStopsWhereEveryLaneIsEmpty) {
  g.NumLanes = 2;
  g.IsPractice = -1;
  g.FirstLapMinus1 = -1;
  lap(1, 0, 2.0f);
  lap(1, 1, 5.0f);
  lap(2, 0, 2.5f);
  lap(2, 1, 5.5f);
  lap(2, 2, 5.4f);
  GridModel grid(12, 9);
  modViewLaps::ViewLaps(grid);
  EXPECT_EQ(row(grid, 2), (QStringList{"RT", "2.000", "2.500"}));
  EXPECT_EQ(row(grid, 4), (QStringList{"2", "", "5.400"}));
  EXPECT_EQ(row(grid, 5)[0], "");
  // A lap counted without a time is an empty cell, and the table goes on past it.
  lap(2, 3, kNoLapTime);
  lap(2, 4, 5.2f);
  modViewLaps::ViewLaps(grid);
  EXPECT_EQ(row(grid, 5), (QStringList{"3", "", ""}));
  EXPECT_EQ(row(grid, 6), (QStringList{"4", "", "5.200"}));
  EXPECT_EQ(row(grid, 7)[0], "");
}

TEST_F(ResultTables, TheLapTableBuiltStepByStepEqualsTheTableBuiltAtOnceOnARandomRace) {
  QRandomGenerator rng(17);
  g.NumLanes = 8;
  g.IsPractice = 0;
  GridModel live(12, 9);
  for (int step = 0; step < 3000; ++step) {
    const int lane = 1 + int(rng.bounded(8));
    const int k = g.LapCountByLane[size_t(lane)] + 1;
    if (k <= 400) lap(lane, std::max(k, 0), float(double(3000 + rng.bounded(3000)) / 1000.0));
    if (step % 37 == 0) {
      // Positions by laps, as a ranking would give them.
      std::array<int16_t, 8> lanes{1, 2, 3, 4, 5, 6, 7, 8};
      std::stable_sort(lanes.begin(), lanes.end(), [](int a, int b) { return g.LapCountByLane[size_t(a)] > g.LapCountByLane[size_t(b)]; });
      for (int p = 1; p <= 8; ++p) g.LaneByPosition[size_t(p)] = lanes[size_t(p - 1)];
      modViewLaps::ViewLaps(live);
      // The plain table: every lap index of every position written.
      for (int p = 1; p <= 8; ++p)
        for (int kk = 0; kk <= g.MaxLapCount; ++kk)
          ASSERT_EQ(live.textMatrix(kk + 2, p), modViewLaps::LapText(g.LapTimes[size_t(g.LaneByPosition[size_t(p)])][size_t(kk)]))
              << "step " << step << " position " << p << " lap " << kk;
    }
  }
}

TEST_F(ResultTables, LiveLapTableGrowsOnlyAndKeepsTheLast21RowsInView) {
  g.NumLanes = 2;
  appSettings().installationControls.TrackBackColor[1] = 0x0000FF;
  FrmViewlaps2::Reset();
  GridModel& grid = resultGrids.liveLaps;
  EXPECT_EQ(grid.rows(), 2);
  EXPECT_EQ(grid.cols(), 3);
  EXPECT_EQ(grid.cell(0, 1).backColor, 0x0000FF);
  for (int k = 1; k <= 25; ++k) FrmViewlaps2::Update(1, k, 9.5f);
  FrmViewlaps2::Update(2, 3, 0.0f);
  EXPECT_EQ(grid.rows(), 27);
  EXPECT_EQ(grid.textMatrix(26, 0), "25");
  EXPECT_EQ(grid.textMatrix(26, 1), "09.500");
  EXPECT_EQ(grid.textMatrix(4, 2), "");
  EXPECT_EQ(grid.topRow(), 6);  // rows 6..26: laps 5 to 25
  EXPECT_EQ(FrmViewlaps2::LapCellText(12.3456f), "12.346");
}

TEST_F(ResultTables, ResultsRowsByPositionWithLapsPerLaneAndRun) {
  g.NumLanes = 2;
  g.RaceFormat.NumRepeat = 2;
  g.RaceFormat.NumRotations = 1;
  modRotation::NumRacers = 3;
  const char* names[] = {"Ann", "Bob", "Cy"};
  const int positions[] = {2, 1, 3};
  for (int r = 1; r <= 3; ++r) {
    modRotation::Racers(r).Name = names[r - 1];
    modRotation::Racers(r).Position = int16_t(positions[r - 1]);
  }
  modRotation::Racers(1).LapsByRun(1, 1) = 10;
  modRotation::Racers(1).LapsByRun(2, 2) = 12;
  modRotation::Racers(1).TotalTime = 123456;
  modRotation::Racers(2).LapsByRun(2, 1) = 15;
  appSettings().installationControls.TrackBackColor[2] = 0x00FFFF;
  GridModel grid;
  modViewResults::ViewResults(grid);
  // R = 2: two heat columns per lane, 2 x 2 + 7 columns.
  EXPECT_EQ(row(grid, 0), (QStringList{"ID", "Position", "Racer", " L1", " L1", " L2", " L2", "T-Laps", " Avg", "T-Time", ""}));
  EXPECT_EQ(grid.cell(0, 5).backColor, 0x00FFFF);
  EXPECT_EQ(row(grid, 1).mid(0, 8), (QStringList{"2", "1", "Bob", "0", "15", "0", "0", "15"}));
  EXPECT_EQ(row(grid, 2).mid(0, 8), (QStringList{"1", "2", "Ann", "10", "0", "0", "12", "22"}));
  EXPECT_EQ(row(grid, 2)[9], "123.456");
  EXPECT_EQ(row(grid, 3), (QStringList{"3", "3", "Cy", "0", "0", "0", "0", "0", "0", "0.000", ""}));
  EXPECT_EQ(grid.colWidth(2), 1600);
  int lane = 0, run = 0;
  ASSERT_TRUE(modViewResults::LaneRunOfColumn(6, &lane, &run));
  EXPECT_EQ(lane, 2);
  EXPECT_EQ(run, 2);
  EXPECT_FALSE(modViewResults::LaneRunOfColumn(7, &lane, &run));
}

namespace {
// The results table as its rules build it, all at once: a row per racer 1..n (ID, position, name,
// laps of each lane and run, the sum of those laps, the average, the total time), then the rows
// ordered by the numbers of the columns from Position through the total time, left to right
// (any other text counting as 0), equal rows keeping racer order. averages holds each racer's
// last average (the one kept while its heats are not counted).
std::vector<QStringList> plainResultsTable(std::map<int, QString>& averages) {
  const int R = g.RaceFormat.NumRepeat * g.RaceFormat.NumRotations;
  const int NL = g.NumLanes;
  std::vector<QStringList> rows;
  for (int r = 1; r <= modRotation::NumRacers; ++r) {
    const RacerRecord& rec = modRotation::Racers(r);
    QStringList row{QString::number(r), QString::number(rec.Position), rec.Name};
    int total = 0;
    for (int lane = 1; lane <= NL; ++lane)
      for (int run = 1; run <= R; ++run) {
        row << QString::number(rec.LapsByRun(run, lane));
        total += rec.LapsByRun(run, lane);
      }
    row << QString::number(total);
    const float heats = modVynTimer::CountHeatsRun(r, modRotation::CurHeat);
    QString avg = averages.count(r) ? averages[r] : QStringLiteral("0");
    if (total == 0)
      avg = "0";
    else if (heats != 0)
      avg = singleText(float(roundHalfEven(double(total) / double(heats) * 10.0) / 10.0));
    averages[r] = avg;
    row << avg << QString::asprintf("%.3f", double(rec.TotalTime) / 1000.0) << "";
    rows.push_back(row);
  }
  const auto number = [](const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
    for (int c = 1; c <= R * NL + 5; ++c) {
      if (number(a[c]) != number(b[c])) return number(a[c]) < number(b[c]);
    }
    return false;
  });
  return rows;
}
}  // namespace

TEST_F(ResultTables, TheResultsTableKeptRacerByRacerEqualsTheTableBuiltAtOnceOnARandomRace) {
  g.NumLanes = 4;
  g.RaceFormat.NumRepeat = 2;
  g.RaceFormat.NumRotations = 1;
  g.RaceFormat.HeatRace = -1;
  const int n = 12;
  modRotation::NumRacers = n;
  modRotation::NumHeats = 12;
  modRotation::CurHeat = 1;
  std::map<std::pair<int, int>, int16_t> visits;
  for (int h = 1; h <= 12; ++h)
    for (int lane = 1; lane <= 4; ++lane) {
      const int r = ((h - 1) * 5 + lane - 1) % n + 1;
      modRotation::RacerByLaneHeat(lane, h) = int16_t(r);
      modRotation::LaneByRacerHeat(r, h) = int16_t(lane);
      modRotation::RunByRacerHeat(r, h) = ++visits[{r, lane}];
    }
  const QStringList names{"Ann", "Bob", "Cy", "12", "7", "Dee"};
  QRandomGenerator random(2026);
  for (int r = 1; r <= n; ++r) {
    modRotation::Racers(r).Name = names[random.bounded(int(names.size()))];
    modRotation::Racers(r).Position = int16_t(r);
  }
  GridModel grid;
  std::map<int, QString> averages;
  modViewResults::ViewResults(grid);
  plainResultsTable(averages);
  // Each racer's own colour on its name cell: it goes wherever the racer's row goes.
  for (int row = 1; row <= n; ++row) grid.setCellForeColor(row, 2, 0x010101 * grid.textMatrix(row, 0).toInt());
  for (int step = 0; step < 80; ++step) {
    SCOPED_TRACE(step);
    // Laps of the racers driving now, the event's ranking, total times, names, the next heat.
    for (int lane = 1; lane <= 4; ++lane) {
      const int r = modRotation::RacerByLaneHeat(lane, modRotation::CurHeat);
      const int run = modRotation::RunByRacerHeat(r, modRotation::CurHeat);
      if (run <= 2) modRotation::Racers(r).LapsByRun(run, lane) += int16_t(random.bounded(3));
    }
    const int event = int(random.bounded(10));
    if (event < 4) {
      std::vector<int> places(n);
      std::iota(places.begin(), places.end(), 1);
      std::shuffle(places.begin(), places.end(), std::mt19937(random.generate()));
      for (int r = 1; r <= n; ++r) modRotation::Racers(r).Position = int16_t(event == 0 ? 0 : places[size_t(r - 1)]);
    } else if (event < 6) {
      modRotation::Racers(int(random.bounded(n)) + 1).TotalTime = int32_t(random.bounded(2000000));
    } else if (event == 6) {
      modRotation::Racers(int(random.bounded(n)) + 1).Name = names[random.bounded(int(names.size()))];
    } else if (event == 7 && modRotation::CurHeat < 12) {
      ++modRotation::CurHeat;
    } else if (event == 8) {
      // Written from outside: the best-lap view, or a sort by a clicked header.
      if (random.bounded(2) == 0) {
        resultsTable::mnuBestLAps_Click(grid);
      } else {
        grid.setMouseCell(0, int(random.bounded(grid.cols())));
        grid.setCol(grid.mouseCol());
        modGrid::SortGridOnHeaderClick(grid);
      }
    }
    modViewResults::ViewResults(grid);
    const std::vector<QStringList> expected = plainResultsTable(averages);
    ASSERT_EQ(grid.rows(), n + 1);
    for (int r = 1; r <= n; ++r) {
      ASSERT_EQ(row(grid, r), expected[size_t(r - 1)]) << "row " << r;
      EXPECT_EQ(grid.cell(r, 2).foreColor, 0x010101 * expected[size_t(r - 1)][0].toInt());
    }
  }
}

TEST_F(ResultTables, HeaderDoubleClicksAlternateTheSortDirection) {
  GridModel grid(4, 2);
  grid.setFixedCols(0);
  grid.setTextMatrix(1, 1, "b");
  grid.setTextMatrix(2, 1, "c");
  grid.setTextMatrix(3, 1, "a");
  for (int r = 1; r <= 3; ++r) grid.setTextMatrix(r, 0, QString::number(r));
  const auto clickTitle = [&] {
    grid.setMouseCell(0, 1);
    grid.setCol(1);
    modGrid::SortGridOnHeaderClick(grid);
  };
  modGrid::SortCol = 0;
  clickTitle();
  EXPECT_EQ(grid.textMatrix(1, 1) + grid.textMatrix(2, 1) + grid.textMatrix(3, 1), "abc");
  clickTitle();
  EXPECT_EQ(grid.textMatrix(1, 1) + grid.textMatrix(2, 1) + grid.textMatrix(3, 1), "cba");
  clickTitle();
  EXPECT_EQ(grid.textMatrix(1, 1) + grid.textMatrix(2, 1) + grid.textMatrix(3, 1), "abc");
  // A click below the first data row does nothing.
  grid.setMouseCell(2, 1);
  modGrid::SortGridOnHeaderClick(grid);
  EXPECT_EQ(grid.textMatrix(1, 1), "a");
}

TEST_F(ResultTables, ATitleDoubleClickSortsByTheClickedColumnWhicheverCellIsCurrent) {
  threeRacersOrderedDifferentlyByEachColumn();
  GridModel grid;
  modViewResults::ViewResults(grid);
  const auto racers = [&] { return grid.textMatrix(1, 2) + grid.textMatrix(2, 2) + grid.textMatrix(3, 2); };
  ASSERT_EQ(racers(), "BobAnnCy");
  ASSERT_EQ(grid.textMatrix(0, grid.col()), "T-Time");  // the build leaves the total time current
  modGrid::SortCol = 0;
  modGrid::SortOrder = 0;
  // A click on a title does not change the current cell: only the mouse names the column.
  grid.setMouseCell(0, 2);
  modGrid::SortGridOnHeaderClick(grid);
  EXPECT_EQ(racers(), "AnnBobCy");
  modGrid::SortGridOnHeaderClick(grid);
  EXPECT_EQ(racers(), "CyBobAnn");
}

TEST_F(ResultTables, EveryCellOfAColumnKeepsTheColumnsAlignmentThroughBuildsAndSorts) {
  // A six-racer event: the total time of every racer right-aligned in the results, the position
  // of every racer aligned alike in the best-lap table, whichever cell was current at the sort.
  g.NumLanes = 2;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  modRotation::NumRacers = 6;
  for (int r = 1; r <= 6; ++r) {
    RacerRecord& rec = modRotation::Racers(r);
    rec = RacerRecord{};
    rec.Name = QStringLiteral("Racer %1").arg(r);
    rec.Position = int16_t(7 - r);
    rec.TotalTime = 100000 + 1000 * r;
    for (int lane = 1; lane <= 2; ++lane) rec.BestLapByLane(lane) = kNoBestLapMs;
  }
  GridModel grid;
  modViewResults::ViewResults(grid);
  const int timeCol = 2 * 1 + 5;
  ASSERT_EQ(grid.textMatrix(0, timeCol), "T-Time");
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(grid.cell(r, timeCol).alignment, 7) << "row " << r << " pass " << pass;
    modRotation::Racers(3).Position = 0;  // the order changes: rows move with their formats
    modViewResults::ViewResults(grid);
  }
  GridModel best;
  frmBestLaps::SetupGrid(best);
  for (int tick = 0; tick < 3; ++tick) {
    best.setRow(1 + tick);
    best.setCol(1);
    frmBestLaps::Update(best);
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(best.cell(r, 1).alignment, kAlignGeneral) << "row " << r << " tick " << tick;
  }
}

TEST_F(ResultTables, QualifiersOrderByBestLapAndTheirFileReadsBack) {
  modRotation::NumRacers = 3;
  modRotation::Racers(1) = RacerRecord{};
  modRotation::Racers(1).Name = "Ann";
  modRotation::Racers(1).BestLap = 12345;
  modRotation::Racers(2).Name = "A very long racer name here";
  modRotation::Racers(2).BestLap = kNoBestLapMs;
  modRotation::Racers(3).Name = "Cy";
  modRotation::Racers(3).BestLap = 12345;
  modQualify::SortQualifyOrder();
  EXPECT_EQ(modQualify::QualifyOrder[1], 1);  // equal best laps keep racer order
  EXPECT_EQ(modQualify::QualifyOrder[2], 3);
  EXPECT_EQ(modQualify::QualifyOrder[3], 2);
  EXPECT_EQ(modRotation::Racers(2).Position, 3);
  GridModel grid(2, 3);
  modQualify::QualifyBestLapDisplay(grid);
  EXPECT_EQ(row(grid, 3), (QStringList{"3", "A very long racer name here", "999.999"}));
  seams.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
  modQualify::SaveQualifyResults();
  const QString text = readAnsiFile(QualifiersFolder + "Qualify261217-0905.txt");
  EXPECT_EQ(text, "1  Ann                 12.345\r\n2  Cy                  12.345\r\n3  A very long racer na999.999\r\n");
  EXPECT_EQ(modQualify::ParseQualifyLine("1  Ann                 12.345"), "1  Ann");
  EXPECT_EQ(modQualify::QualifyLineName("1  Ann                 12.345"), "Ann                 ");
  EXPECT_EQ(modQualify::QualifyLineName("Ann"), "Ann");
  // Printed: each cell followed by a move to column 20 x (c + 1), then "End", and the job sent.
  modQualify::PrintMSFlexGrid(grid);
  ASSERT_EQ(seams.printer.documents().size(), 1);
  const QStringList lines = RecordingPrinter::pageLines(seams.printer.documents()[0], 1);
  const int titles = int(lines.indexOf(QRegularExpression("^Pos.*")));
  ASSERT_GE(titles, 0) << lines.join("|").toStdString();
  EXPECT_EQ(lines[titles].indexOf("Name"), 19);
  EXPECT_EQ(lines[titles].indexOf("Best"), 39);
  EXPECT_EQ(lines[titles + 1], "1                  Ann                 12.345");
  EXPECT_EQ(lines.last(), "End");
}

TEST_F(ResultTables, QualifyingTicksKeepTheQualifiersTableInBestLapOrder) {
  g.RaceFormat.RaceType = 10;
  g.RaceFormat.RaceMinutes = 5;
  modRotation::NumRacers = 3;
  const char* names[] = {"", "Ann", "Bob", "Cy"};
  const int32_t best[] = {0, 6000, 5000, 5000};
  for (int r = 1; r <= 3; ++r) {
    modRotation::Racers(r) = RacerRecord{};
    modRotation::Racers(r).Name = names[r];
    modRotation::Racers(r).BestLap = best[r];
  }
  GridModel& grid = resultGrids.QualifyGrid;
  race::CheckFinish();
  ASSERT_EQ(grid.rows(), 4);
  EXPECT_EQ(row(grid, 1), (QStringList{"1", "Bob", "5.000"}));
  EXPECT_EQ(row(grid, 2), (QStringList{"2", "Cy", "5.000"}));
  EXPECT_EQ(row(grid, 3), (QStringList{"3", "Ann", "6.000"}));
  // A faster lap moves Ann up at the next tick; the redraw gives the positions too.
  modRotation::Racers(1).BestLap = 4999;
  race::CheckFinish();
  EXPECT_EQ(row(grid, 1), (QStringList{"1", "Ann", "4.999"}));
  EXPECT_EQ(row(grid, 3), (QStringList{"3", "Cy", "5.000"}));
  modRotation::Racers(3).BestLap = 4000;
  race::UpdateRaceScreen();
  EXPECT_EQ(modRotation::Racers(3).Position, 1);
  EXPECT_EQ(modRotation::Racers(1).Position, 2);
  EXPECT_EQ(modRotation::Racers(2).Position, 3);
}

TEST_F(ResultTables, TheRaceResetEmptiesTheLiveLapTable) {
  FrmViewlaps2::Reset();
  FrmViewlaps2::Update(2, 1, 5.25f);
  FrmViewlaps2::Update(2, 2, 5.5f);
  ASSERT_EQ(resultGrids.liveLaps.rows(), 4);
  race::Reset();
  EXPECT_EQ(resultGrids.liveLaps.rows(), 2);
  EXPECT_EQ(resultGrids.liveLaps.textMatrix(1, 2), "");
  // The next lap starts the table again from its first row.
  FrmViewlaps2::Update(2, 1, 6.0f);
  EXPECT_EQ(resultGrids.liveLaps.rows(), 3);
  EXPECT_EQ(resultGrids.liveLaps.textMatrix(2, 2), "06.000");
}

TEST_F(ResultTables, ChangedChampionshipPointsReachTheShownSummaryAtTheNextRedraw) {
  g.IsPractice = 0;
  g.RaceFormat.RaceFormatName = "Championship";
  g.LaneByPosition = {0, 2, 1, 3, 4, 0, 0, 0, 0};
  modRotation::PointsByPlace(1) = 10;
  modRotation::PointsByPlace(2) = 8;
  resultGrids.summaryVisible = true;
  results::RefreshResultWindows();
  EXPECT_EQ(resultGrids.grdSum.textMatrix(2, 3), "10");
  // The point-system window: place 1 takes list position 4 (12 points), place 2 position 10 (6).
  std::array<int, 9> positions{};
  positions.fill(16);
  positions[1] = 4;
  positions[2] = 10;
  modVynTimer::TakePointChoices(positions, false);
  results::RefreshResultWindows();
  EXPECT_EQ(resultGrids.grdSum.textMatrix(2, 3), "12");
  EXPECT_EQ(resultGrids.grdSum.textMatrix(3, 3), "6");
  resultGrids.summaryVisible = false;
}

TEST_F(ResultTables, ALapAdjustmentChangesTheLiveCountOnlyForTheRacerDrivingThatLaneNow) {
  g.NumLanes = 2;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  heatOne(2, "12");
  modRotation::RacerByLaneHeat(1, 2) = 2;  // heat 2: racer 2 on lane 1
  modRotation::RacerByLaneHeat(2, 2) = 1;
  modRotation::LaneByRacerHeat(2, 2) = 1;
  modRotation::LaneByRacerHeat(1, 2) = 2;
  modRotation::RunByRacerHeat(2, 2) = 1;
  modRotation::RunByRacerHeat(1, 2) = 1;
  modRotation::Racers(1).Name = "Ann";
  modRotation::Racers(2).Name = "Bob";
  modRotation::Racers(1).Position = 1;
  modRotation::Racers(2).Position = 2;
  modRotation::Racers(1).LapsByRun(1, 1) = 12;
  g.LapCountByLane[1] = 12;
  GridModel grid;
  modViewResults::ViewResults(grid);
  ASSERT_EQ(grid.textMatrix(1, 2), "Ann");
  // Not in adjust mode: nothing happens.
  EXPECT_FALSE(resultsTable::AdjustCell(grid, 1, 3, 1));
  resultsTable::mnuAdjustLaps_Click(grid);
  EXPECT_EQ(grid.cell(1, 3).backColor, resultsTable::kAdjustColor);
  // Heat 1 runs: Ann drives lane 1, so her live count follows.
  EXPECT_TRUE(resultsTable::AdjustCell(grid, 1, 3, 1));
  EXPECT_EQ(grid.textMatrix(1, 3), "13");
  EXPECT_EQ(modRotation::Racers(1).LapsByRun(1, 1), 13);
  EXPECT_EQ(g.LapCountByLane[1], 13);
  EXPECT_EQ(grid.textMatrix(1, 5), "13");
  EXPECT_TRUE(seams.sounds.files().last().endsWith("/Add Lap.wav"));
  // Heat 2 runs with Bob on lane 1: correcting Ann's heat-1 laps leaves his count alone.
  modRotation::CurHeat = 2;
  g.LapCountByLane[1] = 4;
  EXPECT_TRUE(resultsTable::AdjustCell(grid, 1, 3, -1));
  EXPECT_EQ(modRotation::Racers(1).LapsByRun(1, 1), 12);
  EXPECT_EQ(g.LapCountByLane[1], 4);
  // Her total over heats 1 and 2: 12 on lane 1 and none yet on lane 2.
  EXPECT_EQ(grid.textMatrix(1, 5), "12");
  EXPECT_TRUE(seams.sounds.files().last().endsWith("/Remove Lap.wav"));
  // A cell showing 0, the name column and the best-laps view change nothing.
  const int plays = int(seams.sounds.plays.size());
  EXPECT_FALSE(resultsTable::AdjustCell(grid, 1, 4, 1));
  EXPECT_FALSE(resultsTable::AdjustCell(grid, 1, 2, 1));
  resultsTable::mnuBestLAps_Click(grid);
  EXPECT_FALSE(resultsTable::AdjustCell(grid, 1, 3, 1));
  EXPECT_EQ(int(seams.sounds.plays.size()), plays);
  // Back to the results: no cell is light yellow any more.
  resultsTable::ResetColors(grid);
  EXPECT_EQ(grid.cell(1, 3).backColor, resultsTable::kWhite);
  EXPECT_FALSE(resultsTable::AdjustCell(grid, 1, 3, 1));
}

// A hand correction in the results table stops every 16-bit count it changes at the end of its
// range: the run's laps or points, the lane's point adjustments, the racer's total points and the
// lane's live lap count never wrap round to the other end.
TEST_F(ResultTables, HandCorrectionsStopEveryCountAtTheLimitOfItsRange) {
  struct Case {
    int16_t type;
    int16_t heat;  // the heat running: Ann drives lane 1 in heat 1 only
    int16_t stored;
    int d;
    int16_t want;
  };
  const Case cases[] = {
      {RaceTypes::Championship, 2, 32767, 1, 32767},
      {RaceTypes::Championship, 2, -32768, -1, -32768},
      {RaceTypes::RoundRobinLapHeats, 1, 32767, 1, 32767},
      {RaceTypes::RoundRobinLapHeats, 1, -32768, -1, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.stored << " " << c.d);
    clearEngine();
    g.NumLanes = 2;
    g.RaceFormat.NumRepeat = 1;
    g.RaceFormat.NumRotations = 1;
    g.RaceFormat.RaceType = c.type;
    g.RaceFormat.RaceFormatName = QString::fromLatin1(kRaceFormatNames[size_t(c.type)]);
    heatOne(2, "12");
    // Heat 2: Bob on lane 1, Ann on lane 2.
    modRotation::RacerByLaneHeat(1, 2) = 2;
    modRotation::RacerByLaneHeat(2, 2) = 1;
    modRotation::LaneByRacerHeat(2, 2) = 1;
    modRotation::LaneByRacerHeat(1, 2) = 2;
    modRotation::RunByRacerHeat(2, 2) = 1;
    modRotation::RunByRacerHeat(1, 2) = 1;
    modRotation::CurHeat = c.heat;
    RacerRecord& ann = modRotation::Racers(1);
    ann.Name = "Ann";
    modRotation::Racers(2).Name = "Bob";
    ann.Position = 1;
    modRotation::Racers(2).Position = 2;
    const bool champ = c.type == RaceTypes::Championship;
    if (champ) {
      ann.PointsByRun(1, 1) = c.stored;
      ann.PointsAdjustByLane(1) = c.stored;
    } else {
      ann.LapsByRun(1, 1) = c.stored;
      g.LapCountByLane[1] = c.stored;
    }
    GridModel grid;
    modViewResults::ViewResults(grid);
    const int row = grid.textMatrix(1, 2) == "Ann" ? 1 : 2;
    ASSERT_EQ(grid.textMatrix(row, 2), "Ann");
    resultsTable::mnuAdjustLaps_Click(grid);
    ASSERT_TRUE(resultsTable::AdjustCell(grid, row, 3, c.d));
    if (champ) {
      EXPECT_EQ(ann.PointsByRun(1, 1), c.want);
      EXPECT_EQ(ann.PointsAdjustByLane(1), c.want);
      EXPECT_EQ(ann.TotalPoints, c.want);  // the one heat with points
    } else {
      EXPECT_EQ(ann.LapsByRun(1, 1), c.want);
      EXPECT_EQ(g.LapCountByLane[1], c.want);
      EXPECT_EQ(ann.TotalLaps, c.want);
    }
    EXPECT_EQ(grid.textMatrix(row, 3), QString::number(c.want));
  }
}

TEST_F(ResultTables, BestLapsShowDrivenRunsAndMarkTheLanesHolder) {
  g.NumLanes = 2;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  modRotation::NumRacers = 2;
  for (int r = 1; r <= 2; ++r) {
    modRotation::Racers(r) = RacerRecord{};
    modRotation::Racers(r).Position = int16_t(r);
    for (int lane = 1; lane <= 2; ++lane) modRotation::Racers(r).BestLapByLane(lane) = kNoBestLapMs;
  }
  modRotation::Racers(1).BestLapByLane(1) = 5100;
  modRotation::Racers(1).BestLapByRun(1, 1) = 5100;
  modRotation::Racers(1).LapsByRun(1, 1) = 9;
  modRotation::Racers(2).BestLapByLane(1) = 4900;
  modRotation::Racers(2).BestLapByRun(1, 1) = 4900;
  modRotation::Racers(2).LapsByRun(1, 1) = 10;
  modRotation::Racers(2).LapsByRun(1, 2) = 3;  // laps, but no best lap there
  EXPECT_EQ(modstrfunctions::BestLapRacer(1), 2);
  EXPECT_EQ(modstrfunctions::BestLapRacer(2), 0);
  GridModel grid;
  modViewResults::ViewResults(grid);
  resultsTable::mnuBestLAps_Click(grid);
  EXPECT_EQ(resultGrids.resultsCaption.left(14), "Best Lap Times");
  EXPECT_EQ(row(grid, 1).mid(0, 7), (QStringList{"1", "1", "", "5.100", "0", "", ""}));
  EXPECT_EQ(row(grid, 2).mid(3, 2), (QStringList{"4.900", "3"}));
  EXPECT_EQ(grid.cell(2, 3).backColor, 0x00FF00);
  EXPECT_EQ(grid.cell(1, 3).backColor, resultsTable::kWhite);
  // The best-lap window: the same values, rows by position.
  GridModel best;
  frmBestLaps::SetupGrid(best);
  frmBestLaps::Update(best);
  EXPECT_EQ(best.textMatrix(2, 3), "4.900");
  EXPECT_EQ(best.cell(2, 3).backColor, 0x00FF00);
  EXPECT_EQ(best.textMatrix(1, 4), "");
}

namespace {
// The best-lap table filled as its rules say, every cell every time: each row found by its racer
// number, its position written, every heat cell centred and showing the run's best lap once the
// run was driven and the racer has a best lap in the lane (green for the lane's holder and for no
// one else), else empty; the total and average cells emptied; then the rows sorted by position.
void plainBestLapsUpdate(GridModel& grid) {
  const int R = g.RaceFormat.NumRepeat * g.RaceFormat.NumRotations;
  for (int row = 1; row < grid.rows(); ++row) {
    bool ok = false;
    const int r = grid.textMatrix(row, 0).toInt(&ok);
    if (!ok || r < 1 || r > modRotation::NumRacers) continue;
    const RacerRecord& rec = modRotation::Racers(r);
    grid.setTextMatrix(row, 1, QString::number(rec.Position));
    int c = 3;
    for (int lane = 1; lane <= g.NumLanes; ++lane) {
      grid.setColWidth(lane, 1320);
      for (int run = 1; run <= R; ++run, ++c) {
        grid.setCellAlignment(row, c, kAlignCenterCenter);
        const int32_t best = rec.BestLapByRun(run, lane);
        if (rec.BestLapByLane(lane) != kNoBestLapMs && rec.LapsByRun(run, lane) > 0 && best != 0 && best != kNoBestLapMs) {
          grid.setCellBackColor(row, c, modstrfunctions::BestLapRacer(lane) == r ? 0x00FF00 : 0);
          grid.setTextMatrix(row, c, QString::asprintf("%.3f", double(best) / 1000.0));
        } else {
          grid.setCellBackColor(row, c, 0);
          grid.setTextMatrix(row, c, "");
        }
      }
    }
    grid.setTextMatrix(row, c, "");
    grid.setTextMatrix(row, c + 1, "");
  }
  modGrid::SortGridByColumn(grid, 1, 3);
}
}  // namespace

TEST_F(ResultTables, TheBestLapTableKeptUpToDateEqualsTheTableFilledWholeEachTime) {
  g.NumLanes = 4;
  g.RaceFormat.NumRepeat = 2;
  g.RaceFormat.NumRotations = 1;
  const int n = 12;
  modRotation::NumRacers = n;
  for (int r = 1; r <= n; ++r) {
    RacerRecord& rec = modRotation::Racers(r);
    rec = RacerRecord{};
    rec.Name = QStringLiteral("Racer %1").arg(r);
    rec.Position = int16_t((r * 5) % n + 1);
    for (int lane = 1; lane <= 4; ++lane) rec.BestLapByLane(lane) = kNoBestLapMs;
  }
  GridModel kept, plain;
  frmBestLaps::SetupGrid(kept);
  frmBestLaps::SetupGrid(plain);
  QRandomGenerator random(20261217);
  for (int step = 0; step < 600; ++step) {
    // A racer drives a run: its laps, the run's best lap and the lane's best lap.
    const int r = 1 + int(random.bounded(n));
    const int lane = 1 + int(random.bounded(4));
    const int run = 1 + int(random.bounded(2));
    RacerRecord& rec = modRotation::Racers(r);
    const int event = int(random.bounded(10));
    if (event < 6) {
      rec.LapsByRun(run, lane) = int16_t(rec.LapsByRun(run, lane) + 1);
      const int32_t lap = 4000 + int32_t(random.bounded(800));
      if (rec.BestLapByRun(run, lane) == 0 || lap < rec.BestLapByRun(run, lane)) rec.BestLapByRun(run, lane) = lap;
      rec.BestLapByLane(lane) = std::min(rec.BestLapByLane(lane), lap);
    } else if (event == 6) {
      rec.LapsByRun(run, lane) = 0;  // a run taken back
    } else if (event == 8) {
      // Two racers change places.
      RacerRecord& other = modRotation::Racers(1 + int(random.bounded(n)));
      std::swap(rec.Position, other.Position);
    } else if (event == 7) {
      // Written from outside, in both tables alike: a cell, or the current cell moved.
      const bool cell = random.bounded(2) == 0;
      for (GridModel* grid : {&kept, &plain}) {
        if (cell) {
          grid->setTextMatrix(1, 4, "x");
        } else {
          grid->setRow(2);
          grid->setCol(1 + step % 3);
        }
      }
    }
    frmBestLaps::Update(kept);
    plainBestLapsUpdate(plain);
    ASSERT_EQ(kept.rows(), plain.rows());
    for (int row = 0; row < kept.rows(); ++row)
      for (int c = 0; c < kept.cols(); ++c)
        ASSERT_EQ(kept.cell(row, c), plain.cell(row, c)) << "step " << step << " row " << row << " col " << c << " "
                                                        << kept.textMatrix(row, c).toStdString() << " / "
                                                        << plain.textMatrix(row, c).toStdString();
    ASSERT_EQ(kept.col(), plain.col()) << "step " << step << " event " << event;
  }
}

TEST_F(ResultTables, TheSummaryWindowLayoutKeepsItsColumnsInProportion) {
  const auto layout = modViewSummary::SummaryLayoutFor(9000, 4000);
  ASSERT_TRUE(layout.ok);
  EXPECT_EQ(layout.gridWidth, 8850);
  EXPECT_NEAR(layout.fontSize, 9.8333, 1e-3);
  EXPECT_EQ(layout.colWidth[0], 419);
  for (int c = 5; c <= 10; ++c) EXPECT_EQ(layout.colWidth[c], 686);
  EXPECT_FALSE(modViewSummary::SummaryLayoutFor(9000, 800).ok);  // minimized: nothing to lay out
}

TEST_F(ResultTables, TheQualifiersAndLiveLapWindowsShareTheirWidthOut) {
  // Qualifiers: a 6000 x 4000 grid, columns of 5950 x 0.1, 0.4 and 0.3.
  const auto q = modQualify::QualifyLayoutFor(6600, 5200);
  ASSERT_TRUE(q.ok);
  EXPECT_EQ(q.gridWidth, 6000);
  EXPECT_EQ(q.gridHeight, 4000);
  EXPECT_NEAR(q.fontSize, 16.667, 1e-3);
  EXPECT_EQ(q.colWidth[0], 595);
  EXPECT_EQ(q.colWidth[1], 2380);
  EXPECT_EQ(q.colWidth[2], 1785);
  EXPECT_FALSE(modQualify::QualifyLayoutFor(600, 5200).ok);
  EXPECT_FALSE(modQualify::QualifyLayoutFor(6600, 1200).ok);
  // Live laps, four lanes: a 4500 x 5900 grid, five columns of 4500 x 0.95 / 5.
  const auto l = FrmViewlaps2::LayoutFor(5000, 6000, 4);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(l.gridWidth, 4500);
  EXPECT_EQ(l.gridHeight, 5900);
  EXPECT_NEAR(l.fontSize, 5.0, 1e-9);
  EXPECT_EQ(l.cols, 5);
  EXPECT_EQ(l.colWidth, 855);
  EXPECT_FALSE(FrmViewlaps2::LayoutFor(5000, 100, 4).ok);
  // Lap times: a 9000 x 4800 grid of 10 points, lane columns a tenth of the window's width
  // (915.5 and 916.5 both go to the even 916).
  const auto v = modViewLaps::LapWindowLayoutFor(9150, 6000);
  ASSERT_TRUE(v.ok);
  EXPECT_EQ(v.gridWidth, 9000);
  EXPECT_EQ(v.gridHeight, 4800);
  EXPECT_NEAR(v.fontSize, 10.0, 1e-9);
  EXPECT_EQ(v.laneColWidth, 915);
  EXPECT_EQ(modViewLaps::LapWindowLayoutFor(9155, 6000).laneColWidth, 916);
  EXPECT_EQ(modViewLaps::LapWindowLayoutFor(9165, 6000).laneColWidth, 916);
  EXPECT_FALSE(modViewLaps::LapWindowLayoutFor(9150, 1200).ok);
  EXPECT_FALSE(modViewLaps::LapWindowLayoutFor(150, 6000).ok);
}

TEST_F(ResultTables, TheResultsSlipPrintsPositionsNamesAndCountsAtTheirColumns) {
  g.NumLanes = 2;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  appSettings().installation.TrackName = "Home Track";
  modRotation::NumRacers = 2;
  modRotation::Racers(1).Name = "Ann";
  modRotation::Racers(1).Position = 1;
  modRotation::Racers(1).LapsByRun(1, 1) = 12;
  modRotation::Racers(2).Name = "Bob";
  modRotation::Racers(2).Position = 2;
  GridModel grid;
  modViewResults::ViewResults(grid);
  resultsTable::PrintResultsSlip(grid, false);
  // Two racers and no flag: the job stays open; 9 columns print at 14 points, portrait.
  EXPECT_TRUE(seams.printer.documents().isEmpty());
  const auto& doc = seams.printer.current();
  ASSERT_FALSE(doc.texts.isEmpty());
  EXPECT_EQ(doc.texts.last().fontSize, 14);
  EXPECT_EQ(doc.texts.last().orientation, PageOrientation::Portrait);
  const QStringList lines = RecordingPrinter::pageLines(doc, 1);
  const int ann = int(lines.indexOf(QRegularExpression(".*Ann.*")));
  ASSERT_GE(ann, 0);
  // Position at column 3, name at 20, the heat cells, total and average from 26, 6 apart.
  EXPECT_EQ(lines[ann], "  1                Ann   12    0     12    0");
  // The next slip's header sends the open job first.
  resultsTable::PrintResultsSlip(grid, true);
  EXPECT_EQ(seams.printer.documents().size(), 2);
}

// What the results window does by race format: the edit menu goes by the race type, the sort on
// a double click and the marks of the best-lap holders at a heat's end by the format's name.
TEST_F(ResultTables, ResultsWindowModesByRaceTypeAndFormatName) {
  struct Case {
    int16_t type;
    const char* name;
    bool points;    // Adjust Points in place of Adjust Laps
    bool byColumn;  // sorts on a double click and marks the best-lap holders
  };
  const Case cases[] = {
      {0, "Practice", false, false},
      {1, "Practice with Round Robin", false, false},
      {2, "Lap Race", false, false},
      {3, "Timed Race", false, false},
      {4, "Championship", true, false},
      {5, "Round Robin Timed Heats", false, false},
      {6, "Rotation Race Timed Heats", false, false},
      {7, "Round Robin Lap Heats", false, false},
      {8, "Rotation Race Lap Heats", false, false},
      {9, "Round Robin Time Trials", false, true},
      {10, "Qualify Timed", false, false},
      // A stored format whose name and type disagree: the menu follows the type, the rest the name.
      {9, "Lap Race", false, false},
      {2, "Round Robin Time Trials", false, true},
      {4, "Lap Race", true, false},
      {2, "Championship", false, false},
      {9, "round robin time trials", false, false},
      {9, "", false, false},
  };
  for (const Case& c : cases) {
    g.RaceFormat.RaceType = c.type;
    g.RaceFormat.RaceFormatName = QString::fromLatin1(c.name);
    const std::string what = std::to_string(c.type) + " " + c.name;
    const resultsTable::AdjustModes modes = resultsTable::ResultsWindowModes();
    EXPECT_EQ(modes.adjustPoints, c.points) << what;
    EXPECT_EQ(modes.adjustLaps, !c.points) << what;
    EXPECT_EQ(modes.tip, c.points ? "Go to menu: EDIT, ADJUST POINTS to modify current points"
                                  : "Go to menu: EDIT, ADJUST LAPS to modify current laps")
        << what;
    EXPECT_EQ(resultsTable::SortsOnDoubleClick(), c.byColumn) << what;
    EXPECT_EQ(resultsTable::MarksBestLapsAtRaceOver(), c.byColumn) << what;
  }
  // A type outside the list names no format.
  RaceFormatRecord rf;
  rf.RaceFormatName = QStringLiteral("Practice");
  EXPECT_TRUE(formatNamed(rf, RaceTypes::Practice));
  EXPECT_FALSE(formatNamed(rf, -1));
  EXPECT_FALSE(formatNamed(rf, RaceTypes::Last + 1));
}
