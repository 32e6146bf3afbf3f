// The start windows offscreen: the modal count-down returns once its seconds have passed on the
// program's clock; the lights take Esc and the right mouse button; the main window's start button
// follows them.
#include "engine/finishrules.h"
#include "engine/ui/frmvyntimer.h"
#include "engine/ui/startwindows.h"
#include "enginefixture.h"
#include "recordingprotocol.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using namespace vyn;

namespace {

class StartWindowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    flagDisplay = {};
    modFiles::FileMkDir();
    window = std::make_unique<frmVynTimer>();
    ASSERT_TRUE(window->Form_Load());
    window->show();
    auto recording = std::make_unique<vyntest::RecordingProtocol>();
    protocol = recording.get();
    Protocol = std::move(recording);
  }
  void TearDown() override {
    window.reset();
    Protocol.reset();
    vyntest::clearEngine();
    flagDisplay = {};
  }
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  std::unique_ptr<frmVynTimer> window;
  vyntest::RecordingProtocol* protocol = nullptr;
};

TEST_F(StartWindowsTest, ModalCountdownReturnsAfterItsSecondsAndSkipEndsItAtOnce) {
  appSettings().options.StartDelayIndex = 3;
  frmVynCountdown& countdown = window->startWindows->frmVynCountdown_;
  const int64_t before = seams.clock.monotonicMs();
  countdown.ShowModal();
  EXPECT_EQ(seams.clock.monotonicMs() - before, 5000) << "3, 2, 1, 0, then closed";
  EXPECT_FALSE(countdown.isVisible());
  EXPECT_FALSE(window->cmdStart->isEnabled()) << "the start method enables it";

  // The close box skips the delay.
  countdown.model.Load();
  countdown.show();
  countdown.close();
  EXPECT_FALSE(countdown.model.running());
  EXPECT_TRUE(window->cmdStart->isEnabled());
}

TEST_F(StartWindowsTest, LightsTakeEscAndTheRightButtonAndDisableTheStartButton) {
  LightsWindow& lights = window->startWindows->frmVynFormula1;
  lights.ShowLights();
  EXPECT_TRUE(lights.isVisible());
  EXPECT_FALSE(window->cmdStart->isEnabled());
  QTest::keyClick(&lights, Qt::Key_Escape);
  EXPECT_FALSE(lights.isVisible());
  EXPECT_TRUE(window->cmdStart->isEnabled());
  EXPECT_EQ(window->cmdStart->text(), "Start");

  LightsWindow& drag = window->startWindows->frmVynDragRacing;
  seams.clock.setMs(0);
  drag.ShowLights();
  QTest::mouseClick(&drag, Qt::RightButton);
  seams.clock.setMs(500);
  drag.model.timer.poll();
  EXPECT_TRUE(window->Timer1.isEnabled()) << "green at the next event";
  EXPECT_EQ(protocol->calls.count("start"), 1);
  seams.clock.setMs(1000);
  drag.model.timer.poll();
  EXPECT_FALSE(drag.isVisible());
  EXPECT_EQ(window->cmdStart->text(), "Pause");
  EXPECT_TRUE(window->cmdStart->isEnabled());
}

}  // namespace
