// The start sequences on the manual clock: the count-down's seconds, the Formula-1 lights with
// their random hold, the drag tree, green through the protocol object, the right click and Esc
// before and after green, and the pause and skip of the delay before the next heat.
#include "engine/finishrules.h"
#include "engine/racecontrol.h"
#include "platform/racetimer.h"
#include "engine/startsequence.h"
#include "enginefixture.h"
#include "recordingprotocol.h"
#include "settings/options.h"
#include "setup/raceformatdialog.h"
#include "setup/rotation.h"

using namespace vyn;
using namespace vyn::startseq;

namespace {

// The sequences write to shared globals such as g, raceScreen, flagDisplay and Protocol, so the
// engine is cleared both before and after each test. Time moves only when a test sets the manual
// clock, which lets the checks stand one millisecond before and exactly at an event.
class StartSequence : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    auto recording = std::make_unique<vyntest::RecordingProtocol>();
    // The pointer is taken before the move, because Protocol owns the recorder from the next line
    // on. It may be read only as long as that object stays installed.
    protocol = recording.get();
    Protocol = std::move(recording);
    // -1 stands for "on" in these flags. The tests that compare played sounds need them switched
    // on.
    ModSound::RaceSoundOn.fill(-1);
    appSettings().installationControls.RelayIndex = 1;  // relays fitted: the power options count
    raceScreen.cmdStartState = StartButton::Start;
  }
  void TearDown() override { vyntest::clearEngine(); }
  // Moves the clock to ms after the load and raises the events due.
  void at(int64_t ms, ClockTimer& timer) {
    // Times are counted from the load: at(1000, ...) puts the clock on 11000. One poll catches up
    // on the events passed over, so a test may jump straight to 5000 and find the earlier steps
    // done.
    seams.clock.setMs(loadMs + ms);
    timer.poll();
  }
  QStringList sounds() const { return vyntest::playedSounds(seams); }

  vyntest::TempFolders folders;
  ScopedTestServices seams;
  // Race control's race loop timer.
  RaceTimer& raceTimer = race::Timer1();
  vyntest::RecordingProtocol* protocol = nullptr;
  int64_t loadMs = 10000;
};

TEST_F(StartSequence, CountdownOfThreeSecondsShowsThreeToZeroAndClosesAfterFive) {
  appSettings().options.StartDelayIndex = 3;
  appSettings().ApplyOptions();
  ASSERT_EQ(appSettings().startDelaySec(), 3);
  Countdown countdown;
  int closed = 0;
  // Counting the calls, rather than setting a flag, also shows that the window closes just once.
  countdown.onUnload = [&closed] { ++closed; };
  seams.clock.setMs(loadMs);
  countdown.Load();
  EXPECT_FALSE(raceScreen.cmdStartEnabled);
  QStringList shown;
  for (int64_t ms = 1000; ms <= 4000; ms += 1000) {
    // One millisecond before each full second the former caption must still stand. Before the
    // first second that is an empty caption, and the list has no last entry to ask for, hence the
    // test for empty.
    at(ms - 1, countdown.tmrCountDown);
    EXPECT_EQ(countdown.lblCountDown, shown.isEmpty() ? QString() : shown.last());
    at(ms, countdown.tmrCountDown);
    shown << countdown.lblCountDown;
  }
  EXPECT_EQ(shown, QStringList({"3", "2", "1", "0"}));
  at(4999, countdown.tmrCountDown);
  EXPECT_TRUE(countdown.running());
  EXPECT_EQ(closed, 0);
  // With a delay of 3 the captions 3, 2, 1, 0 come at 1000, 2000, 3000 and 4000 ms. The 0 stays
  // for a whole second, so the window closes at 5000.
  at(5000, countdown.tmrCountDown);
  EXPECT_FALSE(countdown.running());
  EXPECT_EQ(closed, 1);
  // The window counts seconds of its own: the start delay of the options stands for the next start.
  EXPECT_EQ(g.StartDelaySec, 3);
}

TEST_F(StartSequence, CountdownPausedGoesOnWhereItStoppedAndSkipEnablesStart) {
  appSettings().options.StartDelayIndex = 5;
  Countdown countdown;
  seams.clock.setMs(loadMs);
  countdown.Load();
  // A delay of 5 shows 5 at 1000 ms and 4 at 2000 ms.
  at(2000, countdown.tmrCountDown);
  EXPECT_EQ(countdown.lblCountDown, "4");
  countdown.cmdPauseDelay_Click();
  EXPECT_EQ(countdown.cmdPauseDelayCaption, "&Continue Delay");
  at(9000, countdown.tmrCountDown);
  EXPECT_EQ(countdown.lblCountDown, "4") << "no count while paused";
  countdown.cmdPauseDelay_Click();
  EXPECT_EQ(countdown.cmdPauseDelayCaption, "&Pause Delay");
  // The count went on at 9000, so its next second is full at 10000 and takes 4 to 3. The seven
  // seconds spent paused are not made up for.
  at(10000, countdown.tmrCountDown);
  EXPECT_EQ(countdown.lblCountDown, "3");
  countdown.cmdSkip_Click();
  EXPECT_FALSE(countdown.running());
  EXPECT_TRUE(raceScreen.cmdStartEnabled);
}

TEST_F(StartSequence, Formula1RedsEverySecondHoldThenGreenAndPause) {
  // A fixed random value makes the hold known. The event at 1000 ms lights nothing, the reds come
  // at 2000, 3000, 4000 and 5000, the hold of 2500 gives green at 7500, and the finish step
  // follows at 8000.
  seams.random = SequenceRandom({0.5});
  Lights lights(Lights::Kind::Formula1);
  seams.clock.setMs(loadMs);
  ASSERT_TRUE(lights.Load());
  EXPECT_FALSE(raceScreen.cmdStartEnabled);
  EXPECT_EQ(sounds(), QStringList({"Get Ready.wav"}));
  at(1000, lights.timer);
  EXPECT_EQ(lights.Shape1, (std::array<int32_t, 4>{0, 0, 0, 0}));
  for (int lamp = 0; lamp < 4; ++lamp) {
    at(2000 + 1000 * lamp, lights.timer);
    EXPECT_EQ(lights.Shape1[size_t(lamp)], kLampRed) << lamp;
  }
  EXPECT_EQ(lights.HoldTicks, 2500);  // 0.5 x 3000 + 1000
  at(5000 + 2499, lights.timer);
  EXPECT_EQ(lights.Shape1, (std::array<int32_t, 4>{kLampRed, kLampRed, kLampRed, kLampRed})) << "held";
  EXPECT_FALSE(raceTimer.isEnabled());
  EXPECT_TRUE(protocol->calls.isEmpty());
  at(5000 + 2500, lights.timer);
  EXPECT_EQ(lights.Shape1, (std::array<int32_t, 4>{kLampGreen, kLampGreen, kLampGreen, kLampGreen}));
  EXPECT_TRUE(raceTimer.isEnabled());
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Green);
  // Without power before green, the interface is started first and the power follows, both within
  // the green step.
  EXPECT_EQ(protocol->calls, QStringList({"start", "relay on"}));
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start") << "the caption changes at the finish step";
  // The finish step comes 500 ms after green, at 5000 + 3000. Until then the sequence still counts
  // as running and the button keeps its old caption.
  at(5000 + 2999, lights.timer);
  EXPECT_TRUE(lights.running());
  at(5000 + 3000, lights.timer);
  EXPECT_FALSE(lights.running());
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_TRUE(raceScreen.cmdStartEnabled);
  EXPECT_EQ(sounds(), QStringList({"Get Ready.wav", "beep.wav", "beep.wav", "beep.wav", "beep.wav", "Go.wav"}));
}

TEST_F(StartSequence, Formula1HoldIsBetweenOneAndFourSeconds) {
  // The hold is random x 3000 + 1000 with the fraction cut off: 0.9999999 gives 3999.9997 and so
  // 3999, not 4000.
  for (const auto& [random, hold] : {std::pair{0.0, 1000}, std::pair{0.9999999, 3999}, std::pair{0.25, 1750}}) {
    seams.random = SequenceRandom({random});
    Lights lights(Lights::Kind::Formula1);
    seams.clock.setMs(loadMs);
    lights.Load();
    // The jump from the load to 5000 ms runs through the four reds, and the last one sets the
    // hold.
    at(5000, lights.timer);
    EXPECT_EQ(lights.HoldTicks, hold) << random;
    at(5000 + hold - 1, lights.timer);
    EXPECT_FALSE(lights.greenDone());
    at(5000 + hold, lights.timer);
    EXPECT_TRUE(lights.greenDone());
    // The timer is stopped before the finish step, since the clock goes back to the load time for
    // the next value.
    lights.timer.setEnabled(false);
  }
}

TEST_F(StartSequence, RightClickGivesGreenAtTheNextEventOnlyBeforeGreen) {
  Lights lights(Lights::Kind::Formula1);
  seams.clock.setMs(loadMs);
  lights.Load();
  lights.RightClick();
  at(1000, lights.timer);
  EXPECT_EQ(lights.Shape1, (std::array<int32_t, 4>{kLampGreen, kLampGreen, kLampGreen, kLampGreen}));
  EXPECT_FALSE(sounds().contains("beep.wav")) << "the reds never lit";
  // After green the input is not thrown away again, nor is the interface started twice.
  lights.RightClick();
  // The finish step at 1500 ms, 500 ms after the early green, still has to run after the second
  // right click.
  at(1500, lights.timer);
  EXPECT_EQ(protocol->calls, QStringList({"start", "relay on"}));
  EXPECT_FALSE(lights.running());
}

TEST_F(StartSequence, EscBeforeGreenCancelsTheStartAndSwitchesOffThePowerItSwitchedOn) {
  appSettings().options.BeforeGreen = -1;
  ASSERT_TRUE(appSettings().powerBeforeGreen());
  Lights lights(Lights::Kind::Formula1);
  seams.clock.setMs(loadMs);
  lights.Load();
  // With this option the power comes on at the load already, which is why Esc has something to
  // switch off.
  EXPECT_EQ(protocol->calls, QStringList({"relay on"}));
  at(3000, lights.timer);
  lights.Escape();
  EXPECT_FALSE(lights.running());
  EXPECT_EQ(protocol->calls, QStringList({"relay on", "relay off"}));
  EXPECT_FALSE(raceTimer.isEnabled());
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_TRUE(raceScreen.cmdStartEnabled);
  // The latest green possible would be 5000 + 3999 ms after the load, so at 20000 a start that was
  // not cancelled would have shown.
  at(20000, lights.timer);
  EXPECT_FALSE(protocol->calls.contains("start"));

  // Without the power before green, Esc leaves the power alone.
  appSettings().options.BeforeGreen = 0;
  // The same object is loaded again after Esc. The record is emptied so that it holds only what
  // the second load asks for.
  protocol->calls.clear();
  seams.clock.setMs(loadMs);
  lights.Load();
  lights.Escape();
  EXPECT_TRUE(protocol->calls.isEmpty());
}

TEST_F(StartSequence, EscAfterGreenIsIgnoredAndEscOfAContinueGivesThePauseBack) {
  Lights lights(Lights::Kind::Drag);
  seams.clock.setMs(loadMs);
  lights.Load();
  // The drag tree has its green at 3000 ms and its finish step at 3500.
  at(3000, lights.timer);
  ASSERT_TRUE(lights.greenDone());
  lights.Escape();
  EXPECT_TRUE(raceTimer.isEnabled()) << "the race runs on";
  at(3500, lights.timer);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");

  // A paused race is set up by hand: race loop stopped, button on Continue and 42 seconds on the
  // clock. Esc must give back this state, not that of a race yet to start.
  raceTimer.setEnabled(false);
  raceScreen.cmdStartState = StartButton::Continue;
  g.HwTimeMs = 42000;
  protocol->calls.clear();
  seams.clock.setMs(loadMs);
  lights.Load();
  at(1000, lights.timer);
  lights.Escape();
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
  EXPECT_TRUE(raceScreen.cmdStartEnabled);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Yellow);
  EXPECT_EQ(g.HwTimeMs, 42000) << "the paused race keeps its clock";
}

TEST_F(StartSequence, DragTreeYellowsEveryHalfSecondThenGreen) {
  // The second entry is the drag tree, with -1 for chosen.
  appSettings().options.StartMethodOption = {0, -1, 0};
  Lights lights(Lights::Kind::Drag);
  seams.clock.setMs(loadMs);
  lights.Load();
  // The events come every 500 ms, but those at 500 and 1000 light nothing. The yellows follow at
  // 1500, 2000 and 2500, and green takes the fourth lamp at 3000.
  at(1000, lights.timer);
  EXPECT_EQ(lights.Shape1, (std::array<int32_t, 4>{0, 0, 0, 0}));
  at(1500, lights.timer);
  at(2000, lights.timer);
  at(2500, lights.timer);
  EXPECT_EQ(lights.Shape1, (std::array<int32_t, 4>{kLampYellow, kLampYellow, kLampYellow, 0}));
  EXPECT_TRUE(protocol->calls.isEmpty());
  at(3000, lights.timer);
  EXPECT_EQ(lights.Shape1[3], kLampGreen);
  // Here the power is asked for before the start as well as after it, all within the green step:
  // nothing was recorded at 2500 ms.
  EXPECT_EQ(protocol->calls, QStringList({"relay on", "start", "relay on"}));
  at(3500, lights.timer);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");

  // The drag tree no longer the chosen method: lamp 0 stays dark, the beep comes all the same.
  appSettings().options.StartMethodOption = {0, 0, -1};
  seams.sounds.plays.clear();
  seams.clock.setMs(loadMs);
  lights.Load();
  at(1500, lights.timer);
  EXPECT_EQ(lights.Shape1[0], kLampDark);
  EXPECT_EQ(sounds(), QStringList({"Get Ready.wav", "beep.wav"}));
}

TEST_F(StartSequence, GreenWhileTheRaceIsOverLeavesThePowerOffAndASecondLoadDoesNothing) {
  // A race that is over still gets its race loop and the interface's start at green, but no "relay
  // on".
  g.RaceOverState = 1;
  Lights lights(Lights::Kind::Formula1);
  seams.clock.setMs(loadMs);
  ASSERT_TRUE(lights.Load());
  at(2000, lights.timer);
  EXPECT_FALSE(lights.Load()) << "one sequence at a time";
  EXPECT_EQ(sounds().count("Get Ready.wav"), 1);
  // The right click at 2000 ms takes effect at the next event, at 3000, in place of the second
  // red.
  lights.RightClick();
  at(3000, lights.timer);
  EXPECT_TRUE(raceTimer.isEnabled());
  EXPECT_EQ(protocol->calls, QStringList({"start"}));
}

// Six racers on four lanes: racer 5 enters lane 1 in heat 2.
void sixRacersOnFourLanes() {
  using namespace modRotation;
  g.NumLanes = 4;
  g.RaceFormat.RaceType = RaceTypes::RoundRobinLapHeats;
  g.RaceFormat.HeatRace = -1;
  g.RaceFormat.SequenceOption = 0;
  g.RaceFormat.Sequence[0] = QStringLiteral("1234");
  LaneSequence = QStringLiteral("1234");
  NumRacers = 6;
  NumHeats = 6;
  CurHeat = 1;
  // Only racer 5 is given a name and a place in heat 2, so the label's text shows that the next
  // heat was looked up and not the current one.
  Racers(5).Name = QStringLiteral("Eve");
  RacerByLaneHeat(1, 2) = 5;
}

TEST_F(StartSequence, GreenNamesTheRacerOnDeckForTheNextHeat) {
  for (const Lights::Kind kind : {Lights::Kind::Formula1, Lights::Kind::Drag}) {
    // Clearing inside the loop keeps the label set by the first kind from passing the check for
    // the second.
    vyntest::clearEngine();
    sixRacersOnFourLanes();
    Lights lights(kind);
    seams.clock.setMs(loadMs);
    ASSERT_TRUE(lights.Load());
    lights.RightClick();
    // After a right click green comes at the first event, which is 1000 ms for Formula 1 and 500
    // ms for the drag tree.
    const int64_t step = kind == Lights::Kind::Formula1 ? 1000 : 500;
    at(step - 1, lights.timer);
    EXPECT_FALSE(raceScreen.lblOnDeckVisible) << "not before green";
    at(step, lights.timer);
    ASSERT_TRUE(lights.greenDone());
    EXPECT_TRUE(raceScreen.lblOnDeckVisible) << int(kind);
    EXPECT_EQ(raceScreen.lblOnDeck, " On Deck: Eve") << int(kind);
    // Twice the step is late enough for the finish step of both kinds: 1500 ms for Formula 1, 1000
    // ms for the drag tree.
    at(2 * step, lights.timer);
  }
  // The rotation count-down's load does the same.
  vyntest::clearEngine();
  sixRacersOnFourLanes();
  modRotation::CurHeat = 1;
  RotationCountdown countdown;
  countdown.Form_Load();
  EXPECT_EQ(raceScreen.lblOnDeck, " On Deck: Eve");
}

// At the finish of the lights the race-over label says "Auto Delay" in green, only for a heat
// format with the automatic delay on while the format offers the options' box.
TEST_F(StartSequence, FinishShowsAutoDelayOnlyWhenTheDelayIsOnAndOffered) {
  struct Case {
    int16_t autoDelay, heatRace;
    bool boxEnabled, shown;
  };
  // The first case has all three conditions met. Each of the others takes away just one, so each
  // condition is shown to be needed by itself.
  const Case cases[] = {{1, -1, true, true}, {0, -1, true, false}, {1, 0, true, false}, {1, -1, false, false}};
  for (const Case& c : cases) {
    // Known values are put back for each case, so a label, caption or colour left by the case
    // before cannot pass for a fresh one.
    raceScreen.lblRaceOverVisible = false;
    raceScreen.lblRaceOverCaption = QStringLiteral("Paused");
    flagDisplay = {};
    g.RaceFormat.AutoDelay = c.autoDelay;
    g.RaceFormat.HeatRace = c.heatRace;
    optionBoxesEnabled.AutoDelay = c.boxEnabled;
    Lights lights(Lights::Kind::Drag);
    seams.clock.setMs(loadMs);
    ASSERT_TRUE(lights.Load());
    lights.RightClick();
    // The right click brings green at 500 ms, and the finish step that sets the label follows at
    // 1000.
    at(500, lights.timer);
    at(1000, lights.timer);
    ASSERT_FALSE(lights.running());
    EXPECT_EQ(raceScreen.lblRaceOverVisible, c.shown) << c.autoDelay << c.heatRace << c.boxEnabled;
    EXPECT_EQ(raceScreen.lblRaceOverCaption, c.shown ? "Auto Delay" : "Paused");
    if (c.shown) {
      EXPECT_EQ(flagDisplay.RaceOverForeColor, kLampGreen);
    }
  }
}

TEST_F(StartSequence, RotationCountdownSkipWhilePausedRunsTheDelayAgain) {
  const auto delayRuns = [] { return race::tmrDelayRotate().isEnabled(); };
  race::tmrDelayRotate().setEnabled(true);
  g.RaceFormat.DelayRotateSec = 30;
  // The seconds left differ from the format's 30, so the checks can tell the running count from
  // the setting.
  raceScreen.delay.RotateLeftSec = 25;
  RotationCountdown countdown;
  countdown.cmdPause_Click();
  EXPECT_FALSE(delayRuns());
  EXPECT_EQ(countdown.cmdPauseCaption, "&Continue");
  countdown.cmdSkip_Click();
  EXPECT_TRUE(delayRuns());
  // The count is skipped; the race format keeps the options' delay.
  EXPECT_EQ(raceScreen.delay.RotateLeftSec, 0);
  EXPECT_EQ(g.RaceFormat.DelayRotateSec, 30);

  // Closed while paused: the delay runs again rather than standing still for ever.
  countdown.cmdPause_Click();
  // The skip started the delay but left the button in its paused state. The first click therefore
  // continues, and only this second one pauses.
  countdown.cmdPause_Click();
  ASSERT_FALSE(delayRuns());
  // Closing does the same as the skip: the delay timer runs again and no seconds are left.
  countdown.Form_Unload();
  EXPECT_TRUE(delayRuns());
  EXPECT_EQ(raceScreen.delay.RotateLeftSec, 0);
}

}  // namespace
