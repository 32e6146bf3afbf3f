// The X server the window tests of real placement run on: a screen of 1920 x 1080 at 96 dpi and
// a window manager that frames each window and places it by its frame.
#include "support/xserver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vyntest;

TEST(XServer, AWindowIsFramedAndPlacedByItsFrame) {
  ASSERT_TRUE(onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->geometry(), QRect(0, 0, 1920, 1080));
  EXPECT_DOUBLE_EQ(screen->logicalDotsPerInchY(), 96.0);

  QWidget window;
  window.setWindowTitle(QStringLiteral("framed"));
  window.move(120, 90);
  window.resize(400, 300);
  ASSERT_TRUE(showFramed(window));
  const QRect frame = frameOf(window);
  const QRect inner = window.geometry();
  EXPECT_EQ(inner.size(), QSize(400, 300));
  // A title bar above and a border around the window itself.
  EXPECT_LT(frame.top(), inner.top());
  EXPECT_TRUE(frame.contains(inner));
  EXPECT_EQ(frame.topLeft(), QPoint(120, 90));
  saveScreenshot(QStringLiteral("xserver-framed"));
}
