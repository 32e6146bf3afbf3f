// Window placement with a window manager that frames the windows: a window opened and closed
// without being touched opens again at exactly the same place and size, round after round, and its
// file keeps the same bytes. Runs on a real X server with openbox.
#include "engine/mainwindowfixture.h"
#include "engine/ui/startwindows.h"
#include "results/ui/resultwindows.h"
#include "settings/ui/formsettings.h"
#include "settings/ui/settingsmenu.h"
#include "setup/ui/frmnextheat.h"
#include "common/textfile.h"
#include "support/xserver.h"

#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace vyn;
using namespace vyn::modFormSettings;
using namespace vyntest;

namespace {

// Pixels as stored (15 twips a pixel at 96 dpi).
FormPlacement stored(const QRect& frame) {
  return {int16_t(frame.top() * 15), int16_t(frame.left() * 15), int16_t(frame.width() * 15),
          int16_t(frame.height() * 15)};
}

QString text(const FormPlacement& p) {
  return QStringLiteral("top %1 left %2 width %3 height %4 (px)").arg(p.Top / 15).arg(p.Left / 15).arg(p.Width / 15).arg(p.Height / 15);
}

class PlacementOnXServer : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(onXServer()) << "run under cmake/run-under-xserver.sh (CTest does)";
    SetFormSettingsFolder(SettingsFolder);
  }
  void TearDown() override {
    SetFormSettingsFolder("");
    EngineTest::TearDown();
  }

  struct Window {
    const char* name;
    QRect frame;      // where its file puts it, frame included
    bool keepsSize;   // takes only its position from the file (its size is its own)
    std::function<QWidget*()> open;
    std::function<void(QWidget*)> close;
  };

  // The main window, made anew at each opening as at each start of the program.
  static Window mainWindow(std::unique_ptr<frmVynTimer>& main) {
    return {"frmVynTimer", QRect(150, 120, 930, 762), false,
            [&main]() -> QWidget* {
              writeInstallationLanes(8);
              main = std::make_unique<frmVynTimer>();
              if (!main->Form_Load()) return nullptr;
              main->show();
              main->Form_Show();
              return main.get();
            },
            [&main](QWidget*) {
              // File > Exit keeps the placement, then the window goes.
              main->mnuExit_Click();
              main.reset();
            }};
  }

  // Opens the window rounds times without touching it; each time it must come up framed where
  // its file puts it, and closing it must leave the file as it was.
  void roundTrips(const Window& w, int rounds = 3) {
    SCOPED_TRACE(w.name);
    WritePlacement(w.name, stored(w.frame));
    FormPlacement before;
    ASSERT_TRUE(ReadPlacement(w.name, &before));
    for (int round = 1; round <= rounds; ++round) {
      SCOPED_TRACE(QStringLiteral("round %1").arg(round).toStdString());
      QWidget* window = w.open();
      ASSERT_NE(window, nullptr);
      const auto inPlace = [&] {
        if (!framed(*window)) return false;
        const QRect frame = frameOf(*window);
        return w.keepsSize ? frame.topLeft() == w.frame.topLeft() : frame == w.frame;
      };
      EXPECT_TRUE(waitFor(inPlace)) << "opened with its frame at " << vyntest::text(frameOf(*window));
      if (round == 1) saveScreenshot(QStringLiteral("placement-%1").arg(QLatin1String(w.name)));
      w.close(window);
      FormPlacement after;
      ASSERT_TRUE(ReadPlacement(w.name, &after));
      // A window keeping its own size stores its own frame size the first time.
      if (w.keepsSize && round == 1) {
        EXPECT_EQ(after.Top, before.Top);
        EXPECT_EQ(after.Left, before.Left);
        before = after;
        continue;
      }
      EXPECT_EQ(after, before) << "stored " << text(after).toStdString() << ", was " << text(before).toStdString();
      before = after;
    }
  }
};

}  // namespace

TEST_F(PlacementOnXServer, TheMainWindowOpensAgainWhereItWasLeft) {
  std::unique_ptr<frmVynTimer> main;
  roundTrips(mainWindow(main));
}

TEST_F(PlacementOnXServer, EachResultWindowOpensAgainWhereItWasLeft) {
  // Made anew each round, as at each start of the program.
  std::unique_ptr<ResultWindows> windows;
  using Pick = std::function<ResultWindow*(ResultWindows&)>;
  const auto result = [&windows](const char* name, QRect frame, Pick window) {
    return Window{name, frame, false,
                  [&windows, window]() -> QWidget* {
                    windows = std::make_unique<ResultWindows>(nullptr);
                    ResultWindow* w = window(*windows);
                    w->Load();
                    w->show();
                    return w;
                  },
                  [&windows](QWidget* w) {
                    w->close();
                    windows.reset();
                  }};
  };
  roundTrips(result("frmVynSummary", QRect(60, 80, 900, 420), [](ResultWindows& w) -> ResultWindow* { return w.summary(); }));
  roundTrips(result("frmVynResults", QRect(300, 200, 700, 400), [](ResultWindows& w) -> ResultWindow* { return w.results(); }));
  roundTrips(result("FrmViewlaps2", QRect(1300, 90, 400, 500), [](ResultWindows& w) -> ResultWindow* { return w.liveLaps(); }));
  roundTrips(result("frmVynViewLaps", QRect(240, 160, 640, 480), [](ResultWindows& w) -> ResultWindow* { return w.laps(); }));
  roundTrips(result("frmBestLaps", QRect(420, 300, 500, 500), [](ResultWindows& w) -> ResultWindow* { return w.bestLaps(); }));
  roundTrips(result("frmQualify", QRect(520, 260, 500, 450), [](ResultWindows& w) -> ResultWindow* { return w.qualify(); }));
}

TEST_F(PlacementOnXServer, TheCountDownsAndTheRotationTableOpenAgainWhereTheyWereLeft) {
  QWidget owner;
  std::unique_ptr<StartWindows> start;
  const auto fresh = [&start, &owner] { start = std::make_unique<StartWindows>(&owner); };
  // The count-down before a start, as its modal show loads and its hiding keeps its placement.
  roundTrips({"frmVynCountdown", QRect(700, 150, 520, 560), false,
              [&]() -> QWidget* {
                fresh();
                LoadPlacementQuietly(&start->frmVynCountdown_);
                start->frmVynCountdown_.show();
                return &start->frmVynCountdown_;
              },
              [](QWidget* w) { w->hide(); }});
  // The count-down between heats keeps its own size.
  roundTrips({"frmRotationCountDown", QRect(820, 330, 0, 0), true,
              [&]() -> QWidget* {
                fresh();
                start->frmRotationCountDown_.Form_Load();
                start->frmRotationCountDown_.show();
                return &start->frmRotationCountDown_;
              },
              [](QWidget* w) { w->hide(); }});
  start.reset();
  // The rotation table takes its size from its table; it is made anew at each opening.
  roundTrips({"frmNextHeat", QRect(380, 210, 0, 0), true, []() -> QWidget* { return ShowNextHeat(nullptr); },
              [](QWidget* w) { w->close(); }});
}

// A window kept made from one showing to the next, shown once while the window manager is held up
// and framed late, then shown again at once: it opens where its file puts it, not a title bar
// higher and a border further left (the widget's own copy of its decorations can be left at none
// by the late framing). Six rounds, as the late framing does not leave that copy so every time.
TEST_F(PlacementOnXServer, AWindowFramedLateOpensInItsPlaceTheNextTime) {
  QWidget owner;
  owner.setGeometry(1500, 700, 300, 200);
  ASSERT_TRUE(showFramed(owner));
  StartWindows start(&owner);
  QWidget* window = &start.frmVynCountdown_;
  const QRect place(700, 150, 520, 560);
  WritePlacement("frmVynCountdown", stored(place));
  // Each showing waits until the window manager has let the window of the showing before go: a
  // window mapped again before that is never shown.
  const auto showAt = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(windowManagerCaughtUp(owner));
    LoadPlacementQuietly(window);
    window->show();
    EXPECT_TRUE(waitFor([&] { return framed(*window) && frameOf(*window) == place; }))
        << "framed at " << vyntest::text(frameOf(*window));
    std::optional<QRect> onScreen;
    EXPECT_TRUE(waitFor([&] { return (onScreen = FrameOnScreen(*window).frame()) == place; }))
        << "the X server has it at " << vyntest::text(onScreen) << " (" << FrameOnScreen(*window).seen() << ")";
    window->hide();
  };
  showAt("the first time");
  for (int round = 1; round <= 6 && !HasFailure(); ++round) {
    SCOPED_TRACE(QStringLiteral("round %1").arg(round).toStdString());
    ASSERT_TRUE(windowManagerCaughtUp(owner));
    {
      WindowManagerHeld held;
      ASSERT_TRUE(held.took());
      LoadPlacementQuietly(window);
      window->show();
      QCoreApplication::processEvents();
      ASSERT_TRUE(held.resume());
    }
    EXPECT_TRUE(waitFor([&] { return framed(*window) && frameOf(*window) == place; }))
        << "framed late at " << vyntest::text(frameOf(*window));
    window->hide();
    showAt("the showing after the late one");
  }
}

// A window the operator moved and made larger is kept as the window manager placed it, and opens
// there again.
TEST_F(PlacementOnXServer, AWindowMovedAndResizedIsKeptWhereItWasLeft) {
  WritePlacement("frmVynSummary", stored(QRect(60, 80, 900, 420)));
  ResultWindows windows(nullptr);
  windows.mnuSummary_Click();
  frmVynSummary* summary = windows.summary();
  ASSERT_TRUE(waitFor([&] { return FrameOnScreen(*summary).frame() == QRect(60, 80, 900, 420); }));
  summary->move(97, 103);
  summary->resize(summary->size() + QSize(50, 30));
  const QRect moved(97, 103, 950, 450);
  std::optional<QRect> frame;
  EXPECT_TRUE(waitFor([&] { return (frame = FrameOnScreen(*summary).frame()) == moved; }))
      << (frame ? frame->x() : -1) << "," << (frame ? frame->y() : -1) << " " << (frame ? frame->width() : -1) << "x"
      << (frame ? frame->height() : -1);
  summary->close();
  FormPlacement now;
  ASSERT_TRUE(ReadPlacement("frmVynSummary", &now));
  EXPECT_EQ(now, stored(moved)) << text(now).toStdString();
  windows.mnuSummary_Click();
  EXPECT_TRUE(waitFor([&] { return FrameOnScreen(*summary).frame() == moved; }));
  summary->close();
}

namespace {

// Every window that keeps its place opened together and closed again, ten rounds over, the window
// manager at each timing it may have: it frames the windows as they open; it is held up while they
// open and frames them late, before they close; or it is held up until they have closed and never
// frames them. Whatever it did, each file keeps the same bytes, and after them each window opens
// where its file puts it, as the X server has it. The windows live as in the program: the result
// windows and the count-downs stay made from round to round (a window's second showing is not its
// first), the main window and the rotation table are made anew each time.
class PlacementAtEachTiming : public PlacementOnXServer {
protected:
  enum class Manager { AtOnce, Late, HeldUp };
  static const char* said(Manager m) {
    return m == Manager::AtOnce ? "frames them at once" : m == Manager::Late ? "frames them late" : "is held up";
  }
  // Where the file puts the window's frame; a window that keeps its own size has none before its first
  // closing, and only the corner counts then.
  static bool atFilesPlace(const QRect& frame, const FormPlacement& file) {
    const QRect wanted(file.Left / 15, file.Top / 15, file.Width / 15, file.Height / 15);
    return wanted.size().isEmpty() ? frame.topLeft() == wanted.topLeft() : frame == wanted;
  }
};

}  // namespace

TEST_F(PlacementAtEachTiming, EveryWindowKeepsTheSameBytesWhenTheWindowManagerFramesItAtOnceLateOrNever) {
  QWidget owner;
  owner.setGeometry(1500, 700, 300, 200);
  ASSERT_TRUE(showFramed(owner));
  ResultWindows windows(&owner);
  StartWindows start(&owner);
  std::unique_ptr<frmVynTimer> main;
  // The result windows close as with their close box: the window system asks them to.
  const auto closeBox = [](QWidget* w) { w->windowHandle()->close(); };
  const auto result = [&](const char* name, QRect frame, std::function<QWidget*()> open) {
    return Window{name, frame, false, std::move(open), closeBox};
  };
  const std::vector<Window> every = {
      mainWindow(main),
      result("frmVynSummary", QRect(60, 80, 900, 420), [&windows]() -> QWidget* {
        windows.mnuSummary_Click();
        return windows.summary();
      }),
      result("frmVynResults", QRect(300, 200, 700, 400), [&windows]() -> QWidget* {
        windows.mnuRaceResults_Click();
        return windows.results();
      }),
      result("FrmViewlaps2", QRect(1300, 90, 400, 500), [&windows]() -> QWidget* {
        windows.mnuLapTimes_Click();
        return windows.liveLaps();
      }),
      result("frmVynViewLaps", QRect(240, 160, 640, 480), [&windows]() -> QWidget* {
        windows.laps()->show();
        return windows.laps();
      }),
      result("frmBestLaps", QRect(420, 300, 500, 500), [&windows]() -> QWidget* {
        windows.mnuBestLaps2_Click();
        return windows.bestLaps();
      }),
      result("frmQualify", QRect(520, 260, 500, 450), [&windows]() -> QWidget* {
        windows.mnuQualifyResults_Click();
        return windows.qualify();
      }),
      {"frmVynCountdown", QRect(700, 150, 520, 560), false,
       [&start]() -> QWidget* {
         LoadPlacementQuietly(&start.frmVynCountdown_);
         start.frmVynCountdown_.show();
         return &start.frmVynCountdown_;
       },
       [](QWidget* w) { w->hide(); }},
      {"frmRotationCountDown", QRect(820, 330, 0, 0), true,
       [&start]() -> QWidget* {
         start.frmRotationCountDown_.Form_Load();
         start.frmRotationCountDown_.show();
         return &start.frmRotationCountDown_;
       },
       [](QWidget* w) { w->hide(); }},
      {"frmNextHeat", QRect(380, 210, 0, 0), true, []() -> QWidget* { return ShowNextHeat(nullptr); }, closeBox},
  };
  std::vector<QByteArray> bytes;
  for (const Window& w : every) {
    WritePlacement(w.name, stored(w.frame));
    bytes.push_back(readFileBytes(PlacementFile(w.name)));
  }
  std::vector<QWidget*> shown(every.size(), nullptr);
  std::vector<FormPlacement> files(every.size());
  for (int round = 1; round <= 10; ++round) {
    // At once in rounds 1, 4, 7 and 10, held up in 2, 5 and 8, late in 3, 6 and 9.
    const Manager manager = round % 3 == 1 ? Manager::AtOnce : round % 3 == 2 ? Manager::HeldUp : Manager::Late;
    SCOPED_TRACE(QStringLiteral("round %1, the window manager %2").arg(round).arg(QLatin1String(said(manager))).toStdString());
    // Done with the windows of the round before: it is not stopped while it holds the X server.
    ASSERT_TRUE(windowManagerCaughtUp(owner));
    std::optional<WindowManagerHeld> held;
    if (manager != Manager::AtOnce) {
      held.emplace();
      ASSERT_TRUE(held->took());
    }
    for (size_t i = 0; i < every.size(); ++i) {
      ASSERT_TRUE(ReadPlacement(every[i].name, &files[i])) << every[i].name;
      shown[i] = every[i].open();
      ASSERT_NE(shown[i], nullptr) << every[i].name;
    }
    if (manager == Manager::Late) {
      ASSERT_TRUE(held->resume());
    }
    if (manager != Manager::HeldUp) {
      for (size_t i = 0; i < every.size(); ++i) {
        QWidget* window = shown[i];
        EXPECT_TRUE(waitFor([&] { return framed(*window) && atFilesPlace(frameOf(*window), files[i]); }))
            << every[i].name << " framed at " << vyntest::text(frameOf(*window)) << ", stored " << text(files[i]).toStdString();
      }
    }
    for (size_t i = 0; i < every.size(); ++i) {
      const Window& w = every[i];
      SCOPED_TRACE(w.name);
      w.close(shown[i]);
      const QByteArray after = readFileBytes(PlacementFile(w.name));
      // A window keeping its own size stores its own frame size the first time.
      if (w.keepsSize && round == 1) {
        EXPECT_EQ(after.left(4), bytes[i].left(4));
        bytes[i] = after;
        continue;
      }
      FormPlacement now;
      ASSERT_TRUE(ReadPlacement(w.name, &now));
      EXPECT_EQ(after, bytes[i]) << "stored " << text(now).toStdString() << ", was " << text(files[i]).toStdString();
      bytes[i] = after;
    }
    if (manager == Manager::HeldUp) {
      ASSERT_TRUE(held->resume());
    }
    // A window out of place now is out of place in every round after: the first round tells.
    ASSERT_FALSE(HasFailure());
  }
  // Once more, each window where its file puts it as the X server has it, asked apart from Qt (no
  // earlier: other programs asking the X server change when the test sees what).
  ASSERT_TRUE(windowManagerCaughtUp(owner));
  for (size_t i = 0; i < every.size(); ++i) shown[i] = every[i].open();
  for (size_t i = 0; i < every.size(); ++i) {
    const Window& w = every[i];
    SCOPED_TRACE(w.name);
    ASSERT_NE(shown[i], nullptr);
    FormPlacement file;
    ASSERT_TRUE(ReadPlacement(w.name, &file));
    const QRect wanted(file.Left / 15, file.Top / 15, file.Width / 15, file.Height / 15);
    std::optional<QRect> frame;
    std::string seen;
    EXPECT_TRUE(waitFor([&] {
      FrameOnScreen onScreen(*shown[i]);
      frame = onScreen.frame();
      seen = onScreen.seen();
      return frame && *frame == wanted;
    })) << "on the screen at " << vyntest::text(frame) << ", stored " << text(file).toStdString() << " (" << seen << ")";
  }
  for (size_t i = 0; i < every.size(); ++i) every[i].close(shown[i]);
}
