// A whole event driven tick by tick without a window: a championship of six racers on four lanes,
// straight sequence, heats of five laps in demo mode, every heat run to its end and the next one
// prepared and started by the automatic delay. Each racer laps at a steady period of its own (the
// count-down before each start stands in for the start window and sets the demo laps of the racers
// in the lanes). The expected tables come from whole_event_expected.py beside this file, which
// works them out from the rules of the event.
#include "engine/racecontrol.h"
#include "engine/raceover.h"

#include "platform/racetimer.h"
#include "enginefixture.h"
#include "model/mainmenus.h"
#include "settings/options.h"
#include "setup/rotation.h"

using namespace vyn;

namespace {

constexpr int kRacers = 6;
// Lap period of each racer (ms).
constexpr std::array<int32_t, kRacers + 1> kPeriod = {0, 3000, 3060, 3300, 3900, 3150, 4020};
const char* const kNames[kRacers + 1] = {"", "Ann", "Bob", "Cy", "Dee", "Eve", "Fay"};
// Racers in lanes 1..4 of heats 1..6 (the rotation's worked example for 1234 and six racers).
constexpr int kHeats[7][4] = {{}, {1, 2, 3, 4}, {5, 1, 2, 3}, {6, 5, 1, 2}, {4, 6, 5, 1}, {3, 4, 6, 5}, {2, 3, 4, 6}};

struct HeatEnd {
  int32_t clock;                // the tick on which the heat ended (the one after the last lap)
  std::array<int, 4> laps;      // laps of lanes 1..4
  std::array<int, 4> places;    // their places
  std::array<int, kRacers> totalLaps;
  std::array<int, kRacers> totalPoints;
};
// From whole_event_expected.py.
const HeatEnd kExpected[7] = {
    {},
    {16650, {5, 5, 5, 4}, {1, 2, 3, 4}, {5, 5, 5, 4, 0, 0}, {10, 6, 4, 3, 0, 0}},
    {16650, {5, 5, 5, 5}, {3, 1, 2, 4}, {10, 10, 10, 4, 5, 0}, {20, 12, 7, 3, 4, 0}},
    {16230, {4, 5, 5, 5}, {4, 3, 1, 2}, {15, 15, 10, 4, 10, 4}, {30, 18, 7, 3, 8, 3}},
    {16230, {4, 4, 5, 5}, {3, 4, 2, 1}, {20, 15, 10, 8, 15, 8}, {40, 18, 7, 7, 14, 6}},
    {19650, {5, 5, 4, 5}, {2, 3, 4, 1}, {20, 15, 15, 13, 20, 12}, {40, 18, 13, 11, 24, 9}},
    {16650, {5, 5, 4, 4}, {1, 2, 3, 4}, {20, 20, 20, 17, 20, 16}, {40, 28, 19, 15, 24, 12}},
};

class WholeEvent : public vyntest::DemoRaceTest {
protected:
  void SetUp() override {
    DemoRaceTest::SetUp();
    RaceFormatRecord& rf = g.RaceFormat;
    rf.RaceType = RaceTypes::Championship;
    rf.HeatRace = -1;
    rf.RaceEndBy = QString::fromLatin1(kRaceEndByLaps);
    rf.NumLaps = 5;
    rf.NumRepeat = 1;
    rf.NumRotations = 1;
    rf.AutoDelay = 1;
    rf.DelayViewIndex = int16_t(delayMinSecList().indexOf("0:05"));
    rf.DelayRotateIndex = int16_t(delayMinSecList().indexOf("0:05"));
    g.IsPractice = 0;
    appSettings().options.StartDelayIndex = 1;  // a one-second count-down before each start
    appSettings().ApplyOptions();                // as the options window's OK does
    modRotation::PointsByPlace = {};
    for (int place = 1; place <= 4; ++place) modRotation::PointsByPlace(place) = int16_t(std::array{0, 10, 6, 4, 3}[place]);
    // The field: racers 1..4 start in lanes 1..4, racers 5 and 6 wait in slots 1 and 2.
    modRotation::NumRacers = kRacers;
    for (int r = 1; r <= kRacers; ++r) {
      RacerRecord& racer = modRotation::Racers(r);
      racer.Name = kNames[r];
      racer.StartLane = int16_t(r <= 4 ? r : 0);
      racer.StartSitOutSlot = int16_t(r <= 4 ? 0 : r - 4);
    }
    modRotation::LaneSequence = "1234";
    modRotation::CurHeat = 1;
    // Each start: the racers of the heat lap at their own periods.
    race::raceControlCalls().ShowCountdown = [this] {
      ++starts;
      for (int lane = 1; lane <= 4; ++lane) {
        const int racer = modRotation::RacerByLaneHeat(lane, modRotation::CurHeat);
        g.DemoNextMsByLane[size_t(lane)] = 100;
        g.DemoRangeMsByLane[size_t(lane)] = 0;
        g.DemoMinMsByLane[size_t(lane)] = kPeriod[size_t(racer)] - 30;
        g.DemoSlowByLane[size_t(lane)] = 0;
      }
    };
  }
  // The race loop until it stops (bounded).
  void runHeat() {
    for (int tick = 0; tick < 2000 && timer.isEnabled(); ++tick) race::Timer1_Timer(30);
  }

  int starts = 0;
};

}  // namespace

TEST_F(WholeEvent, SixRacersOnFourLanesRunEveryHeatWithTheAutomaticDelay) {
  ASSERT_TRUE(modRotation::BuildRotation(kRacers, "1234"));
  ASSERT_EQ(modRotation::NumHeats, 6);
  for (int h = 1; h <= 6; ++h) {
    for (int lane = 1; lane <= 4; ++lane) {
      EXPECT_EQ(modRotation::RacerByLaneHeat(lane, h), kHeats[h][lane - 1]) << "heat " << h << " lane " << lane;
    }
  }
  modRotation::LoadHeatNames();

  race::cmdStart_Click();
  for (int h = 1; h <= 6; ++h) {
    SCOPED_TRACE(testing::Message() << "heat " << h);
    ASSERT_EQ(modRotation::CurHeat, h);
    ASSERT_EQ(starts, h);
    ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
    EXPECT_EQ(flagDisplay.Picture, FlagPicture::Green);
    EXPECT_FALSE(mainMenus.mnuFile);
    EXPECT_FALSE(mainMenus.mnuRaceFormat);
    for (int lane = 1; lane <= 4; ++lane) {
      EXPECT_EQ(g.RacerNameByLane[size_t(lane)], kNames[kHeats[h][lane - 1]]) << "lane " << lane;
    }

    runHeat();
    const HeatEnd& e = kExpected[h];
    EXPECT_EQ(g.RaceOverState, RaceOver::Over);
    EXPECT_EQ(g.HwTimeMs, e.clock);
    for (int lane = 1; lane <= 4; ++lane) {
      EXPECT_EQ(g.LapCountByLane[size_t(lane)], e.laps[size_t(lane - 1)]) << "lane " << lane;
      EXPECT_EQ(g.PositionByLane[size_t(lane)], e.places[size_t(lane - 1)]) << "lane " << lane;
    }
    for (int r = 1; r <= kRacers; ++r) {
      EXPECT_EQ(modRotation::Racers(r).TotalLaps, e.totalLaps[size_t(r - 1)]) << "racer " << r;
      EXPECT_EQ(modRotation::Racers(r).TotalPoints, e.totalPoints[size_t(r - 1)]) << "racer " << r;
    }
    EXPECT_EQ(flagDisplay.FlagState, FlagPicture::None);
    EXPECT_TRUE(raceScreen.lblRaceOverVisible);
    EXPECT_TRUE(mainMenus.mnuFile);
    EXPECT_FALSE(mainMenus.mnuRaceFormat);
    if (h == 6) {
      EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Reset");
      EXPECT_EQ(raceScreen.lblRaceOverCaption, "Race Over");
      EXPECT_FALSE(race::tmrDelayView().isEnabled());
      break;
    }
    EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Auto Delay");
    EXPECT_EQ(raceScreen.lblRaceOverCaption, "Heat Over");

    // Five seconds of results, then the next heat is prepared.
    for (int s = 1; s <= 5; ++s) {
      ASSERT_TRUE(race::tmrDelayView().isEnabled());
      EXPECT_EQ(modRotation::CurHeat, h);
      race::tmrDelayView_Timer();
    }
    EXPECT_EQ(modRotation::CurHeat, h + 1);
    EXPECT_EQ(raceScreen.lblRaceOverCaption, "Rotate Now");
    EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Auto Delay");
    EXPECT_EQ(g.HwTimeMs, 0);
    // Five seconds to the start: 0:05 .. 0:01, then 0:00 starts the heat.
    QStringList shown;
    for (int s = 1; s <= 6; ++s) {
      ASSERT_TRUE(race::tmrDelayRotate().isEnabled());
      race::tmrDelayRotate_Timer();
      shown << raceScreen.delay.lblCountDown;
    }
    EXPECT_EQ(shown, (QStringList{"0:05", "0:04", "0:03", "0:02", "0:01", "0:00"}));
    EXPECT_FALSE(raceScreen.delay.frmRotationCountDownVisible);
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();

  // The event is over: Reset asks about the unsaved results and clears the event.
  seams.prompts.answerMessage(MsgResult::Yes);
  race::cmdStart_Click();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].title, "Files not saved");
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_EQ(modRotation::CurHeat, 1);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Idle);
  EXPECT_TRUE(mainMenus.mnuRaceFormat);
  for (int r = 1; r <= kRacers; ++r) {
    EXPECT_EQ(modRotation::Racers(r).TotalLaps, 0) << "racer " << r;
    EXPECT_EQ(modRotation::Racers(r).PointsByRun(1, 1), 0) << "racer " << r;
  }
}
