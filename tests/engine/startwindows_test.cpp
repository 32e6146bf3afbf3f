// The start windows offscreen: the modal count-down returns once its seconds have passed on the
// program's clock; the lights take Esc and the right mouse button; the main window's start button
// follows them.
#include "support/programwindows.h"
#include "engine/finishrules.h"
#include "engine/ui/frmvyntimer.h"
#include "engine/ui/startwindows.h"
#include "enginefixture.h"
#include "recordingprotocol.h"
#include "settings/formplacement.h"
#include "settings/ui/formsettings.h"
#include "setup/rotation.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using namespace vyn;
using vyntest::button;
using vyntest::control;
using namespace vyn::modFormSettings;

namespace {

class StartWindowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    modFiles::FileMkDir();
    window = std::make_unique<frmVynTimer>();
    results = vyntest::wireProgram(*window);
    ASSERT_TRUE(window->Form_Load());
    window->show();
    auto recording = std::make_unique<vyntest::RecordingProtocol>();
    protocol = recording.get();
    Protocol = std::move(recording);
  }
  void TearDown() override {
    results.reset();
    window.reset();
    vyntest::clearEngine();
  }
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  std::unique_ptr<frmVynTimer> window;
  std::unique_ptr<ResultWindows> results;
  vyntest::RecordingProtocol* protocol = nullptr;
};

TEST_F(StartWindowsTest, ModalCountdownReturnsAfterItsSecondsAndSkipEndsItAtOnce) {
  appSettings().options.StartDelayIndex = 3;
  frmVynCountdown& countdown = window->startSequenceWindows().frmVynCountdown_;
  const int64_t before = seams.clock.monotonicMs();
  countdown.ShowModal();
  EXPECT_EQ(seams.clock.monotonicMs() - before, 5000) << "3, 2, 1, 0, then closed";
  EXPECT_FALSE(countdown.isVisible());
  EXPECT_FALSE(button(*window, "cmdStart")->isEnabled()) << "the start method enables it";

  // The close box skips the delay.
  countdown.model.Load();
  countdown.show();
  countdown.close();
  EXPECT_FALSE(countdown.model.running());
  EXPECT_TRUE(button(*window, "cmdStart")->isEnabled());
}

TEST_F(StartWindowsTest, LightsTakeEscAndTheRightButtonAndDisableTheStartButton) {
  LightsWindow& lights = window->startSequenceWindows().frmVynFormula1;
  lights.ShowLights();
  EXPECT_TRUE(lights.isVisible());
  EXPECT_FALSE(button(*window, "cmdStart")->isEnabled());
  QTest::keyClick(&lights, Qt::Key_Escape);
  EXPECT_FALSE(lights.isVisible());
  EXPECT_TRUE(button(*window, "cmdStart")->isEnabled());
  EXPECT_EQ(button(*window, "cmdStart")->text(), "Start");

  LightsWindow& drag = window->startSequenceWindows().frmVynDragRacing;
  seams.clock.setMs(0);
  drag.ShowLights();
  QTest::mouseClick(&drag, Qt::RightButton);
  seams.clock.setMs(500);
  drag.model.timer.poll();
  EXPECT_TRUE(race::Timer1().isEnabled()) << "green at the next event";
  EXPECT_EQ(protocol->calls.count("start"), 1);
  seams.clock.setMs(1000);
  drag.model.timer.poll();
  EXPECT_FALSE(drag.isVisible());
  EXPECT_EQ(button(*window, "cmdStart")->text(), "Pause");
  EXPECT_TRUE(button(*window, "cmdStart")->isEnabled());
}

// A placement whose twips are whole pixels on the test screen, each side at least 200 twips in.
FormPlacement placementPx(const QWidget* w, int top, int left, int width, int height) {
  const double t = TwipsPerPixel(w);
  return {ToStored(top * t), ToStored(left * t), ToStored(width * t), ToStored(height * t)};
}

FormPlacement stored(const QString& name) {
  FormPlacement p;
  EXPECT_TRUE(ReadPlacement(name, &p)) << name.toStdString();
  return p;
}

// Each count-down window opens where it was last left and stores its place when it goes.
TEST_F(StartWindowsTest, CountDownWindowsOpenWhereTheyWereLeft) {
  frmVynCountdown& countdown = window->startSequenceWindows().frmVynCountdown_;
  const QSize least = countdown.minimumSize();
  const FormPlacement there = placementPx(&countdown, 50, 150, least.width() + 20, least.height() + 20);
  WritePlacement("frmVynCountdown", there);
  countdown.ShowModal();
  ASSERT_FALSE(countdown.isVisible());
  EXPECT_EQ(countdown.pos(), QPoint(150, 50)) << "loaded at the show";
  EXPECT_EQ(stored("frmVynCountdown"), there);
  // Moved by the operator, then skipped: the new place is stored.
  countdown.model.Load();
  countdown.show();
  countdown.move(170, 60);
  countdown.cmdSkip->click();
  ASSERT_FALSE(countdown.isVisible());
  EXPECT_EQ(stored("frmVynCountdown"), placementPx(&countdown, 60, 170, least.width() + 20, least.height() + 20));

  // The rotation count-down: shown by the heat delay with the on-deck label, stored when hidden.
  modRotation::NumRacers = 6;
  modRotation::NumHeats = 6;
  modRotation::CurHeat = 1;
  modRotation::LaneSequence = QStringLiteral("1234");
  g.RaceFormat.Sequence[0] = QStringLiteral("1234");
  g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
  modRotation::Racers(5).Name = QStringLiteral("Eve");
  modRotation::RacerByLaneHeat(1, 2) = 5;
  frmRotationCountDown& rotation = window->startSequenceWindows().frmRotationCountDown_;
  WritePlacement("frmRotationCountDown", placementPx(&rotation, 60, 70, 300, 200));
  raceScreen.delay.frmRotationCountDownVisible = true;
  window->ShowRaceScreen();
  ASSERT_TRUE(rotation.isVisible());
  EXPECT_EQ(rotation.pos(), QPoint(70, 60));
  EXPECT_EQ(control(*window, "lblOnDeck")->text(), " On Deck: Eve") << "in the same redraw";
  EXPECT_TRUE(control(*window, "lblOnDeck")->isVisible());
  rotation.move(90, 80);
  raceScreen.delay.frmRotationCountDownVisible = false;
  window->ShowRaceScreen();
  ASSERT_FALSE(rotation.isVisible());
  const FormPlacement left = stored("frmRotationCountDown");
  EXPECT_EQ(left.Top, placementPx(&rotation, 80, 90, 0, 0).Top);
  EXPECT_EQ(left.Left, placementPx(&rotation, 80, 90, 0, 0).Left);
}

}  // namespace
