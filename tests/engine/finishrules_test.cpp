// The finish rules driven through the race loop, tick by tick: a track interface stand-in adds
// 30 ms to the race clock on every tick and delivers the crossings that are due.
#include "engine/finishrules.h"

#include "engine/ranking.h"
#include "enginefixture.h"

#include <QFileInfo>
#include <functional>

using namespace vyn;
using vyntest::EngineTest;

namespace {

class FinishRules : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    flagDisplay = {};
    g.DemoMode = 0;
    g.CoastTimeMs = 3000;
    ModSound::RaceSoundOn.fill(-1);
    // The race loop reads the stand-in; what the rules say to the interface is recorded.
    auto recorder = std::make_unique<vyntest::RecordingProtocol>();
    said = recorder.get();
    Protocol = std::make_unique<vyntest::StandInReads>(track, std::move(recorder));
    race::Timer1().setEnabled(true);
  }
  void TearDown() override {
    flagDisplay = {};
    EngineTest::TearDown();
  }

  // A race of the given type over laps laps (lap limit) or minutes (time limit).
  void format(int16_t type, int16_t numLaps, float minutes = 0) {
    vyntest::raceFormat(type, numLaps, minutes);
  }
  void heats(int16_t numHeats, const QString& sequence, std::initializer_list<int> emptyLanes = {}) {
    vyntest::heatOne(numHeats, sequence, emptyLanes);
  }
  void drive(int lane, int32_t first, int32_t lapMs, int n) { track.drive(lane, first, lapMs, n); }

  void tick() {
    ASSERT_TRUE(timerOn()) << "the race loop was already off";
    race::Timer1_Timer(30);
  }
  // Ticks until the condition holds; false when it did not within limit ticks.
  bool tickUntil(const std::function<bool()>& done, int limit = 100000) {
    for (int k = 0; k < limit && timerOn(); ++k) {
      if (done()) return true;
      tick();
    }
    return done();
  }
  bool runToEnd(int limit = 100000) {
    return tickUntil([] { return g.RaceOverState == RaceOver::Over; }, limit);
  }

  QStringList racePlayed() const {
    QStringList out;
    for (const auto& play : seams.sounds.plays) out << QFileInfo(play.file).fileName();
    return out;
  }

  // Track power on (true) and off, and the interface's pauses, as the rules asked for them.
  QVector<bool> relay() const {
    QVector<bool> out;
    for (const QString& call : said->calls) {
      if (call.startsWith("relay ")) out << (call == "relay on");
    }
    return out;
  }
  int pauses() const { return int(said->calls.count("pause")); }
  static bool timerOn() { return race::Timer1().isEnabled(); }

  vyntest::TrackStandIn track;
  vyntest::RecordingProtocol* said = nullptr;
};

}  // namespace

TEST_F(FinishRules, TenLapRaceFromStartToCheckeredFlag) {
  format(RaceTypes::LapRace, 10);
  drive(1, 900, 4800, 12);    // the leader: lap 9 at 44.1 s, lap 10 at 48.9 s
  drive(2, 1500, 5100, 12);   // lap 9 at 47.4 s, lap 10 at 52.5 s
  drive(3, 2100, 5700, 12);   // on lap 8 at the flag: completes lap 9 at 53.4 s
  drive(4, 2400, 19800, 12);  // far behind: lap 2 at 42 s, lap 3 only at 61.8 s

  ASSERT_TRUE(tickUntil([] { return g.WhiteFlagShown != 0; }));
  EXPECT_EQ(laps(1), 9);
  EXPECT_EQ(g.HwTimeMs, 44100);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::White);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::White);
  EXPECT_TRUE(racePlayed().contains("White Flag.wav"));
  EXPECT_EQ(g.CheckeredShown, 0);

  ASSERT_TRUE(tickUntil([] { return g.CheckeredShown != 0; }));
  EXPECT_EQ(g.HwTimeMs, 48900);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Checkered);
  EXPECT_EQ(flagDisplay.RaceOverForeColor, kColorRed);
  EXPECT_TRUE(racePlayed().contains("Checkered Flag.wav"));
  EXPECT_EQ(g.FinishLapByLane[1], 10);
  EXPECT_EQ(g.FinishLapByLane[2], 10);
  EXPECT_EQ(g.FinishLapByLane[3], 9);
  EXPECT_EQ(g.FinishLapByLane[4], 3);
  EXPECT_EQ(g.RaceEndMs, 48900 + 6720);  // 1.4 x the leader's best lap of 4.8 s
  EXPECT_EQ(g.RaceOverState, RaceOver::Running);
  EXPECT_TRUE(relay().isEmpty());

  // Lanes 2 and 3 finish their lap; lane 4 does not come round before the deadline.
  ASSERT_TRUE(tickUntil([] { return g.RaceOverState != RaceOver::Running; }));
  EXPECT_EQ(g.HwTimeMs, 55620);
  EXPECT_EQ(laps(1), 10);
  EXPECT_EQ(laps(2), 10);
  EXPECT_EQ(laps(3), 9);
  EXPECT_EQ(laps(4), 2);
  EXPECT_EQ(relay(), QVector<bool>{false});
  EXPECT_EQ(g.RaceOverState, RaceOver::Coasting);
  EXPECT_EQ(g.RaceEndMs, g.HwTimeMs);  // no coast in a lap race

  // The next tick that moves the clock ends it: interface paused, power off, loop off.
  tick();
  EXPECT_EQ(g.RaceOverState, RaceOver::Over);
  EXPECT_EQ(pauses(), 1);
  EXPECT_EQ(relay(), (QVector<bool>{false, false}));
  EXPECT_FALSE(timerOn());
  EXPECT_EQ(g.ScreenDivider, 0);
  EXPECT_EQ(g.DateStamp, "260101-1200");
  // Each flag once.
  EXPECT_EQ(racePlayed().count("White Flag.wav"), 1);
  EXPECT_EQ(racePlayed().count("Checkered Flag.wav"), 1);
}

TEST_F(FinishRules, LapRaceEndsWhenTheLastCarCompletesItsLap) {
  format(RaceTypes::LapRace, 5);
  drive(1, 900, 4800, 6);   // lap 5 at 24.9 s: the deadline is 31.62 s
  drive(2, 1200, 5100, 6);  // lap 4 at 21.6 s, lap 5 at 26.7 s
  drive(3, 1500, 5000, 3);  // a disabled lane whose car stopped after two laps
  appSettings().installationControls.Disable[3] = 1;
  // Lane 4 never crosses; neither holds up the end.
  ASSERT_TRUE(tickUntil([] { return g.CheckeredShown != 0; }));
  ASSERT_TRUE(tickUntil([] { return g.RaceOverState != RaceOver::Running; }));
  EXPECT_EQ(g.HwTimeMs, 26700);  // the tick of lane 2's crossing, long before the deadline
  EXPECT_EQ(laps(2), 5);
  EXPECT_TRUE(runToEnd());
}

TEST_F(FinishRules, EarlyCheckeredFlagGivesOneAndAHalfMinimumLaps) {
  format(RaceTypes::LapRace, 2);
  drive(1, 900, 3900, 3);   // lap 2 at 8.7 s
  drive(2, 1500, 9000, 3);  // lap 1 at 10.5 s, inside the deadline
  ASSERT_TRUE(tickUntil([] { return g.CheckeredShown != 0; }));
  // Minimum lap time 2 s: 3 s for the others.
  EXPECT_EQ(g.RaceEndMs, 8700 + 3000);
  ASSERT_TRUE(tickUntil([] { return g.RaceOverState != RaceOver::Running; }));
  EXPECT_EQ(g.HwTimeMs, 10500);
  EXPECT_EQ(laps(2), 1);
  EXPECT_TRUE(runToEnd());
}

TEST_F(FinishRules, OneLapRaceHasNoWhiteFlag) {
  format(RaceTypes::LapRace, 1);
  drive(1, 1000, 4000, 3);
  EXPECT_TRUE(runToEnd());
  EXPECT_EQ(g.WhiteFlagShown, 0);
  EXPECT_FALSE(racePlayed().contains("White Flag.wav"));
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Checkered);
}

TEST_F(FinishRules, FlagSoundsFollowTheSoundSwitches) {
  ModSound::RaceSoundOn.fill(0);
  format(RaceTypes::LapRace, 3);
  drive(1, 1000, 4000, 5);
  EXPECT_TRUE(runToEnd());
  EXPECT_NE(g.WhiteFlagShown, 0);
  EXPECT_NE(g.CheckeredShown, 0);
  EXPECT_TRUE(racePlayed().isEmpty());
}

TEST_F(FinishRules, TimedRaceEndsAtItsTimeAfterTrackCallPausesAndCoasts) {
  format(RaceTypes::TimedRace, 0, 2.0f);
  track.stepMs = 40;
  g.RaceStartMs = 4000;  // a track-call pause moved the race start on
  drive(1, 1000, 6000, 40);
  race::clock();
  EXPECT_EQ(raceScreen.lblClock, "02:04");

  ASSERT_TRUE(tickUntil([] { return g.RaceOverState != RaceOver::Running; }));
  EXPECT_EQ(g.HwTimeMs, 124000);
  EXPECT_EQ(g.RaceEndMs, 127000);
  EXPECT_EQ(relay(), QVector<bool>{false});
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Checkered);  // a single race: the checkered flag
  EXPECT_EQ(flagDisplay.RaceOverForeColor, kColorRed);
  EXPECT_EQ(raceScreen.lblClock, "00:00");

  // Crossings still count during the coast.
  const int lapsAtTimeUp = laps(1);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(g.HwTimeMs, 127040);  // the first tick past the end of the coast
  EXPECT_EQ(laps(1), lapsAtTimeUp + 1);  // the crossing at 127 s
  EXPECT_EQ(raceScreen.lblClock, "00:00");
  EXPECT_EQ(pauses(), 1);
  EXPECT_EQ(racePlayed().count("Checkered Flag.wav"), 1);
}

TEST_F(FinishRules, TimedHeatBeforeTheLastGivesTheRedFlag) {
  format(RaceTypes::RoundRobinTimedHeats, 0, 0.5f);
  heats(3, "1234");
  drive(1, 1000, 6000, 10);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Red);
  EXPECT_TRUE(racePlayed().contains("Red Flag.wav"));
  EXPECT_FALSE(racePlayed().contains("Checkered Flag.wav"));
  EXPECT_EQ(g.HwTimeMs, 33030);  // 30 s, then 3 s of coast

  // The last heat ends with the checkered flag.
  race::Reset();
  race::StartReset();
  flagDisplay = {};
  modRotation::CurHeat = 3;
  track.crossings.clear();
  race::Timer1().setEnabled(true);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Checkered);
}

TEST_F(FinishRules, PracticeNeverEndsAndPracticeWithRoundRobinEndsOnTime) {
  format(RaceTypes::Practice, 0, 0.5f);
  drive(1, 1000, 4000, 30);
  EXPECT_FALSE(tickUntil([] { return g.RaceOverState != RaceOver::Running; }, 4000));  // 120 s
  EXPECT_GT(laps(1), 25);
  EXPECT_TRUE(relay().isEmpty());

  race::Reset();
  race::StartReset();
  format(RaceTypes::PracticeRoundRobin, 0, 0.5f);
  heats(2, "1234");
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(g.HwTimeMs, 33030);
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Red);  // heat 1 of 2
}

TEST_F(FinishRules, LapHeatEndsWithTheCheckeredFlagAndOthersAddOneLapInTheCoast) {
  for (int16_t type : {RaceTypes::RoundRobinLapHeats, RaceTypes::RotationLapHeats}) {
    SCOPED_TRACE(type);
    race::Reset();
    race::ResetRacerArrays();
    race::StartReset();
    track.crossings.clear();
    said->calls.clear();
    race::Timer1().setEnabled(true);
    format(type, 4);
    heats(4, "1234");
    // Lane 4's racer leads the event on total laps but never crosses: the heat's own order gives
    // the flags.
    modRotation::Racers(4).TotalLaps = 50;
    drive(1, 900, 3900, 8);   // lap 4 at 16.5 s: the coast runs to 19.5 s
    drive(2, 1200, 4500, 8);  // lap 3 at 14.7 s, lap 4 at 19.2 s in the coast, lap 5 never counted
    drive(3, 1500, 8700, 8);  // lap 1 at 10.2 s, lap 2 at 18.9 s in the coast
    ASSERT_TRUE(tickUntil([] { return g.CheckeredShown != 0; }));
    EXPECT_EQ(g.HwTimeMs, 16500);
    EXPECT_EQ(g.FinishLapByLane[1], 4);
    EXPECT_EQ(g.RaceOverState, RaceOver::Coasting);  // the same tick
    EXPECT_EQ(g.RaceEndMs, g.HwTimeMs + 3000);
    EXPECT_EQ(relay(), QVector<bool>{false});
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(laps(1), 4);
    EXPECT_EQ(laps(2), 4);
    EXPECT_EQ(laps(3), 2);
    EXPECT_EQ(laps(4), -1);
    EXPECT_EQ(g.HwTimeMs, 19530);
  }
}

TEST_F(FinishRules, TimeTrialWaitsForEveryRacingLaneButNotForEmptyOrDisabledLanes) {
  g.NumLanes = 5;
  race::Reset();
  race::StartReset();
  format(RaceTypes::RoundRobinTimeTrials, 3);
  // Lane 3 has no racer in this heat, lane 4 is disabled, lane 5 sits outside the sequence.
  heats(2, "1234", {3});
  appSettings().installationControls.Disable[4] = 1;
  drive(1, 900, 3900, 6);     // lap 3 at 12.6 s
  drive(2, 1500, 30000, 4);   // lap 3 at 91.5 s: no deadline in a time trial
  drive(4, 1200, 4000, 2);    // a disabled lane that crossed once

  ASSERT_TRUE(tickUntil([] { return g.CheckeredShown != 0; }));
  EXPECT_EQ(g.RaceEndMs, kNoDeadlineMs);
  EXPECT_EQ(g.FinishLapByLane[1], 3);
  EXPECT_EQ(g.FinishLapByLane[2], 3);
  ASSERT_TRUE(tickUntil([] { return g.RaceOverState != RaceOver::Running; }));
  EXPECT_EQ(g.HwTimeMs, 91500);
  EXPECT_EQ(laps(1), 3);
  EXPECT_EQ(laps(2), 3);
  EXPECT_TRUE(runToEnd());
  EXPECT_EQ(g.HwTimeMs, 91530);
}

TEST_F(FinishRules, CoastEndsOnlyWhenTheClockPassesTheEnd) {
  g.RaceOverState = RaceOver::Coasting;
  g.HwTimeMs = 5000;
  g.RaceEndMs = 5000;
  race::FinishCoast();
  EXPECT_EQ(g.RaceOverState, RaceOver::Coasting);
  g.HwTimeMs = 5001;
  race::FinishCoast();
  EXPECT_EQ(g.RaceOverState, RaceOver::Over);
  EXPECT_FALSE(timerOn());
}

TEST_F(FinishRules, EndConditionsActOnlyWhileRunning) {
  // Each end condition in a state where it ends the race: the race time is up (time kill), or the
  // checkered flag is out, the deadline passed and every lane has driven its laps (the others).
  const struct {
    const char* name;
    void (*call)();
    int16_t checkered;
  } calls[] = {
      {"FinishTimeKill", race::FinishTimeKill, 0},
      {"FinishCurrentLap", race::FinishCurrentLap, -1},
      {"FinishEndNow", race::FinishEndNow, -1},
      {"FinishAllLaps", race::FinishAllLaps, -1},
  };
  for (const auto& c : calls) {
    for (const int16_t state : {RaceOver::Running, RaceOver::Coasting, RaceOver::Over}) {
      format(RaceTypes::TimedRace, 2, 1.0f);
      g.HwTimeMs = 60000;
      g.RaceStartMs = 0;
      g.RaceEndMs = 60000;
      g.CheckeredShown = c.checkered;
      for (int lane = 1; lane <= 4; ++lane) g.LapCountByLane[size_t(lane)] = 2;
      g.RaceOverState = state;
      said->calls.clear();
      c.call();
      if (state == RaceOver::Running) {
        EXPECT_EQ(g.RaceOverState, RaceOver::Coasting) << c.name;
        EXPECT_EQ(relay(), QVector<bool>{false}) << c.name;
      } else {
        EXPECT_EQ(g.RaceOverState, state) << c.name;
        EXPECT_TRUE(relay().isEmpty()) << c.name;
      }
    }
  }
}
