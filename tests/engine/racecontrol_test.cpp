#include "engine/racecontrol.h"

#include "engine/racetimer.h"
#include "enginefixture.h"

#include <QFileInfo>

using namespace vyn;
using vyntest::EngineTest;

namespace {

class RaceControl : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    race::Timer1 = &timer;
    g.DemoMode = 1;
  }
  void TearDown() override {
    race::Timer1 = nullptr;
    EngineTest::TearDown();
  }
  QStringList sounds() const {
    QStringList out;
    for (const auto& p : seams.sounds.plays) out << QFileInfo(p.file).fileName();
    return out;
  }
  RaceTimer timer;
};

}  // namespace

TEST_F(RaceControl, StartPauseContinueInDemoMode) {
  appSettings().options.FirstLapIndex = 1;  // races begin with lap 1
  g.LapCountByLane[1] = 7;
  race::cmdStart_Click();
  EXPECT_EQ(raceScreen.cmdStartCaption, "Pause");
  EXPECT_TRUE(timer.isEnabled());
  EXPECT_EQ(g.FirstLapMinus1, 0);
  EXPECT_EQ(g.LapCountByLane[1], 0);
  EXPECT_EQ(sounds(), QStringList{"Go.wav"});

  ModSound::RaceSoundOn[8] = -1;
  g.CoastTimeMs = 1500;
  g.CoastUncountedMs = 500;
  g.RaceStartMs = 0;
  race::cmdStart_Click();
  EXPECT_EQ(raceScreen.cmdStartCaption, "Continue");
  EXPECT_FALSE(timer.isEnabled());
  EXPECT_TRUE(raceScreen.lblRaceOverVisible);
  EXPECT_TRUE(raceScreen.cmdAbortEnabled);
  EXPECT_TRUE(raceScreen.cmdStartEnabled);
  EXPECT_EQ(g.TrackCallActive, -1);
  EXPECT_EQ(seams.clock.waits(), QVector<int32_t>{1500});
  EXPECT_EQ(g.RaceStartMs, 500);
  EXPECT_EQ(sounds().last(), "Yellow Flag.wav");

  race::cmdStart_Click();
  EXPECT_EQ(raceScreen.cmdStartCaption, "Pause");
  EXPECT_TRUE(timer.isEnabled());
  EXPECT_EQ(g.TrackCallActive, 0);
  EXPECT_FALSE(raceScreen.cmdAbortEnabled);
  EXPECT_EQ(g.LapCountByLane[1], 0);  // continuing keeps the race

  // Other captions do nothing.
  raceScreen.cmdStartCaption = "Auto Delay";
  race::cmdStart_Click();
  EXPECT_EQ(raceScreen.cmdStartCaption, "Auto Delay");
}

TEST_F(RaceControl, AbortAsksWhileRunningAndNotWhileCoasting) {
  race::cmdStart_Click();
  race::CountLap(1, 1000);
  seams.prompts.answerMessage(MsgResult::No);
  race::cmdAbort_Click();
  EXPECT_EQ(raceScreen.cmdStartCaption, "Pause");
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Are you sure you want to abort?\r\nAll Data will be lost");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Abort");

  seams.prompts.answerMessage(MsgResult::Yes);
  race::cmdAbort_Click();
  EXPECT_EQ(raceScreen.cmdStartCaption, "Start");
  EXPECT_FALSE(timer.isEnabled());
  EXPECT_EQ(g.LapCountByLane[1], -1);

  g.RaceOverState = RaceOver::Over;
  raceScreen.cmdStartCaption = "Reset";
  race::cmdAbort_Click();
  EXPECT_EQ(raceScreen.cmdStartCaption, "Reset");

  g.RaceOverState = RaceOver::Coasting;
  race::cmdAbort_Click();
  EXPECT_EQ(raceScreen.cmdStartCaption, "Start");
  EXPECT_EQ(g.RaceOverState, RaceOver::Running);
  EXPECT_EQ(seams.prompts.messages().size(), 2);
}

TEST(RaceTimerTest, HandsOnTheTimeElapsedOnTheProgramClock) {
  ScopedTestServices seams;
  RaceTimer timer;
  std::vector<int32_t> elapsed;
  timer.setHandler([&elapsed](int32_t ms) { elapsed.push_back(ms); });
  EXPECT_EQ(timer.interval(), 30);
  timer.fire();  // switched off: no event
  seams.clock.advance(5000);
  timer.setEnabled(true);
  seams.clock.advance(31);
  timer.fire();
  seams.clock.advance(29);
  timer.fire();
  timer.setEnabled(false);
  seams.clock.advance(1000);
  timer.fire();
  timer.setEnabled(true);  // a new start counts afresh
  seams.clock.advance(30);
  timer.fire();
  EXPECT_EQ(elapsed, (std::vector<int32_t>{31, 29, 30}));
}
