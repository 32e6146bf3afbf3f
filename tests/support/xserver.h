#pragma once
// Helpers of the tests that run on a real X server with a window manager that draws frames
// (vyn_add_test(... XSERVER)): the server and the window manager answer in their own time, so a
// test waits for the state it needs (processing events), bounded by a patience meant for a busy
// machine, never for a fixed time, and a wait that ends unmet says what did not happen.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <signal.h>

namespace vyntest {

// The most a test waits for the X server or the window manager to reach a state: on a machine
// busy with other work they answer late, so this only bounds a wait that would otherwise never end.
constexpr int kPatienceMs = 60000;

// True on the X server of the harness (the xcb platform); offscreen, windows have no frames.
inline bool onXServer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Processes events until done() holds or timeoutMs have passed; returns done().
template <typename Done>
bool waitFor(Done done, int timeoutMs = kPatienceMs) {
  return QTest::qWaitFor(done, timeoutMs);
}

inline std::string text(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}
inline std::string text(const std::optional<QRect>& r) { return r ? text(*r) : std::string("none"); }

// The decorations the window manager put around a shown window, as its platform window has them
// now. The widget keeps a copy of its own (QWidget::frameGeometry), brought up to date only when
// the window system reports a move or a resize, so it stays without them when the window manager
// frames a window without moving it.
inline QMargins decorations(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}
// The window's frame: the window with its decorations.
inline QRect frameOf(const QWidget& window) { return window.geometry().marginsAdded(decorations(window)); }
// True once the window manager has put its frame around the shown window.
inline bool framed(const QWidget& window) { return window.isVisible() && !decorations(window).isNull(); }

// The frame of a shown window as the X server and the window manager have it, asked of them apart
// from Qt (xwininfo and xprop): the window's place on the screen widened by the decorations the
// window manager says it drew (_NET_FRAME_EXTENTS), once the window manager has shown it (its
// WM_STATE Normal). The question is put when this is made and goes on while the test processes
// events; frame() waits for the answer (bounded) and is none while the window is not mapped, not
// yet framed or not yet shown by the window manager; seen() says what the answer held.
class FrameOnScreen {
public:
  explicit FrameOnScreen(const QWidget& window) {
    const QString id = QString::number(window.winId());
    info_.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    props_.start(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS"), QStringLiteral("WM_STATE")});
  }
  ~FrameOnScreen() {
    for (QProcess* p : {&info_, &props_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->kill();
      p->waitForFinished(kPatienceMs);
    }
  }
  FrameOnScreen(const FrameOnScreen&) = delete;
  FrameOnScreen& operator=(const FrameOnScreen&) = delete;

  std::optional<QRect> frame() {
    read();
    const auto number = [this](const char* label) {
      const QRegularExpressionMatch m =
          QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)")).match(info_text_);
      return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    };
    const auto x = number("Absolute upper-left X"), y = number("Absolute upper-left Y");
    const auto w = number("Width"), h = number("Height");
    const QRegularExpressionMatch e =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(props_text_);
    if (!info_text_.contains(QStringLiteral("IsViewable")) || !props_text_.contains(QStringLiteral("state: Normal")) ||
        !x || !y || !w || !h || !e.hasMatch())
      return std::nullopt;
    const int left = e.captured(1).toInt(), right = e.captured(2).toInt(), top = e.captured(3).toInt(),
              bottom = e.captured(4).toInt();
    if (left + right + top + bottom == 0) return std::nullopt;
    return QRect(*x - left, *y - top, *w + left + right, *h + top + bottom);
  }
  // What the X server answered: the window's map state, place and size, frame extents and state.
  std::string seen() {
    read();
    QStringList out;
    for (const char* label : {"Absolute upper-left X", "Absolute upper-left Y", "Width", "Height", "Map State"}) {
      const QRegularExpressionMatch m =
          QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s*(\\S+)")).match(info_text_);
      out << QStringLiteral("%1 %2").arg(QLatin1String(label), m.hasMatch() ? m.captured(1) : QStringLiteral("?"));
    }
    out << props_text_.simplified();
    return out.join(QStringLiteral("; ")).toStdString();
  }

private:
  void read() {
    if (read_) return;
    read_ = true;
    info_text_ = answer(info_);
    props_text_ = answer(props_);
  }
  static QString answer(QProcess& p) {
    // An answer that came while the test processed events has been waited for already.
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(kPatienceMs)) return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
  }
  QProcess info_;
  QProcess props_;
  bool read_ = false;
  QString info_text_;
  QString props_text_;
};

// Shows the window and waits until the window manager has framed it and Qt has its frame as the X
// server has it; says what did not happen when it never came to that.
inline testing::AssertionResult showFramed(QWidget& window) {
  window.show();
  const std::string name = (window.windowTitle().isEmpty() ? window.objectName() : window.windowTitle()).toStdString();
  if (!QTest::qWaitForWindowExposed(&window, kPatienceMs)) {
    return testing::AssertionFailure() << "the window manager did not show '" << name << "' within "
                                       << kPatienceMs / 1000 << " s (the X server has " << FrameOnScreen(window).seen()
                                       << ")";
  }
  std::optional<QRect> onScreen;
  const bool settled = waitFor([&] {
    if (!framed(window)) return false;
    onScreen = FrameOnScreen(window).frame();
    return onScreen == frameOf(window);
  });
  if (!settled) {
    return testing::AssertionFailure() << "'" << name << "' was not framed as the X server has it within "
                                       << kPatienceMs / 1000 << " s: Qt has its frame at " << text(frameOf(window))
                                       << ", the X server at " << text(onScreen) << " ("
                                       << FrameOnScreen(window).seen() << ")";
  }
  return testing::AssertionSuccess();
}

// Waits until the window manager has handled every request the X server had for it before this
// call: the title of a window it manages changes, and it names the window by the new title
// (_NET_WM_VISIBLE_NAME) only once it has come to that change. Then it holds the X server for
// nothing it was asked before.
inline testing::AssertionResult windowManagerCaughtUp(QWidget& managed) {
  static int calls = 0;
  const QString title = QStringLiteral("caught up %1").arg(++calls);
  managed.setWindowTitle(title);
  const QString id = QString::number(managed.winId());
  QString named;
  const bool caughtUp = waitFor([&] {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_VISIBLE_NAME")});
    if (!xprop.waitForFinished(kPatienceMs)) return false;
    named = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    return named.endsWith(QLatin1Char('"') + title + QLatin1Char('"'));
  });
  if (caughtUp) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the window manager did not come to the title '" << title.toStdString()
                                     << "' within " << kPatienceMs / 1000 << " s (it has " << named.toStdString()
                                     << ")";
}

// Holds the window manager of the harness up while it lives, as a machine too busy to let it
// answer would: it is stopped (VYN_WINDOW_MANAGER_PID names it), and goes on when resume() is
// called or this goes. Windows shown meanwhile are neither framed nor placed. took() says whether
// the kernel has it stopped; call windowManagerCaughtUp() first, so that it is not stopped while it
// holds the X server to itself. Should it be, nothing would answer the test, so it goes on by itself
// after mostMs, and resume() fails.
class WindowManagerHeld {
public:
  explicit WindowManagerHeld(int mostMs = kPatienceMs) : pid_(qEnvironmentVariableIntValue("VYN_WINDOW_MANAGER_PID")) {
    if (pid_ <= 0) {
      problem_ = "VYN_WINDOW_MANAGER_PID names no process: run under cmake/run-under-xserver.sh (CTest does)";
      return;
    }
    // The number is the window manager's only while it runs.
    if (name() != "openbox") {
      problem_ = "process " + std::to_string(pid_) + " is not the window manager (it is '" + name() + "')";
      return;
    }
    if (::kill(pid_, SIGSTOP) != 0) {
      problem_ = "the window manager (process " + std::to_string(pid_) + ") could not be stopped: " +
                 std::string(std::strerror(errno));
      return;
    }
    latest_ = std::thread([this, mostMs] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!resumed_.wait_for(lock, std::chrono::milliseconds(mostMs), [this] { return done_; })) wentOnByItself_ = true;
      ::kill(pid_, SIGCONT);
    });
    if (!waitFor([this] { return state() == "T"; }))
      problem_ = "the window manager (process " + std::to_string(pid_) + ") was not seen stopped within " +
                 std::to_string(kPatienceMs / 1000) + " s (its state: " + state() + ")";
  }
  ~WindowManagerHeld() { resume(); }
  WindowManagerHeld(const WindowManagerHeld&) = delete;
  WindowManagerHeld& operator=(const WindowManagerHeld&) = delete;

  testing::AssertionResult took() const {
    if (problem_.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << problem_;
  }
  // Lets the window manager go on, and waits until the kernel has it running; fails when it had gone
  // on before (by the bound, or let go by something else) or was never held.
  testing::AssertionResult resume() {
    if (!latest_.joinable()) return took();
    const std::string before = state();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    resumed_.notify_all();
    latest_.join();
    if (!problem_.empty()) return took();
    if (wentOnByItself_)
      return testing::AssertionFailure() << "the window manager had to go on by itself after " << kPatienceMs / 1000
                                         << " s: nothing answered the test while it was stopped (it held the X server)";
    if (before != "T")
      return testing::AssertionFailure() << "the window manager went on while it was held (its state: " << before << ")";
    if (!waitFor([this] { return state() != "T"; }))
      return testing::AssertionFailure() << "the window manager was not seen going on again within "
                                         << kPatienceMs / 1000 << " s";
    return testing::AssertionSuccess();
  }

private:
  QByteArray procFile(const char* file) const {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid_).arg(QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  std::string name() const { return procFile("comm").trimmed().toStdString(); }
  // The window manager's state as the kernel has it (T: stopped, S: waiting for something to do),
  // "ended" when there is no such process.
  std::string state() const {
    const QByteArray line = procFile("stat");
    // The state follows the name, which is in parentheses and may hold anything.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return "ended";
    return std::string(1, line[close + 2]);
  }

  pid_t pid_;
  std::string problem_;
  std::thread latest_;
  std::mutex mutex_;
  std::condition_variable resumed_;
  bool done_ = false;
  bool wentOnByItself_ = false;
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
