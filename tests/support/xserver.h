#pragma once
// Helpers of the tests that run on a real X server with a window manager that draws frames
// (vyn_add_test(... XSERVER)): the server and the window manager answer in their own time, so a
// test waits for what it needs (bounded, processing events), never for a fixed time.
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace vyntest {

// True on the X server of the harness (the xcb platform); offscreen, windows have no frames.
inline bool onXServer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Processes events until done() holds or timeoutMs have passed; returns done().
template <typename Done>
bool waitFor(Done done, int timeoutMs = 10000) {
  return QTest::qWaitFor(done, timeoutMs);
}

// True once the window manager has put its frame around the shown window (its frame is larger
// than the window itself).
inline bool framed(const QWidget& window) {
  return window.isVisible() && window.frameGeometry().size() != window.geometry().size();
}

// Shows the window and waits until it is on the screen with its frame; true when it is.
inline bool showFramed(QWidget& window) {
  window.show();
  return QTest::qWaitForWindowExposed(&window, 10000) && waitFor([&window] { return framed(window); });
}

// Saves a picture of the whole screen as NAME.png in the folder VYN_SCREENSHOT_DIR names, when
// it names one (to look at what a test showed); returns the file, or an empty text.
inline QString saveScreenshot(const QString& name) {
  const QString folder = qEnvironmentVariable("VYN_SCREENSHOT_DIR");
  QScreen* screen = QGuiApplication::primaryScreen();
  if (folder.isEmpty() || !screen) return {};
  QDir().mkpath(folder);
  // A picture for a person to look at (no test reads it): the window manager is given a moment to
  // draw what the test last changed.
  QTest::qWait(300);
  const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
  return screen->grabWindow(0).save(file) ? file : QString();
}

}  // namespace vyntest
