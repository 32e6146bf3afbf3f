// The result windows on a real X server with a window manager, at their default sizes: every
// title, name and number of a long-named eight-lane heat is shown whole, measured with the font
// metrics of the fonts the server's windows draw with.
#include "common/textformat.h"
#include "gridtexts.h"
#include "longnames.h"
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
