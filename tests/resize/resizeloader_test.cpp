// The loader and the windows that use it. This test program does not link the resize library: it
// loads the copy placed beside it, as the program loads its own, so the process holds one copy.
#include "engine/ui/frmvyntimer.h"
#include "platform/services.h"
#include "platform/ui/resizeloader.h"
#include "resize/resize_class.h"
#include "results/ui/resultwindows.h"
#include "support/programwindows.h"
#include "support/tempfolder.h"

#include <QLayout>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The program finds the library beside itself through its factory; without it there is no
// object, and nothing fails.
TEST(ResizeLoader, LoadsTheLibraryOrGoesOnWithout) {
  auto found = vyn::createResizeObject();
  ASSERT_NE(found, nullptr);
  QTemporaryDir empty;
  EXPECT_EQ(vyn::createResizeObject(empty.path()), nullptr);
}

// The main window records its layout at start-up and, from then on, scales its fonts with its
// size (its controls are laid out by Qt layouts, which keep placing them).
TEST(ResizeLoader, MainWindowScalesItsRowsWithItsSize) {
  vyntest::TempFolders folders;
  vyn::ScopedTestServices seams;
  vyn::frmVynTimer window;
  ASSERT_TRUE(window.Form_Load());
  window.show();
  window.Form_Show();  // the end of start-up: from here on the window keeps its proportions
  const double before = vyntest::rowCell(window, "lblName", 1)->font().pointSizeF();
  const QSize size = window.size();
  window.resize(size.width() * 2, size.height() * 2);
  EXPECT_GT(vyntest::rowCell(window, "lblName", 1)->font().pointSizeF(), before * 1.4);
  window.resize(size);
  EXPECT_NEAR(vyntest::rowCell(window, "lblName", 1)->font().pointSizeF(), before, 0.01);
}

// The summary window records its layout with the library when it is made: the first time it is
// asked to resize, its grid's font already follows the new size (an object that had recorded
// nothing would only record then, and leave the font as it was). The window itself never asks;
// the test asks as a window that did would.
TEST(ResizeLoader, SummaryWindowRecordsItsLayout) {
  vyntest::TempFolders folders;
  vyn::ScopedTestServices seams;
  vyn::frmVynSummary summary;
  ASSERT_NE(summary.resizeObject(), nullptr);
  // Width x 2 and height x 3: the central area below the menu bar grows more than twice as high,
  // so the smaller ratio is the width's, 2.
  QWidget* grid = summary.centralWidget();
  const double font = grid->font().pointSizeF();
  summary.resize(summary.width() * 2, summary.height() * 3);
  // Hidden, the window gets no resize event: its layout is told that the size changed.
  summary.layout()->invalidate();
  summary.layout()->activate();
  const_cast<vynresize::IResize*>(summary.resizeObject())->ResizeControls(&summary);
  EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 2 * font);
}
