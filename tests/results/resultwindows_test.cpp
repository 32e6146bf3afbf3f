#include "common/textfile.h"
#include "common/textformat.h"
#include "engine/enginefixture.h"
#include "results/livelaps.h"
#include "results/resultgrids.h"
#include "results/viewresults.h"
#include "settings/formplacement.h"
#include "settings/modfiles.h"
#include "results/ui/resultwindows.h"
#include "gridtexts.h"
#include "longnames.h"
#include "threeracers.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace vyn;
using namespace vyntest;

namespace {
class ResultWindowsTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    setDisplayLocale(QLocale::c());
    g.IsPractice = 0;
    g.RaceFormat.RaceType = 3;
    MarkResultsChanged();
  }
  // A redraw tick of the race loop.
  static void redraw() {
    g.ScreenDivider = 0;
    race::UpdateRaceScreen();
  }
};
}  // namespace

TEST_F(ResultWindowsTest, AShownSummaryFollowsTheRaceAndAHiddenOneIsLeftAlone) {
  ResultWindows windows(nullptr);
  windows.mnuSummary_Click();
  ASSERT_TRUE(windows.summary()->isVisible());
  EXPECT_TRUE(resultGrids.summaryVisible);
  cross(2, 1000);
  cross(2, 6000);
  cross(2, 11500);
  redraw();
  GridModel& sum = resultGrids.grdSum;
  const int row = g.PositionByLane[2] + 1;
  EXPECT_EQ(sum.textMatrix(row, 3), "2");
  EXPECT_EQ(sum.textMatrix(row, 8), "5.000");
  // Nothing changed: the next tick writes no cell.
  QSignalSpy spy(windows.summary()->grid()->tableModel(), &QAbstractItemModel::dataChanged);
  redraw();
  EXPECT_EQ(spy.count(), 0);
  windows.summary()->close();
  EXPECT_FALSE(resultGrids.summaryVisible);
  cross(2, 16000);
  redraw();
  EXPECT_EQ(sum.textMatrix(row, 3), "2");
}

TEST_F(ResultWindowsTest, TheLiveLapWindowGetsEachLapWhileShownAndNeverTakesTheFocus) {
  ResultWindows windows(nullptr);
  windows.mnuLapTimes_Click();
  FrmViewlaps2Window* w = windows.liveLaps();
  EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  cross(1, 1000);
  cross(1, 6250);
  EXPECT_EQ(resultGrids.liveLaps.textMatrix(2, 1), "05.250");
  w->close();
  cross(1, 11000);
  EXPECT_EQ(resultGrids.liveLaps.textMatrix(3, 1), "");
}

TEST_F(ResultWindowsTest, ALeftClickOnALightYellowCellAddsALap) {
  g.NumLanes = 2;
  g.RaceFormat.NumRepeat = 1;
  g.RaceFormat.NumRotations = 1;
  heatOne(1, "12");
  modRotation::Racers(1).Name = "Ann";
  modRotation::Racers(1).Position = 1;
  modRotation::Racers(2).Position = 2;
  modRotation::Racers(1).LapsByRun(1, 1) = 7;
  g.LapCountByLane[1] = 7;
  ResultWindows windows(nullptr);
  windows.mnuRaceResults_Click();
  frmVynResults* w = windows.results();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  w->mnuAdjustLaps->trigger();
  GridView* view = w->grid();
  const QPoint at = view->visualRect(view->tableModel()->index(1, 3)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(resultGrids.grdRR.textMatrix(1, 3), "8");
  EXPECT_EQ(g.LapCountByLane[1], 8);
  EXPECT_TRUE(seams.sounds.files().last().endsWith("/Add Lap.wav"));
}

namespace {
// The end of heat 1 of 2 of a two-lane round robin: Ann (racer 1) on lane 1 with 12 laps and the
// lane's best lap, Bob on lane 2 with 9.
class EndOfHeatWindows : public ResultWindowsTest {
protected:
  void SetUp() override {
    ResultWindowsTest::SetUp();
    g.NumLanes = 2;
    g.RaceFormat.NumRepeat = 1;
    g.RaceFormat.NumRotations = 1;
    g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
    g.RaceFormat.AutoDisplayResults = 1;
    heatOne(2, "12");
    const char* names[] = {"", "Ann", "Bob"};
    for (int r = 1; r <= 2; ++r) {
      RacerRecord& rec = modRotation::Racers(r);
      rec.Name = names[r];
      rec.Position = int16_t(r);
      for (int lane = 1; lane <= 2; ++lane) rec.BestLapByLane(lane) = kNoBestLapMs;
    }
    modRotation::Racers(1).LapsByRun(1, 1) = 12;
    modRotation::Racers(1).BestLapByLane(1) = 5100;
    modRotation::Racers(1).BestLapByRun(1, 1) = 5100;
    modRotation::Racers(2).LapsByRun(1, 2) = 9;
    modRotation::Racers(2).BestLapByLane(2) = 5300;
    modRotation::Racers(2).BestLapByRun(1, 2) = 5300;
    // No redraw tick of its own: what the windows show comes from the end of the heat.
    g.ScreenDivider = 1;
    main.setGeometry(0, 0, 400, 300);
  }
  // The results row of a racer (rows are sorted by position).
  static int rowOf(int racer) {
    for (int r = 1; r < resultGrids.grdRR.rows(); ++r)
      if (resultGrids.grdRR.textMatrix(r, 0) == QString::number(racer)) return r;
    return -1;
  }
  QWidget main;
};
}  // namespace

namespace {
// The end of a heat reaches the result windows, as the wiring joins them.
void connectRaceOver(ResultWindows& windows) {
  race::RaceOverCalls& calls = race::raceOverCalls();
  calls.ReshowResultWindows = [&windows] { windows.ReshowResultWindows(); };
  calls.ShowQualify = [&windows] { windows.ShowQualify(); };
  calls.ShowRaceResults = [&windows] { windows.ShowRaceResults(); };
}
}  // namespace

TEST_F(EndOfHeatWindows, ASummaryOnScreenIsBuiltAgainAndTheLapGridGivesWayToTheLiveLaps) {
  g.RaceFormat.AutoDisplayResults = 0;
  ResultWindows windows(nullptr);
  connectRaceOver(windows);
  windows.mnuSummary_Click();
  windows.laps()->show();
  cross(2, 1000);
  cross(2, 6000);
  race::RaceOrHeatOver();
  EXPECT_TRUE(windows.summary()->isVisible());
  const int row = g.PositionByLane[2] + 1;
  EXPECT_EQ(resultGrids.grdSum.textMatrix(row, 3), "1");
  EXPECT_EQ(resultGrids.grdSum.textMatrix(row, 8), "5.000");
  EXPECT_FALSE(resultGrids.lapsVisible);
  EXPECT_TRUE(resultGrids.liveLapsVisible);
  EXPECT_EQ(resultGrids.liveLaps.textMatrix(2, 2), "05.000");
  // Without the results shown automatically no results window comes up.
  EXPECT_FALSE(resultGrids.resultsVisible);
}

TEST_F(EndOfHeatWindows, BestLapsOnScreenShowTheHeatAsItEnded) {
  ResultWindows windows(nullptr);
  connectRaceOver(windows);
  windows.mnuBestLaps2_Click();
  const GridModel& best = resultGrids.grdBestLaps;
  const auto rowOfRacer = [&](int racer) {
    for (int row = 1; row < best.rows(); ++row)
      if (best.textMatrix(row, 0) == QString::number(racer)) return row;
    return -1;
  };
  ASSERT_EQ(best.textMatrix(rowOfRacer(2), 4), "5.300");
  // Bob's last lap, 4.9 s on lane 2, comes after the last redraw of the heat.
  cross(2, 1000);
  cross(2, 5900);
  race::RaceOrHeatOver();
  EXPECT_EQ(best.textMatrix(rowOfRacer(2), 4), "4.900");
  EXPECT_EQ(best.textMatrix(rowOfRacer(1), 3), "5.100");
}

TEST_F(EndOfHeatWindows, AResultsWindowCoveredByTheMainWindowIsClosedBeforeItShowsAgain) {
  ResultWindows windows(&main);
  connectRaceOver(windows);
  windows.mnuRaceResults_Click();
  frmVynResults* w = windows.results();
  w->mnuAdjustLaps->trigger();
  // Beside the main window: it stays as it is, still in adjust mode, rebuilt.
  w->move(500, 0);
  modRotation::Racers(1).LapsByRun(1, 1) = 13;
  race::RaceOrHeatOver();
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(resultGrids.grdRR.textMatrix(rowOf(1), 3), "13");
  EXPECT_EQ(resultGrids.grdRR.cell(rowOf(1), 3).backColor, resultsTable::kAdjustColor);
  // Under the main window's lower right corner: closed (adjust mode ends with it) and shown again.
  w->move(300, 200);
  race::RaceOrHeatOver();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(resultGrids.grdRR.textMatrix(rowOf(1), 3), "13");
  EXPECT_NE(resultGrids.grdRR.cell(rowOf(1), 3).backColor, resultsTable::kAdjustColor);
  EXPECT_FALSE(resultsTable::AdjustCell(resultGrids.grdRR, rowOf(1), 3, 1));
}

TEST_F(EndOfHeatWindows, TimeTrialsMarkTheBestLapHoldersOfAnOpenResultsWindow) {
  g.RaceFormat.RaceFormatName = "Round Robin Time Trials";
  ResultWindows windows(&main);
  connectRaceOver(windows);
  // Not open at the end of the heat: the results come up without marks.
  race::RaceOrHeatOver();
  frmVynResults* w = windows.results();
  ASSERT_TRUE(w->isVisible());
  EXPECT_NE(resultGrids.grdRR.cell(rowOf(1), 3).backColor, 0x00FF00);
  // Open beside the main window: each lane's holder keeps the green of the best laps, and the
  // rebuilt table shows the counts again under the results caption.
  w->move(500, 0);
  race::RaceOrHeatOver();
  EXPECT_EQ(resultGrids.grdRR.cell(rowOf(1), 3).backColor, 0x00FF00);
  EXPECT_EQ(resultGrids.grdRR.cell(rowOf(2), 4).backColor, 0x00FF00);
  EXPECT_NE(resultGrids.grdRR.cell(rowOf(1), 4).backColor, 0x00FF00);
  EXPECT_EQ(resultGrids.grdRR.textMatrix(rowOf(1), 3), "12");
  EXPECT_TRUE(w->windowTitle().startsWith("Race Results"));
}

TEST_F(EndOfHeatWindows, TheLastQualifyingHeatShowsTheQualifiers) {
  g.RaceFormat.RaceType = RaceTypes::QualifyTimed;
  modRotation::CurHeat = 2;
  ResultWindows windows(&main);
  connectRaceOver(windows);
  race::RaceOrHeatOver();
  EXPECT_TRUE(resultGrids.qualifyVisible);
  EXPECT_FALSE(resultGrids.resultsVisible);
}

TEST_F(EndOfHeatWindows, UnloadAllClosesEveryResultWindow) {
  ResultWindows windows(&main);
  windows.mnuRaceResults_Click();
  windows.mnuSummary_Click();
  windows.mnuLapTimes_Click();
  windows.mnuQualifyResults_Click();
  windows.mnuBestLaps2_Click();
  windows.UnloadAll();
  for (bool shown : {resultGrids.resultsVisible, resultGrids.summaryVisible, resultGrids.liveLapsVisible,
                     resultGrids.qualifyVisible, resultGrids.bestLapsVisible})
    EXPECT_FALSE(shown);
}

TEST_F(ResultWindowsTest, EachResultWindowOpensWhereItWasClosedInTheStatesItKeeps) {
  using namespace modFormSettings;
  modFormSettings::SetFormSettingsFolder(SettingsFolder);
  QWidget probe;
  const auto twips = [&probe](int px) { return ToStored(px * TwipsPerPixel(&probe)); };
  struct Case {
    const char* name;
    std::function<ResultWindow*(ResultWindows&)> window;
    bool keepsMinimized;
    bool keepsMaximized;
  };
  const Case cases[] = {
      {"frmVynResults", [](ResultWindows& w) -> ResultWindow* { return w.results(); }, false, true},
      {"frmVynSummary", [](ResultWindows& w) -> ResultWindow* { return w.summary(); }, false, true},
      {"frmBestLaps", [](ResultWindows& w) -> ResultWindow* { return w.bestLaps(); }, false, true},
      {"frmVynViewLaps", [](ResultWindows& w) -> ResultWindow* { return w.laps(); }, false, false},
      {"FrmViewlaps2", [](ResultWindows& w) -> ResultWindow* { return w.liveLaps(); }, false, false},
      {"frmQualify", [](ResultWindows& w) -> ResultWindow* { return w.qualify(); }, true, true},
  };
  const FormPlacement saved{twips(100), twips(200), twips(400), twips(300)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePlacement(c.name, saved);
    ResultWindows windows(nullptr);
    ResultWindow* w = c.window(windows);
    w->show();
    EXPECT_EQ(w->frameGeometry(), QRect(200, 100, 400, 300));
    // Moved, then closed minimized, and again maximized: kept only where the window allows it.
    w->move(260, 120);
    w->setWindowState(Qt::WindowMinimized);
    w->close();
    FormPlacement now;
    ASSERT_TRUE(ReadPlacement(c.name, &now));
    EXPECT_EQ(now.Left == twips(260), c.keepsMinimized);
    WritePlacement(c.name, saved);
    w = c.window(windows);
    w->show();
    w->move(260, 120);
    w->setWindowState(Qt::WindowMaximized);
    w->close();
    ASSERT_TRUE(ReadPlacement(c.name, &now));
    EXPECT_EQ(now != saved, c.keepsMaximized);
    // Closed in its normal state after a move: always kept.
    w = c.window(windows);
    w->show();
    w->setWindowState(Qt::WindowNoState);
    w->move(300, 150);
    w->close();
    ASSERT_TRUE(ReadPlacement(c.name, &now));
    EXPECT_EQ(now.Left, twips(300));
    EXPECT_EQ(now.Top, twips(150));
  }
  modFormSettings::SetFormSettingsFolder("");
}

// The automatic print of the results while the options window is on screen opens the results
// window hidden and closes it again: a place it was never shown at is not kept, and the place kept
// before stays as it was (none on the first start).
TEST_F(ResultWindowsTest, AResultsWindowHiddenForAnAutomaticPrintKeepsNoPlace) {
  modFormSettings::SetFormSettingsFolder(SettingsFolder);
  QWidget options;
  options.setObjectName("frmVynOptions");
  options.show();
  const QString file = SettingsFolder + "frmVynResults";
  {
    ResultWindows windows(nullptr);
    windows.AutoPrintResults(true);
    EXPECT_FALSE(windows.results()->isVisible());
    EXPECT_FALSE(QFile::exists(file));
  }
  modFormSettings::WritePlacement("frmVynResults", {1500, 3000, 9000, 6000});
  const QByteArray before = readFileBytes(file);
  {
    ResultWindows windows(nullptr);
    windows.AutoPrintResults(true);
    windows.AutoPrintResults(true);
    EXPECT_EQ(readFileBytes(file), before);
  }
  EXPECT_EQ(seams.printer.documents().size(), 3);
  modFormSettings::SetFormSettingsFolder("");
}

TEST_F(ResultWindowsTest, ADoubleClickOnAResultsTitleSortsTimeTrialsByThatColumn) {
  g.NumLanes = 2;
  g.RaceFormat.RaceFormatName = QStringLiteral("Round Robin Time Trials");
  heatOne(3, "12");
  threeRacersOrderedDifferentlyByEachColumn();
  ResultWindows windows(nullptr);
  windows.mnuRaceResults_Click();
  frmVynResults* w = windows.results();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  const GridModel& grid = resultGrids.grdRR;
  const auto racers = [&] { return grid.textMatrix(1, 2) + grid.textMatrix(2, 2) + grid.textMatrix(3, 2); };
  ASSERT_EQ(racers(), "BobAnnCy");
  GridView* view = w->grid();
  const QPoint title = view->visualRect(view->tableModel()->index(0, 2)).center();
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, title);
  EXPECT_EQ(racers(), "AnnBobCy");
}

namespace {
class LongNames : public ResultWindowsTest {
protected:
  void SetUp() override {
    ResultWindowsTest::SetUp();
    longNamedHeat();
  }
};
}  // namespace

TEST_F(LongNames, EveryTitleNameAndNumberIsShownWholeAtEachWindowsDefaultSize) {
  ResultWindows windows(nullptr);
  for (const auto& [what, w] : openEveryResultWindow(windows)) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << what;
    QCoreApplication::processEvents();
    EXPECT_EQ(clippedCells(w->grid()), QStringList()) << what;
  }
  // The summary's titles, names and numbers in full.
  EXPECT_EQ(resultGrids.grdSum.textMatrix(1, 6), "Behind");
  // Lane 8 leads with 2998 laps.
  EXPECT_EQ(resultGrids.grdSum.textMatrix(2, 1), "Alexander Hamiltons");
  EXPECT_EQ(resultGrids.grdSum.textMatrix(2, 3), "2998");
  EXPECT_EQ(resultGrids.grdSum.textMatrix(9, 1), "Maximilian Oberstein");
}

TEST_F(LongNames, TheSummarysFontFollowsItsWidthAsFarAsEveryTextStaysWhole) {
  ResultWindows windows(nullptr);
  windows.mnuSummary_Click();
  frmVynSummary* w = windows.summary();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  double last = 0;
  for (const int width : {600, 900, 1400, 2000}) {
    w->resize(width, w->height());
    QCoreApplication::processEvents();
    const double points = w->grid()->font().pointSizeF();
    EXPECT_EQ(clippedCells(w->grid()), QStringList()) << width;
    // Never above the window's own size (its width / 900), and growing with the window.
    EXPECT_LE(points, resultGrids.grdSum.fontSize() + 1e-9) << width;
    EXPECT_GT(points, last) << width;
    last = points;
  }
}
