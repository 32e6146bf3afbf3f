#include "engine/raceengine.h"

#include "engine/ranking.h"
#include "settings/appsettings.h"
#include "settings/captions.h"
#include "enginefixture.h"

using namespace vyn;
using vyntest::EngineTest;

namespace {

class RaceEngine : public EngineTest {
protected:
  void writeNames(const QByteArray& text) {
    vyntest::writeFile(folders.dataFolder() + "racers/Racers.txt", text);
  }
  // Lanes count from 1 but the returned list from 0, so nameCaptions()[2] is the label of lane 3.
  // The same shift holds for names().
  static QStringList nameCaptions() {
    QStringList out;
    for (int lane = 1; lane <= 8; ++lane) out << raceScreen.lblName[size_t(lane)].Caption;
    return out;
  }
  static QStringList names() {
    QStringList out;
    for (int lane = 1; lane <= 8; ++lane) out << g.RacerNameByLane[size_t(lane)];
    return out;
  }
  // Demo mode, every lane due far in the future.
  void startDemo() {
    g.DemoMode = 1;
    // 1 << 30 ms is about 12.4 days, so no lane crosses by itself until a test gives it an earlier
    // time. A clock set near the top of its range is already past this value.
    for (int lane = 1; lane <= 8; ++lane) g.DemoNextMsByLane[size_t(lane)] = 1 << 30;
  }
};

}  // namespace

// The two resets share the work, and the test runs them in the order a race does. Reset clears the
// screen, the clock and the flags but keeps lap counts and best laps; StartReset then clears what
// the previous race left on the lanes. Values set before each call differ from the expected ones,
// so a reset that skips a field shows up.
TEST_F(RaceEngine, ResetClearsTheRowsAndStartResetTheCounters) {
  for (int lane = 1; lane <= 8; ++lane) {
    g.LapCountByLane[size_t(lane)] = 9;
    g.BestLapMsByLane[size_t(lane)] = 5000;
    raceScreen.lblLapTime[size_t(lane)].Caption = "4.321";
    raceScreen.lblBest[size_t(lane)].Caption = "4.000 ";
    g.ShortLapFlagByLane[size_t(lane)] = 1;
  }
  g.HwTimeMs = 90000;
  g.RaceStartMs = 100;
  g.MaxLapCount = 9;
  g.CheckeredShown = g.WhiteFlagShown = g.TrackCallActive = -1;
  g.RaceOverState = RaceOver::Over;
  g.RaceEndMs = 5;
  raceScreen.cmdStartState = StartButton::Reset;
  raceScreen.cmdAbortEnabled = true;
  raceScreen.lblRaceOverVisible = true;

  race::Reset();
  for (int lane = 1; lane <= 4; ++lane) {
    EXPECT_TRUE(raceScreen.lblLapTime[size_t(lane)].Caption.isEmpty());
    EXPECT_TRUE(raceScreen.lblBest[size_t(lane)].Caption.isEmpty());
    EXPECT_EQ(raceScreen.lblName[size_t(lane)].BackColor, 0x101010 * lane);
    EXPECT_EQ(raceScreen.lblLagTime[size_t(lane)].BackColor, 0x101010 * lane);
    EXPECT_EQ(g.LastTriggerMsByLane[size_t(lane)], kNoCrossingSeenMs);
    EXPECT_EQ(g.ShortLapFlagByLane[size_t(lane)], 0);
  }
  for (int row = 5; row <= 8; ++row) {
    EXPECT_EQ(raceScreen.lblName[size_t(row)].BackColor, kColorBlack) << row;
    EXPECT_EQ(raceScreen.lblLapTime[size_t(row)].BackColor, kColorBlack) << row;
    EXPECT_EQ(raceScreen.lblLapTime[size_t(row)].Caption, "4.321") << row;  // rows beyond the lanes keep text
  }
  EXPECT_EQ(g.HwTimeMs, 0);
  EXPECT_EQ(g.RaceStartMs, 0);
  EXPECT_EQ(g.MaxLapCount, 0);
  // The three flags were set to -1, all bits on, so the OR is 0 only if every one of them was
  // cleared.
  EXPECT_EQ(g.CheckeredShown | g.WhiteFlagShown | g.TrackCallActive, 0);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_TRUE(raceScreen.cmdStartEnabled);
  EXPECT_FALSE(raceScreen.cmdAbortEnabled);
  EXPECT_FALSE(raceScreen.lblRaceOverVisible);
  // Left for the start reset.
  EXPECT_EQ(g.LapCountByLane[1], 9);
  EXPECT_EQ(g.BestLapMsByLane[1], 5000);
  EXPECT_EQ(g.RaceOverState, RaceOver::Over);

  // Only the list positions are set here; StartReset has to turn them into seconds, 2:30 into 150
  // and 0:05 into 5.
  g.RaceFormat.DelayRotateIndex = 27;  // "2:30"
  g.RaceFormat.DelayViewIndex = 0;      // "0:05"
  for (int lane = 1; lane <= 4; ++lane) {
    g.LapEndMsByLane[size_t(lane)] = 80000 + lane;
    g.LapStartMsByLane[size_t(lane)] = 76000 + lane;
    g.ShownLapTimeMsByLane[size_t(lane)] = 4000 + lane;
    g.LagBehindTextByLane[size_t(lane)] = "1 Lap";
    g.LagFirstTextByLane[size_t(lane)] = "2.5";
  }
  race::StartReset();
  EXPECT_EQ(g.RaceFormat.DelayRotateSec, 150);
  EXPECT_EQ(g.RaceFormat.DelayViewSec, 5);
  for (int lane = 1; lane <= 4; ++lane) {
    EXPECT_EQ(g.LapCountByLane[size_t(lane)], -1);
    EXPECT_EQ(g.FinishLapByLane[size_t(lane)], kFinishLapNotAssigned);
    EXPECT_EQ(g.PositionByLane[size_t(lane)], lane);
    // What a previous race left on the lane: its lap ends, shown lap times and both gap texts.
    EXPECT_EQ(g.LapEndMsByLane[size_t(lane)], 0) << lane;
    EXPECT_EQ(g.LapStartMsByLane[size_t(lane)], 0) << lane;
    EXPECT_EQ(g.ShownLapTimeMsByLane[size_t(lane)], 0) << lane;
    EXPECT_TRUE(g.LagBehindTextByLane[size_t(lane)].isEmpty()) << lane;
    EXPECT_TRUE(g.LagFirstTextByLane[size_t(lane)].isEmpty()) << lane;
  }
  // Best laps are checked for all eight lanes, though only four are racing: the rows beyond them
  // must not keep the 5000 set above.
  for (int lane = 1; lane <= 8; ++lane) EXPECT_EQ(g.BestLapMsByLane[size_t(lane)], kNoBestLapMs);
  EXPECT_EQ(g.RaceEndMs, kNoDeadlineMs);
  EXPECT_EQ(g.RaceOverState, RaceOver::Running);

  // After both, a first crossing at clock 0 counts.
  race::CountLap(1, 0);
  // The count goes from -1 to 0: the first crossing starts lap one and completes none.
  EXPECT_EQ(g.LapCountByLane[1], 0);
}

TEST_F(RaceEngine, StartResetSeedsTheDemoFromTheSharedGenerator) {
  // Four draws a lane, in the order next crossing, spread, minimum, slow weight. Lane 1 takes 0.5,
  // 0.25, 0.0 and 0.99; lane 2 takes the other four. A change in the order or number of draws
  // shifts every value below.
  seams.random = SequenceRandom({0.5, 0.25, 0.0, 0.99, 0.0, 0.999, 0.5, 0.0});
  race::StartReset();
  // Minimum lap 2 s: next crossing 400, spread 200 + 312.5, minimum 3000, slow weight 18.
  EXPECT_EQ(g.DemoNextMsByLane[1], 400);
  // 512.5 becomes 512, and lane 2's 200 + 0.999 * 1250 = 1448.75 becomes 1448: the fraction is
  // dropped, not rounded.
  EXPECT_EQ(g.DemoRangeMsByLane[1], 512);
  EXPECT_EQ(g.DemoMinMsByLane[1], 3000);
  EXPECT_EQ(g.DemoSlowByLane[1], 18);
  EXPECT_EQ(g.DemoNextMsByLane[2], 100);
  EXPECT_EQ(g.DemoRangeMsByLane[2], 1448);
  EXPECT_EQ(g.DemoMinMsByLane[2], 3375);
  EXPECT_EQ(g.DemoSlowByLane[2], 1);
}

TEST_F(RaceEngine, LoadNamesReadsUpToEightNamesAndLabelsTheLanes) {
  g.NumLanes = 8;
  // The quotes keep the comma inside the third name. The list ends after three names, so lanes 4
  // to 8 get their default ones.
  writeNames("Ann\r\nBob\r\n\"Cy, Jr\"\r\n");
  race::LoadNames();
  EXPECT_EQ(names(), (QStringList{"Ann", "Bob", "Cy, Jr", "Racer 4", "Racer 5", "Racer 6", "Racer 7", "Racer 8"}));
  EXPECT_EQ(nameCaptions()[2], " Cy, Jr");

  writeNames("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\n");
  race::LoadNames();
  EXPECT_EQ(names(), (QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}));

  // A heat race names only the lanes of its sequence; a disabled lane says so; no name, no caption.
  g.RaceFormat.HeatRace = -1;
  // Lanes 3, 1 and 2 are in the heat and lane 4 is not. Lane 2 has the name b and a place in the
  // sequence, yet its disabled state decides the caption.
  modRotation::LaneSequence = "3102";
  appSettings().installationControls.Disable[2] = 1;
  writeNames("a\r\nb\r\nc\r\n\"\"\r\n");
  race::LoadNames();
  EXPECT_EQ(nameCaptions().mid(0, 5), (QStringList{" a", " Disabled", " c", "", " "}));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(RaceEngine, MissingNameListIsReportedAndChangesNothing) {
  writeNames("Ann\r\n");
  race::LoadNames();
  QFile::remove(folders.dataFolder() + "racers/Racers.txt");
  // A caption the name list could not produce: if the failed load redrew even one label before
  // giving up, this text would be gone.
  raceScreen.lblName[2].Caption = " kept";
  race::LoadNames();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Error 53 (File not found) in procedure LoadNames of Form frmVynTimer");
  EXPECT_TRUE(seams.prompts.messages()[0].title.isEmpty());
  EXPECT_EQ(g.RacerNameByLane[1], "Ann");
  EXPECT_EQ(raceScreen.lblName[2].Caption, " kept");

  // An empty list reads no name at all.
  writeNames("");
  race::LoadNames();
  EXPECT_EQ(g.RacerNameByLane[1], "Ann");
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}

TEST_F(RaceEngine, RacerResetsOfTheEventAndOfThePoints) {
  modRotation::NumRacers = 3;
  // Records outside 1 to NumRacers are filled too, so that the checks show how far each reset
  // reaches.
  for (int r = 0; r <= 200; ++r) {
    RacerRecord& racer = modRotation::Racers(r);
    racer.BestLapByLane(2) = 4000;
    racer.LapsByLane(2) = 7;
    racer.PointsAdjustByLane(2) = 1;
    racer.LapsByRun(16, 2) = 7;
    racer.PointsByRun(3, 2) = 9;
    racer.TimeByRun(3, 2) = 500;
    racer.BestLapByRun(3, 2) = 4000;
    racer.TotalLaps = 7;
    racer.TotalPoints = 9;
    racer.BestLap = 4000;
  }
  // Reaches only records 1 to 3 and clears lane values and totals; the overall best lap and the
  // values by run stay. Records 0 and 4 prove both ends of the range.
  race::ResetPointsArray();
  EXPECT_EQ(modRotation::Racers(1).BestLapByLane(2), 0);
  EXPECT_EQ(modRotation::Racers(3).TotalLaps, 0);
  EXPECT_EQ(modRotation::Racers(3).BestLap, 4000);
  EXPECT_EQ(modRotation::Racers(3).LapsByRun(16, 2), 7);
  EXPECT_EQ(modRotation::Racers(0).TotalLaps, 7);
  EXPECT_EQ(modRotation::Racers(4).TotalPoints, 9);

  // Ignores NumRacers and covers the table from 0 to 200. Best laps go to kNoBestLapMs here, where
  // the points reset writes 0.
  race::ResetRacerArrays();
  for (int r : {0, 4, 200}) {
    const RacerRecord& racer = modRotation::Racers(r);
    EXPECT_EQ(racer.BestLapByLane(2), kNoBestLapMs);
    EXPECT_EQ(racer.LapsByRun(16, 2), 0);
    EXPECT_EQ(racer.TotalPoints, 0);
    EXPECT_EQ(racer.BestLap, kNoBestLapMs);
    EXPECT_EQ(racer.PointsByRun(3, 2), 9);  // points of runs: the master reset
    EXPECT_EQ(racer.TimeByRun(3, 2), 0);  // an earlier event's run times count no more
    EXPECT_EQ(racer.BestLapByRun(3, 2), 0);
  }
  modRotation::Racers(5).TotalLaps = 3;
  race::MasterReset();
  EXPECT_EQ(modRotation::Racers(200).PointsByRun(3, 2), 0);
  EXPECT_EQ(modRotation::Racers(5).TotalLaps, 0);

  // NumRacers beyond the table is bounded.
  modRotation::NumRacers = 999;
  race::ResetPointsArray();
}

TEST_F(RaceEngine, LapTablesAndOneLaneResets) {
  g.LapTimes[3][3000] = 1.0f;
  g.SortedLapTimes[8][0] = 1.0f;
  g.LapCountByLane[3] = 12;
  modVynTimer::ResetLaneLaps(3);
  EXPECT_EQ(g.LapCountByLane[3], -1);
  EXPECT_EQ(g.LapTimes[3][3000], 0.0f);
  // 0 and 99 are no lanes; these calls only have to return without touching memory outside the
  // tables.
  modVynTimer::ResetLaneLaps(0);
  modVynTimer::ResetLaneLaps(99);
  race::ResetSortedLapTimesArray();
  EXPECT_EQ(g.SortedLapTimes[8][0], 0.0f);
}

TEST_F(RaceEngine, TicksRedrawEverySixthTick) {
  // The lane's count changes on every tick; its row shows the count of the redraw ticks only.
  g.IsPractice = -1;
  // Fixes the phase of the redraw: counted from 0, ticks 6 and 12 draw.
  g.ScreenDivider = 0;
  QStringList shown;
  for (int tick = 1; tick <= 13; ++tick) {
    g.LapCountByLane[1] = int16_t(tick);
    race::Timer1_Timer(30);
    shown << raceScreen.lblLapNum[1].Caption;
  }
  EXPECT_EQ(shown, (QStringList{"", "", "", "", "", "6", "6", "6", "6", "6", "6", "12", "12"}));
}

TEST_F(RaceEngine, DemoCrossesALaneOnceItsTimeIsStrictlyPast) {
  startDemo();
  // The first crossing uses two draws, 0.5 and 0.95, as it has no slow lap; the second uses three,
  // the last one for the length of the slow part.
  seams.random = SequenceRandom({0.5, 0.95, 0.5, 0.0, 0.5});
  g.DemoNextMsByLane[2] = 60;
  g.DemoRangeMsByLane[2] = 1000;
  g.DemoMinMsByLane[2] = 3000;
  g.DemoSlowByLane[2] = 9;
  race::Timer1_Timer(30);
  race::Timer1_Timer(30);  // clock 60: not below
  EXPECT_EQ(g.LapCountByLane[2], -1);
  race::Timer1_Timer(31);  // clock 91
  EXPECT_EQ(g.HwTimeMs, 91);
  EXPECT_EQ(g.LapCountByLane[2], 0);
  // r1 0.5: 1000 * 0.5 + 3000 + 91; r2 0.95: 9 is not above 9.5, no slow lap.
  EXPECT_EQ(g.DemoNextMsByLane[2], 3591);

  // A slow lap: weight 10 is above r2 0.0 x 10; r3 0.5 adds 2500.
  g.DemoSlowByLane[2] = 10;
  g.DemoNextMsByLane[2] = 0;
  race::Timer1_Timer(30);
  EXPECT_EQ(g.DemoNextMsByLane[2], 3500 + 121 + 2500);
}

// The demo clock after about 24.8 days: it stops at the top of its range instead of wrapping to
// a negative time, and the next simulated crossing is never due before the clock.
TEST_F(RaceEngine, DemoClockStopsAtTheTopOfItsRange) {
  startDemo();
  seams.random = SequenceRandom({0.5, 0.0, 0.5});
  // The first tick brings the clock to 10 below the top, past lane 2's time at 20 below. The next
  // crossing would lie 6000 ms later, beyond the range, and is held at the top. Since a crossing
  // needs a clock strictly past its time, the stopped clock never reaches it and the count stays
  // 0.
  g.HwTimeMs = 2147483647 - 40;
  g.DemoNextMsByLane[2] = 2147483647 - 20;
  g.DemoRangeMsByLane[2] = 1000;
  g.DemoMinMsByLane[2] = 3000;
  g.DemoSlowByLane[2] = 10;
  // The time from startDemo is already past at this clock, so without this the other lanes would
  // cross too and use up lane 2's draws.
  for (int lane : {1, 3, 4}) g.DemoNextMsByLane[size_t(lane)] = 2147483647;
  race::Timer1_Timer(30);
  EXPECT_EQ(g.HwTimeMs, 2147483647 - 10);
  EXPECT_EQ(g.LapCountByLane[2], 0);
  EXPECT_EQ(g.DemoNextMsByLane[2], 2147483647);
  race::Timer1_Timer(30);
  race::Timer1_Timer(30);
  EXPECT_EQ(g.HwTimeMs, 2147483647);
  EXPECT_EQ(g.LapCountByLane[2], 0);
}

TEST_F(RaceEngine, DemoInAHeatRaceCrossesOnlyTheLanesOfTheSequence) {
  startDemo();
  g.RaceFormat.HeatRace = -1;
  modRotation::LaneSequence = "31";
  // All four lanes are due at once, so the sequence alone decides which of them cross.
  for (int lane = 1; lane <= 4; ++lane) g.DemoNextMsByLane[size_t(lane)] = 0;
  race::Timer1_Timer(30);
  EXPECT_EQ(g.LapCountByLane[1], 0);
  EXPECT_EQ(g.LapCountByLane[2], -1);
  EXPECT_EQ(g.LapCountByLane[3], 0);
  EXPECT_EQ(g.LapCountByLane[4], -1);
}

TEST_F(RaceEngine, WithoutDemoTheClockMovesOnlyThroughTheInterface) {
  // Each read of the port moves the race clock on by 25 ms: one read a tick.
  vyntest::TrackStandIn track;
  track.stepMs = 25;
  Protocol = std::make_unique<vyntest::StandInReads>(track, std::make_unique<vyntest::RecordingProtocol>());
  race::Timer1_Timer(30);
  race::Timer1_Timer(30);
  // Two reads of 25 ms, not two ticks of 30 ms: without demo mode the tick's argument does not
  // move the clock.
  EXPECT_EQ(g.HwTimeMs, 50);
  // Protocol outlives this test while track is local to it, so the reader built on track goes
  // first.
  Protocol.reset();
}

TEST_F(RaceEngine, ClockCountsUpOrShowsTheTimeLeft) {
  g.HwTimeMs = 125999;
  race::clock();
  EXPECT_EQ(raceScreen.lblClock, "02:05");

  g.RaceFormat.RaceType = 3;
  g.RaceFormat.RaceEndBy = "Number of Minutes";
  g.RaceFormat.RaceMinutes = 5;
  g.RaceStartMs = 1000;
  race::clock();  // 300000 - 125999 + 1000 = 175001 ms left
  EXPECT_EQ(raceScreen.lblClock, "02:55");
  // The time left would be 300000 - 400000 + 1000 = -99000 ms; it is shown as zero, not as a
  // negative time.
  g.HwTimeMs = 400000;
  race::clock();
  EXPECT_EQ(raceScreen.lblClock, "00:00");

  g.RaceFormat.RaceType = 0;  // practice counts up whatever the limit
  // 6005 seconds: the minutes run on past 99 instead of turning into hours.
  g.HwTimeMs = 6000 * 1000 + 5000;
  race::clock();
  EXPECT_EQ(raceScreen.lblClock, "100:05");
}

TEST_F(RaceEngine, DemoPracticeRunsForAnHourWithTheRealGenerator) {
  // The fixed seed makes the hour repeatable. 120000 ticks of 30 ms are 3600000 ms.
  UniformRandom random(7);
  services().setRandom(&random);
  g.DemoMode = 1;
  g.IsPractice = -1;
  g.NumLanes = 8;
  race::Reset();
  race::StartReset();
  for (int tick = 0; tick < 120000; ++tick) race::Timer1_Timer(30);
  // The engine was given a pointer to the local generator, so the fixture's own is put back before
  // that one goes out of scope.
  services().setRandom(&seams.random);
  for (int lane = 1; lane <= 8; ++lane) {
    const int count = g.LapCountByLane[size_t(lane)];
    // The limits allow an average lap of about 2.8 to 9 seconds, wide enough for the random spread
    // and the slow laps.
    EXPECT_GT(count, 400) << lane;
    EXPECT_LT(count, 1300) << lane;
    EXPECT_GT(g.BestLapMsByLane[size_t(lane)], 2000);
    EXPECT_EQ(raceScreen.lblLapNum[size_t(lane)].Caption, QString::number(count));  // the last tick redrew
  }
  // The last drawing saw 3599970 ms, one tick short of the hour.
  EXPECT_EQ(raceScreen.lblClock, "59:59");  // the clock is drawn before the tick's time is added
}

TEST_F(RaceEngine, RaceRowsFollowTheRankingAndTheLaneState) {
  g.RaceFormat.RaceType = 3;
  raceScreen.lblLapNumber = LapColumn::Lap;
  raceScreen.lblBestLap = BestColumn::BestLap;
  raceScreen.lblLag = LagColumn::LagBehind;
  // Entry 0 is a filler, so that the index is the lane number.
  const int32_t counts[] = {0, 12, 12, -1, 3};
  const int32_t ends[] = {0, 40000, 39000, 0, 41000};
  const int32_t shown[] = {0, 9999, 10500, 0, 75200};
  for (int lane = 1; lane <= 4; ++lane) {
    g.LapCountByLane[size_t(lane)] = int16_t(counts[lane]);
    g.LapEndMsByLane[size_t(lane)] = ends[lane];
    g.ShownLapTimeMsByLane[size_t(lane)] = shown[lane];
  }
  g.BestLapMsByLane[2] = 9876;
  g.HwTimeMs = 40000;
  g.LapHoldUntilMsByLane[1] = 41000;  // lane 1 crossed under a second ago
  g.ShortLapFlagByLane[4] = 1;
  appSettings().installationControls.Disable[4] = 1;
  // Lanes 1 and 2 both have 12 laps; lane 2 leads because its last lap ended at 39000, before
  // 40000. Lane 4 follows with 3 laps, and lane 3 without a crossing comes last.
  race::UpdateRaceScreen();  // order 2, 1, 4, 3

  const auto row = [](int r) {
    return QStringList{raceScreen.lblName[size_t(r)].Caption, raceScreen.lblLapNum[size_t(r)].Caption,
                       raceScreen.lblLapTime[size_t(r)].Caption, raceScreen.lblBest[size_t(r)].Caption,
                       raceScreen.lblLagTime[size_t(r)].Caption};
  };
  // From ten seconds on a lap time has two decimals, 10500 as 10.50, while 9999 keeps three.
  EXPECT_EQ(row(1), (QStringList{" Racer 2", "12", "10.50", "9.876 ", "0.000"}));
  // The star marks a lane whose hold time, 41000, is still ahead of the clock at 40000. The gap is
  // 40000 - 39000 ms on equal laps; row 3 is behind by laps instead, 12 - 3 = 9.
  EXPECT_EQ(row(2), (QStringList{" Racer 1", "*12", "9.999", "", "1.000"}));
  EXPECT_EQ(row(3), (QStringList{" Disabled", "3", "", "", "9Lap"}));
  EXPECT_EQ(row(4), (QStringList{" Racer 3", "", "0.000", "", ""}));
  EXPECT_EQ(raceScreen.lblName[1].BackColor, 0x202020);  // the row colour of lane 2
  EXPECT_EQ(raceScreen.lblLapTime[3].BackColor, kColorBlack);  // lane 4's short lap
  EXPECT_EQ(raceScreen.lblLapTime[3].ForeColor, kColorWhite);

  // A heat race leaves the lanes outside its sequence without name and lap time.
  g.RaceFormat.HeatRace = -1;
  modRotation::LaneSequence = "21";
  // Lane 3, in row 4, gets a lap time, so the blank below comes from the sequence and not from a
  // lack of data.
  g.ShownLapTimeMsByLane[3] = 5000;
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblName[4].Caption, "");
  EXPECT_EQ(raceScreen.lblLapTime[4].Caption, "");

  // Lap times of a minute and more show whole seconds.
  g.RaceFormat.HeatRace = 0;
  // Row 3 is lane 4, whose 75200 ms stayed hidden while the lane was disabled.
  appSettings().installationControls.Disable[4] = 0;
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblLapTime[3].Caption, "75");
}

TEST_F(RaceEngine, PracticeRowsStayInLaneOrder) {
  g.IsPractice = -1;
  raceScreen.lblBestLap = BestColumn::Mph;
  raceScreen.lblLag = LagColumn::BestLap;
  g.SpeedMultiplierByLane[2] = 100.0f;
  g.LapCountByLane[2] = 2;
  g.ShownLapTimeMsByLane[2] = 4000;
  g.BestLapMsByLane[2] = 3950;
  g.LapCountByLane[3] = 1;
  g.ShownLapTimeMsByLane[3] = 4000;
  race::UpdatePracticeScreen();
  EXPECT_EQ(raceScreen.lblLapNum[2].Caption, "2");
  EXPECT_EQ(raceScreen.lblLapTime[2].Caption, "4.000");
  // 100 / 4.000 s, from the lap time shown; the best lap of 3.950 s would give 25.3.
  EXPECT_EQ(raceScreen.lblBest[2].Caption, "25.0 ");
  EXPECT_EQ(raceScreen.lblLagTime[2].Caption, "3.950 ");
  EXPECT_EQ(raceScreen.lblBest[3].Caption, "");  // speed needs two laps
  EXPECT_EQ(raceScreen.lblLapNum[1].Caption, "");  // no crossing yet

  // Selling track time: a lane whose time is not running shows no lap time.
  appSettings().installation.SellTimeEnabled = 1;
  // Only the running flag changes; the lap time of 4000 is still stored, so the empty label comes
  // from the sell-time rule.
  g.SellRunningByLane[2] = 0;
  race::UpdatePracticeScreen();
  EXPECT_EQ(raceScreen.lblLapTime[2].Caption, "");
}
