// Window placement with a window manager that frames the windows: a window opened and closed
// without being touched opens again at exactly the same place and size, round after round, and its
// file keeps the same bytes. Runs on a real X server with openbox.
#include "engine/mainwindowfixture.h"
#include "engine/ui/startwindows.h"
#include "results/ui/resultwindows.h"
#include "settings/ui/formsettings.h"
#include "settings/ui/settingsmenu.h"
#include "setup/ui/frmnextheat.h"
#include "support/xserver.h"

#include <functional>
#include <memory>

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
        const QRect frame = window->frameGeometry();
        return w.keepsSize ? frame.topLeft() == w.frame.topLeft() : frame == w.frame;
      };
      EXPECT_TRUE(waitFor(inPlace)) << "opened with its frame at " << window->frameGeometry().x() << ","
                                    << window->frameGeometry().y() << " " << window->frameGeometry().width() << "x"
                                    << window->frameGeometry().height();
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
  roundTrips({"frmVynTimer", QRect(150, 120, 930, 762), false,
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
              }});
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
