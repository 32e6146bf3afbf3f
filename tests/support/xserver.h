#pragma once
// Helpers of the tests that run on a real X server with a window manager that draws frames
// (vyn_add_test(... XSERVER)): the server and the window manager answer in their own time, so a
// test waits for what it needs (bounded, processing events), never for a fixed time.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <signal.h>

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

// The frame of a shown window as the X server and the window manager have it, asked of them apart
// from Qt (xwininfo and xprop): the window's place on the screen widened by the decorations the
// window manager says it drew (_NET_FRAME_EXTENTS). The question is put when this is made and
// goes on while the test processes events; frame() waits for the answer (bounded) and is none
// while the window was not mapped or not yet framed.
class FrameOnScreen {
public:
  explicit FrameOnScreen(const QWidget& window) {
    const QString id = QString::number(window.winId());
    info_.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    extents_.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
  }
  ~FrameOnScreen() {
    for (QProcess* p : {&info_, &extents_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->kill();
      p->waitForFinished(1000);
    }
  }
  std::optional<QRect> frame() {
    const QString info = answer(info_);
    const QString extents = answer(extents_);
    const auto number = [&info](const char* label) {
      const QRegularExpressionMatch m = QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)")).match(info);
      return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    };
    const auto x = number("Absolute upper-left X"), y = number("Absolute upper-left Y");
    const auto w = number("Width"), h = number("Height");
    const QRegularExpressionMatch e =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!info.contains(QStringLiteral("IsViewable")) || !x || !y || !w || !h || !e.hasMatch()) return std::nullopt;
    const int left = e.captured(1).toInt(), right = e.captured(2).toInt(), top = e.captured(3).toInt(),
              bottom = e.captured(4).toInt();
    if (left + right + top + bottom == 0) return std::nullopt;
    return QRect(*x - left, *y - top, *w + left + right, *h + top + bottom);
  }

private:
  static QString answer(QProcess& p) {
    // An answer that came while the test processed events has been waited for already.
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(5000)) return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
  }
  QProcess info_;
  QProcess extents_;
};

// Holds the window manager of the harness up while it lives, as a machine too busy to let it answer
// would: it is stopped, and goes on when resume() is called or this goes, and at the latest after
// mostMs (it may have been stopped while it held the X server to itself, and then the test waits
// on the server until it goes on). Windows shown meanwhile are neither framed nor placed.
// valid() is false outside the harness.
class WindowManagerHeld {
public:
  explicit WindowManagerHeld(int mostMs) : pid_(qEnvironmentVariableIntValue("VYN_WINDOW_MANAGER_PID")) {
    if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0) {
      pid_ = 0;
      return;
    }
    latest_ = std::thread([this, mostMs] {
      std::unique_lock<std::mutex> lock(mutex_);
      resumed_.wait_for(lock, std::chrono::milliseconds(mostMs), [this] { return done_; });
      ::kill(pid_, SIGCONT);
    });
  }
  ~WindowManagerHeld() { resume(); }
  WindowManagerHeld(const WindowManagerHeld&) = delete;
  WindowManagerHeld& operator=(const WindowManagerHeld&) = delete;
  bool valid() const { return pid_ > 0; }
  void resume() {
    if (!latest_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    resumed_.notify_all();
    latest_.join();
  }

private:
  pid_t pid_;
  std::thread latest_;
  std::mutex mutex_;
  std::condition_variable resumed_;
  bool done_ = false;
};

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
