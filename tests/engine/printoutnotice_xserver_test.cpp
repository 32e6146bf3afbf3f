// The notice naming the printouts saved at the end of a heat of an event that runs by itself, on a
// real X server with a window manager: framed in a corner of the screen's usable area, clear of the
// race screen's headers and lane rows, not modal, and the race screen keeps the keyboard.
#include "mainwindowfixture.h"
#include "platform/printer.h"
#include "platform/ui/widgetprompts.h"
#include "support/xserver.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

using namespace vyn;
using vyntest::control;
using vyntest::rowCell;

namespace {

class PrintoutNotice : public vyntest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    services().setPrompts(&prompts);
  }
  // Loaded, and shown by the test where it wants it.
  void openWindow(int lanes) override {
    results.reset();
    window.reset();
    vyntest::writeInstallationLanes(lanes);
    window = std::make_unique<frmVynTimer>();
    results = vyntest::wireProgram(*window);
    ASSERT_TRUE(window->Form_Load());
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(w) != nullptr) delete w;
    services().setPrompts(&seams.prompts);
    MainWindowTest::TearDown();
  }

  // The column headers and the shown lane rows of the race screen, on the screen, found from the
  // cells themselves.
  QRect laneRows() const {
    QRect all;
    const auto add = [&all](const QWidget* cell) {
      if (cell->isVisible()) all |= QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
    };
    for (const char* header : {"lblNameHeader", "lblLapNumber", "lblLapTimeHeader", "lblBestLap", "lblLag"})
      add(control(*window, QLatin1String(header)));
    for (int row = 1; row <= window->numLanes(); ++row)
      for (const char* column : {"lblName", "lblLapNum", "lblLapTime", "lblBest", "lblLagTime"})
        add(rowCell(*window, column, row));
    return all;
  }

  static QMessageBox* shownNotice() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return box;
    return nullptr;
  }

  // The end of a heat with automatic printing and no printer: one notice naming its files.
  void heatPrinted(int heat, int files) {
    PrintoutNoticeHold hold;
    for (int k = 1; k <= files; ++k)
      reportSavedPrintout(DataFolder + QStringLiteral("Printouts/Heat %1 page %2.pdf").arg(heat).arg(k));
  }

  // True once the notice is framed and its frame, as the X server has it, is clear of the lane rows
  // and inside the usable area of the screen (a busy machine's window manager may take a while).
  bool noticeClear(QMessageBox& box, const QRect& rows, std::optional<QRect>& seen) {
    return vyntest::waitFor(
        [&] {
          vyntest::FrameOnScreen onScreen(box);
          seen = onScreen.frame();
          return seen && !seen->intersects(rows) && box.screen()->availableGeometry().contains(*seen);
        },
        30000);
  }

  WidgetPrompts prompts;
};

std::string text(const std::optional<QRect>& r) {
  if (!r) return "none";
  return QStringLiteral("%1,%2 %3x%4").arg(r->x()).arg(r->y()).arg(r->width()).arg(r->height()).toStdString();
}

TEST_F(PrintoutNotice, StandsInACornerClearOfTheLaneRowsAndLeavesTheKeyboardToTheRaceScreen) {
  ASSERT_TRUE(vyntest::onXServer());
  // The race screen in the middle of the screen, as an operator leaves it.
  window->resize(1000, 520);
  window->move(460, 240);
  ASSERT_TRUE(vyntest::showFramed(*window));
  window->activateWindow();
  ASSERT_TRUE(vyntest::waitFor([this] { return window->isActiveWindow(); }));
  const QRect rows = laneRows();
  ASSERT_FALSE(rows.isEmpty());

  heatPrinted(1, 2);
  QMessageBox* box = shownNotice();
  ASSERT_NE(box, nullptr);
  std::optional<QRect> frame;
  EXPECT_TRUE(noticeClear(*box, rows, frame)) << "notice at " << text(frame) << ", lane rows at " << text(rows);
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(window->isActiveWindow()) << "the notice took the keyboard";

  // The next heat's notice, with more files, takes the same box and stays clear.
  heatPrinted(2, 5);
  ASSERT_EQ(shownNotice(), box);
  EXPECT_TRUE(box->text().contains(QStringLiteral("Heat 2 page 5.pdf")));
  EXPECT_TRUE(noticeClear(*box, rows, frame)) << "notice at " << text(frame) << ", lane rows at " << text(rows);
  EXPECT_TRUE(window->isActiveWindow()) << "the notice took the keyboard";
  vyntest::saveScreenshot(QStringLiteral("printout-notice"));
}

}  // namespace
