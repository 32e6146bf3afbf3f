// The result windows on a real X server with a window manager, at their default sizes: every
// title, name and number of a long-named eight-lane heat is shown whole, measured with the font
// metrics of the fonts the server's windows draw with.
#include "common/textformat.h"
#include "gridtexts.h"
#include "longnames.h"
#include "settings/ui/formsettings.h"
#include "support/xserver.h"

#include <QScrollBar>

using namespace vyn;
using namespace vyntest;

namespace {
class ResultWindowsOnXServer : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    setDisplayLocale(QLocale::c());
    longNamedHeat();
  }
};
}  // namespace

TEST_F(ResultWindowsOnXServer, EveryTitleNameAndNumberIsShownWholeAtEachWindowsDefaultSize) {
  ASSERT_TRUE(onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
  ResultWindows windows(nullptr);
  for (const auto& [what, w] : openEveryResultWindow(windows)) {
    ASSERT_TRUE(showFramed(*w)) << what;
    QCoreApplication::processEvents();
    EXPECT_EQ(clippedCells(w->grid()), QStringList()) << what;
    saveScreenshot(QStringLiteral("results-%1").arg(QString::fromLatin1(what).replace(QLatin1Char(' '), QLatin1Char('-'))));
  }
  // The summary at its default size shows its titles at a font that still follows its width.
  frmVynSummary* summary = windows.summary();
  EXPECT_EQ(resultGrids.grdSum.textMatrix(1, 6), "Behind");
  EXPECT_GT(summary->grid()->font().pointSizeF(), 6.0);
  EXPECT_LE(summary->grid()->font().pointSizeF(), resultGrids.grdSum.fontSize() + 1e-9);
}

// The summary at its default size shows its two title rows and every lane's row whole, from the
// top of the table down, without a scroll bar.
TEST_F(ResultWindowsOnXServer, TheSummaryShowsEveryRowWholeAtItsDefaultSize) {
  ASSERT_TRUE(onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
  ResultWindows windows(nullptr);
  windows.mnuSummary_Click();
  frmVynSummary* summary = windows.summary();
  ASSERT_TRUE(showFramed(*summary));
  QCoreApplication::processEvents();
  GridView* view = summary->grid();
  saveScreenshot(QStringLiteral("summary-default-size"));
  EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
  EXPECT_FALSE(view->verticalScrollBar()->isVisible());
  ASSERT_EQ(view->tableModel()->rowCount(), 10);
  EXPECT_EQ(view->rowViewportPosition(0), 0);
  for (int r = 0; r < 10; ++r)
    EXPECT_LE(view->rowViewportPosition(r) + view->rowHeight(r), view->viewport()->height()) << "row " << r;
  EXPECT_EQ(clippedCells(view), QStringList());
}

namespace {
// A practice on four lanes, its lane 1 held by a racer with a name of 20 characters.
class PracticeOnXServer : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    setDisplayLocale(QLocale::c());
    g.IsPractice = -1;
    g.RaceFormat.RaceType = RaceTypes::Practice;
    g.RacerNameByLane[1] = QStringLiteral("Maximilian Oberstein");
  }
};
}  // namespace

// The summary at 900 x 330 during a practice: the rows need more height than that, so the vertical
// scroll bar comes, and the columns are fitted into the width it leaves: "Crh %" is shown whole,
// and no horizontal bar comes.
TEST_F(PracticeOnXServer, ASummaryWithAVerticalScrollBarShowsItsLastTitleWhole) {
  ASSERT_TRUE(onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
  // Closed at 900 x 330 (its frame) the last time.
  modFormSettings::SetFormSettingsFolder(SettingsFolder);
  modFormSettings::WritePlacement("frmVynSummary", {1500, 1500, 13500, 4950});
  ResultWindows windows(nullptr);
  windows.mnuSummary_Click();
  frmVynSummary* summary = windows.summary();
  ASSERT_TRUE(showFramed(*summary));
  ASSERT_TRUE(waitFor([&] { return frameOf(*summary).size() == QSize(900, 330); }));
  // Laps of 4.1 to 4.7 s, the summary redrawn as the race loop does every 180 ms.
  for (int32_t t = 0; t <= 20000; t += 180) {
    for (int lane = 1; lane <= 4; ++lane)
      if ((t / 180) % (22 + lane) == 0) cross(lane, 1000 + t);
    g.ScreenDivider = 0;
    race::UpdateRaceScreen();
    QCoreApplication::processEvents();
  }
  GridView* view = summary->grid();
  const int last = view->tableModel()->columnCount() - 1;
  const auto whole = [&] {
    return view->verticalScrollBar()->isVisible() && !view->horizontalScrollBar()->isVisible() &&
           view->columnViewportPosition(last) + view->columnWidth(last) <= view->viewport()->width() &&
           clippedCells(view).isEmpty();
  };
  waitFor(whole);
  saveScreenshot(QStringLiteral("summary-900x330-practice"));
  EXPECT_EQ(resultGrids.grdSum.textMatrix(1, last), "Crh %");
  EXPECT_TRUE(view->verticalScrollBar()->isVisible()) << "the rows need more height than the window has";
  EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
  EXPECT_LE(view->columnViewportPosition(last) + view->columnWidth(last), view->viewport()->width());
  EXPECT_EQ(clippedCells(view), QStringList());
}
