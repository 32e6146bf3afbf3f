#include "common/textformat.h"
#include "engine/enginefixture.h"
#include "results/livelaps.h"
#include "results/resultgrids.h"
#include "results/ui/resultwindows.h"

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
