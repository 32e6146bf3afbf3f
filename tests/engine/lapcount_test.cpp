#include "engine/finishrules.h"
#include "engine/ranking.h"
#include "enginefixture.h"
#include "results/resultgrids.h"

#include <QFileInfo>

using namespace vyn;
using vyntest::EngineTest;

namespace {

// The wave files played, as folder name and file ("LapSound/lap.wav").
QStringList played(const RecordingWavePlayer& player) {
  QStringList out;
  for (const auto& play : player.plays) {
    const QFileInfo info(play.file);
    out << info.dir().dirName() + QLatin1Char('/') + info.fileName();
  }
  return out;
}

class LapCount : public EngineTest {};

}  // namespace

TEST_F(LapCount, FirstCrossingAtClockZeroCountsAndNeverMakesABestLap) {
  cross(1, 0);
  EXPECT_EQ(laps(1), 0);
  EXPECT_EQ(g.BestLapMsByLane[1], kNoBestLapMs);
  cross(1, 100);  // inside the debounce window
  EXPECT_EQ(laps(1), 0);

  // A first crossing only 100 ms after the start still counts, timed from the start of the clock.
  cross(2, 100);
  EXPECT_EQ(laps(2), 0);
  EXPECT_EQ(g.ShownLapTimeMsByLane[2], 100);
  EXPECT_FLOAT_EQ(g.LapTimes[2][0], 0.1f);
  EXPECT_EQ(g.BestLapMsByLane[2], kNoBestLapMs);

  // Races that begin with lap 1.
  g.FirstLapMinus1 = 0;
  race::StartReset();
  race::Reset();
  cross(3, 5000);
  EXPECT_EQ(laps(3), 1);
}

TEST_F(LapCount, DebounceWindowMovesWithEveryIgnoredCrossing) {
  cross(1, 1000);
  cross(1, 1599);  // 599 ms: ignored, but restarts the window
  cross(1, 2198);  // 599 ms after the ignored one: ignored too
  EXPECT_EQ(laps(1), 0);
  EXPECT_EQ(g.LastTriggerMsByLane[1], 2198);
  cross(1, 4798);  // 2600 ms after the last trigger, 3798 ms after the counted crossing
  EXPECT_EQ(laps(1), 1);
  EXPECT_EQ(g.ShownLapTimeMsByLane[1], 3798);
}

TEST_F(LapCount, LapAtTheMinimumIsShortAndShownButNotCounted) {
  cross(1, 1000);
  seams.sounds.plays.clear();
  g.PositionByLane[1] = 3;
  cross(1, 3000);  // exactly 2.000 s
  EXPECT_EQ(laps(1), 0);
  EXPECT_EQ(g.ShortLapFlagByLane[1], 1);
  EXPECT_EQ(g.ShownLapTimeMsByLane[1], 2000);
  EXPECT_EQ(played(seams.sounds), QStringList{"LapSound/MinLap.wav"});
  const ScreenLabel& label = raceScreen.lblLapTime[3];
  EXPECT_EQ(label.Caption, "2");
  EXPECT_EQ(label.BackColor, kColorBlack);
  EXPECT_EQ(label.ForeColor, kColorWhite);

  // The lap start stayed at the counted crossing: the next lap is timed from it.
  cross(1, 3601);
  EXPECT_EQ(laps(1), 1);
  EXPECT_EQ(g.ShownLapTimeMsByLane[1], 2601);
  EXPECT_EQ(g.ShortLapFlagByLane[1], 0);
}

TEST_F(LapCount, BreakOutModeRestartsTheLapClockAtEveryCrossing) {
  struct Case {
    int32_t lapMs;
    QStringList sounds;
    int counted;
  };
  const Case cases[] = {
      {1999, {"Vynsound/MinLap.wav", "LapSound/MinLap.wav"}, 0},
      {2000, {"LapSound/MinLap.wav"}, 0},
      {2001, {}, 1},
  };
  for (const Case& c : cases) {
    race::StartReset();
    race::Reset();
    g.MinLapBreakOut = 1;
    cross(1, 1000);
    seams.sounds.plays.clear();
    cross(1, 1000 + c.lapMs);
    EXPECT_EQ(played(seams.sounds), c.sounds) << c.lapMs;
    EXPECT_EQ(laps(1), c.counted) << c.lapMs;
    EXPECT_EQ(g.LapStartMsByLane[1], 1000 + c.lapMs) << c.lapMs;
  }
}

// After the track interface's line was away or noisy, the race clock of the crossings before
// cannot be held against the next ones: each lane's next crossing counts its lap without a lap
// time (none stored, shown, spoken or made a best lap; the live lap window shows the lap with an
// empty cell) and starts the lap timing again; the crossing after it is a lap like any other.
TEST_F(LapCount, TheCrossingAfterARestartOfTheLapTimingCountsItsLapWithoutATime) {
  g.AnnounceByLane[1] = 1;
  resultGrids.liveLapsVisible = true;
  cross(1, 1000);
  cross(1, 5000);
  ASSERT_EQ(laps(1), 1);
  ASSERT_EQ(g.BestLapMsByLane[1], 4000);
  g.HwTimeMs = 5200;  // the race clock when the line came back
  race::RestartLapTiming();
  seams.sounds.plays.clear();
  seams.speech.texts.clear();

  // 300 ms after the restart: counted (not within the debounce of the crossing at 5000, not short).
  cross(1, 5500);
  EXPECT_EQ(laps(1), 2);
  EXPECT_EQ(g.ShownLapTimeMsByLane[1], kNoLapTimeMs);
  EXPECT_EQ(g.LapTimes[1][2], kNoLapTime);
  EXPECT_EQ(g.SortedLapTimes[1][2], kNoLapTime);
  EXPECT_EQ(g.BestLapMsByLane[1], 4000);
  EXPECT_EQ(g.ShortLapFlagByLane[1], 0);
  EXPECT_EQ(g.LapEndMsByLane[1], 5500);
  EXPECT_TRUE(seams.speech.texts.isEmpty());
  EXPECT_FALSE(sounds().contains("MinLap.wav"));
  EXPECT_EQ(resultGrids.liveLaps.textMatrix(3, 1), "");
  EXPECT_EQ(resultGrids.liveLaps.textMatrix(3, 0), "2");
  race::UpdateRaceScreen();
  EXPECT_EQ(raceScreen.lblLapTime[size_t(g.PositionByLane[1])].Caption, "");

  // The next laps are timed as ever: a new best, then a short lap.
  cross(1, 9400);
  EXPECT_EQ(laps(1), 3);
  EXPECT_EQ(g.LapTimes[1][3], 3.9f);
  EXPECT_EQ(g.BestLapMsByLane[1], 3900);
  EXPECT_EQ(seams.speech.texts, QVector<QString>{"3.9"});
  EXPECT_EQ(resultGrids.liveLaps.textMatrix(4, 1), "03.900");
  cross(1, 10400);
  EXPECT_EQ(laps(1), 3);
  EXPECT_EQ(g.ShortLapFlagByLane[1], 1);

  // A lane without a crossing yet: its first crossing has no time either.
  cross(2, 6000);
  EXPECT_EQ(laps(2), 0);
  EXPECT_EQ(g.ShownLapTimeMsByLane[2], kNoLapTimeMs);
  EXPECT_EQ(g.LapTimes[2][0], kNoLapTime);

  // However soon after the restart, the crossing counts; the debounce holds from it on.
  g.HwTimeMs = 20000;
  race::RestartLapTiming();
  cross(1, 20100);
  EXPECT_EQ(laps(1), 4);
  EXPECT_EQ(g.LapTimes[1][4], kNoLapTime);
  EXPECT_EQ(g.BestLapMsByLane[1], 3900);
  cross(1, 20400);
  EXPECT_EQ(laps(1), 4);
}

// A crossing read while the line may still carry noise counts only when a car can have driven a
// lap since the lane's last counted crossing: at least the minimum lap time (2 s) and half the
// lane's best lap of the race. A made-up crossing early in a lap is dropped; one late in a lap
// counts the lap, and the real crossing after it is dropped, so the count stays right. Either way
// no lap time comes of it, and a dropped crossing leaves the debounce alone.
TEST_F(LapCount, ADoubtfulCrossingCountsOnlyWhenALapIsPlausible) {
  cross(1, 1000);
  cross(1, 7000);  // best 6.000 s: half of it is above the minimum
  cross(2, 1000);
  cross(2, 4000);  // best 3.000 s: the minimum is above half of it
  cross(4, 1000);
  cross(4, 5000);  // best 4.000 s
  struct Case {
    int lane;
    int32_t T;
    int laps;  // the lane's count after it
  };
  const Case cases[] = {
      {1, 9999, 1},   // 2999 ms after its last crossing: less than half its best
      {1, 10000, 2},  // 3000 ms: counted
      {1, 12999, 2},
      {1, 13000, 3},
      {2, 5999, 1},   // 1999 ms: less than the minimum lap time
      {2, 6000, 2},
      {3, 1999, -1},  // a lane without a crossing: from the start of the clock
      {3, 2000, 0},
      {4, 8000, 2},   // made up 3000 ms into a lap of 4000 ms: counts the lap
      {4, 9000, 2},   // the real crossing 1000 ms later: dropped
  };
  for (const Case& c : cases) {
    const int32_t lastTrigger = g.LastTriggerMsByLane[size_t(c.lane)];
    const int before = laps(c.lane);
    race::CountDoubtfulLap(int16_t(c.lane), c.T);
    EXPECT_EQ(laps(c.lane), c.laps) << c.lane << " at " << c.T;
    if (laps(c.lane) == before) {
      EXPECT_EQ(g.LastTriggerMsByLane[size_t(c.lane)], lastTrigger) << c.lane << " at " << c.T;
    } else {
      EXPECT_EQ(g.LapTimes[size_t(c.lane)][size_t(std::max(c.laps, 0))], kNoLapTime) << c.lane << " at " << c.T;
      EXPECT_EQ(g.ShownLapTimeMsByLane[size_t(c.lane)], kNoLapTimeMs) << c.lane << " at " << c.T;
    }
  }
  EXPECT_EQ(g.BestLapMsByLane[1], 6000);
  EXPECT_EQ(g.BestLapMsByLane[2], 3000);
  EXPECT_EQ(g.BestLapMsByLane[3], kNoBestLapMs);
  EXPECT_EQ(g.BestLapMsByLane[4], 4000);
  // Lanes outside the track are nothing.
  race::CountDoubtfulLap(0, 50000);
  race::CountDoubtfulLap(5, 50000);
  EXPECT_EQ(g.LapCountByLane[5], 0);
}

TEST_F(LapCount, FinishedLanesIgnoreCrossingsWithoutTouchingTheDebounce) {
  g.RaceFormat.RaceType = 2;
  g.RaceFormat.RaceEndBy = QStringLiteral("Number of Laps");
  g.RaceFormat.NumLaps = 10;
  g.LapCountByLane[1] = 10;
  g.LastTriggerMsByLane[1] = 1234;
  cross(1, 50000);
  EXPECT_EQ(laps(1), 10);
  EXPECT_EQ(g.LastTriggerMsByLane[1], 1234);

  // A lap-limited heat format: the crossing passes the debounce, then stops at the limit.
  g.RaceFormat.RaceType = 7;
  g.LapCountByLane[1] = 11;
  cross(1, 60000);
  EXPECT_EQ(laps(1), 11);
  EXPECT_EQ(g.LastTriggerMsByLane[1], 60000);

  // A lane at its finish lap, and a lane at the last lap of the lap tables.
  g.RaceFormat.RaceType = 3;
  g.FinishLapByLane[2] = 7;
  g.LapCountByLane[2] = 7;
  g.LapCountByLane[3] = kLastLap;
  cross(2, 70000);
  cross(3, 70000);
  EXPECT_EQ(laps(2), 7);
  EXPECT_EQ(laps(3), kLastLap);
  EXPECT_EQ(g.LastTriggerMsByLane[2], kNoCrossingSeenMs);
}

TEST_F(LapCount, HeatLaneWithoutACrossingAtTheCheckeredFlagCountsOneLapOnly) {
  // Heat 2 of a lap heat: the racer in lane 4 has laps from heat 1 but has not crossed yet when
  // the leader takes the checkered flag, so its finish lap is its count + 1 = 0.
  vyntest::heatOne(4, QStringLiteral("1234"));
  g.RaceFormat.RaceType = RaceTypes::RotationLapHeats;
  g.RaceFormat.RaceEndBy = QString::fromLatin1(kRaceEndByLaps);
  g.RaceFormat.NumLaps = 4;
  modRotation::Racers(4).TotalLaps = 10;
  g.LapCountByLane[1] = 4;
  g.LapEndMsByLane[1] = 16000;
  race::ComputePosition();
  race::FinishCheckeredFlag();
  ASSERT_EQ(g.FinishLapByLane[4], 0);

  // Its first crossing counts as lap 1 of the heat; the lane is then finished.
  for (int32_t T : {17000, 21000, 25000}) cross(4, T);
  EXPECT_EQ(laps(4), 1);
  EXPECT_EQ(modRotation::Racers(4).TotalLaps, 11);
  EXPECT_EQ(g.LapEndMsByLane[4], 17000);
}

TEST_F(LapCount, OutOfRangeLanesAreIgnored) {
  const auto before = g.LastTriggerMsByLane;
  for (int lane : {0, 5, 9, -1, 32767}) cross(lane, 5000);
  EXPECT_EQ(g.LastTriggerMsByLane, before);
}

TEST_F(LapCount, CountedLapsFillTheLaneTheLapTablesAndTheRacerRecord) {
  modRotation::RacerByLaneHeat(2, 1) = 5;
  modRotation::RunByRacerHeat(5, 1) = 3;
  RacerRecord& racer = modRotation::Racers(5);
  racer.BestLap = kNoBestLapMs;
  g.TrackCallActive = -1;

  cross(2, 700);
  cross(2, 5021);
  EXPECT_EQ(laps(2), 1);
  EXPECT_EQ(g.MaxLapCount, 1);
  EXPECT_FLOAT_EQ(g.LapTimes[2][1], 4.321f);
  EXPECT_FLOAT_EQ(g.SortedLapTimes[2][1], 4.321f);
  EXPECT_EQ(g.LapEndMsByLane[2], 5021);
  EXPECT_EQ(g.LapStartMsByLane[2], 5021);
  EXPECT_EQ(g.LapHoldUntilMsByLane[2], 5021 + 5000);
  EXPECT_EQ(g.BestLapMsByLane[2], 4321);
  EXPECT_EQ(racer.TotalLaps, 1);  // the crossing to lap 0 adds nothing
  EXPECT_EQ(racer.LapsByLane(2), 1);
  EXPECT_EQ(racer.LapsByRun(3, 2), 1);
  EXPECT_EQ(racer.TimeByRun(3, 2), 5021);
  EXPECT_EQ(racer.BestLapByLane(2), 4321);
  EXPECT_EQ(racer.BestLapByRun(3, 2), 4321);
  EXPECT_EQ(racer.BestLap, 4321);

  // A slower lap leaves the bests alone; a lower racer best from another lane stays.
  racer.BestLap = 4000;
  g.TrackCallActive = 0;
  cross(2, 10021);
  EXPECT_EQ(g.BestLapMsByLane[2], 4321);
  EXPECT_EQ(racer.BestLap, 4000);
  EXPECT_EQ(g.LapHoldUntilMsByLane[2], 11021);
  cross(2, 13021);
  EXPECT_EQ(g.BestLapMsByLane[2], 3000);
  EXPECT_EQ(racer.BestLap, 3000);
  EXPECT_EQ(racer.TotalLaps, 3);
}

TEST_F(LapCount, HeatRacersWithLapsBeginTheirHeatWithLapOne) {
  g.RaceFormat.HeatRace = -1;
  g.RaceFormat.RaceType = 5;
  modRotation::RacerByLaneHeat(1, 1) = 1;
  modRotation::RacerByLaneHeat(2, 1) = 2;
  modRotation::Racers(1).TotalLaps = 12;
  cross(1, 1000);
  cross(2, 1000);
  EXPECT_EQ(laps(1), 1);
  EXPECT_EQ(modRotation::Racers(1).TotalLaps, 13);
  EXPECT_EQ(laps(2), 0);

  // Not in a championship.
  race::StartReset();
  race::Reset();
  g.RaceFormat.RaceType = 4;
  cross(1, 1000);
  EXPECT_EQ(laps(1), 0);
}

TEST_F(LapCount, TableIndexesOutsideTheTablesCountTheLaneButTouchNoRacer) {
  const auto check = [](const char* what) {
    race::StartReset();
    race::Reset();
    cross(1, 1000);
    cross(1, 4000);
    EXPECT_EQ(laps(1), 1) << what;
    EXPECT_EQ(g.BestLapMsByLane[1], 3000) << what;
  };
  modRotation::CurHeat = 201;
  check("heat beyond the tables");
  modRotation::CurHeat = 1;
  modRotation::RacerByLaneHeat(1, 1) = 250;
  check("racer beyond the tables");
  modRotation::RacerByLaneHeat(1, 1) = 3;
  modRotation::RunByRacerHeat(3, 1) = 17;
  check("run beyond the tables");
  EXPECT_EQ(modRotation::Racers(3).TotalLaps, 1);  // the racer itself is valid
  EXPECT_EQ(modRotation::Racers(3).LapsByLane(1), 1);
}

TEST_F(LapCount, LapTimesAreSpokenOncePerSwitch) {
  struct Case {
    int16_t byLane;
    int16_t box;
    int spoken;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 1}, Case{1, 1, 2}}) {
    race::StartReset();
    race::Reset();
    seams.speech.texts.clear();
    g.AnnounceByLane[1] = c.byLane;
    appSettings().sounds.AnnounceLapTimes = c.box;
    cross(1, 1000);
    seams.speech.texts.clear();  // the first crossing is spoken too
    cross(1, 5321);
    EXPECT_EQ(seams.speech.texts, QStringList(c.spoken, "4.321")) << c.byLane << c.box;
    if (c.spoken) {
      EXPECT_EQ(seams.speech.lastFlags, 1);
    }
  }
}

TEST_F(LapCount, OneLapSoundAtMostTheOverallBestFirst) {
  ModSound::LapSoundOn = {};
  ModSound::LapSoundOn[0] = 1;
  ModSound::LapSoundOn[1] = 1;
  ModSound::LapSoundOn[2] = 1;
  g.BestLapMsByLane[2] = 3500;

  cross(1, 1000);  // first crossing: the each-lap sound
  EXPECT_EQ(played(seams.sounds), QStringList{"LapSound/lap.wav"});
  seams.sounds.plays.clear();
  cross(1, 4000);  // 3000: the lane's best and the overall best
  EXPECT_EQ(played(seams.sounds), QStringList{"LapSound/best.wav"});
  seams.sounds.plays.clear();
  g.BestLapMsByLane[2] = 2500;
  cross(1, 6900);  // 2900: the lane's best, not the overall best
  EXPECT_EQ(played(seams.sounds), QStringList{"LapSound/pb.wav"});
  seams.sounds.plays.clear();
  cross(1, 10000);  // slower
  EXPECT_EQ(played(seams.sounds), QStringList{"LapSound/lap.wav"});

  seams.sounds.plays.clear();
  ModSound::LapSoundOn = {};
  cross(1, 12100);  // a best lap with every lap sound off
  EXPECT_TRUE(seams.sounds.plays.isEmpty());
}

TEST_F(LapCount, OverallBestMustBeatEveryOtherLane) {
  g.BestLapMsByLane = {0, 3000, 3000, kNoBestLapMs, 4000};
  EXPECT_FALSE(race::IsOverallBestLap(1));  // a tie
  g.BestLapMsByLane[2] = 3001;
  EXPECT_TRUE(race::IsOverallBestLap(1));
  EXPECT_FALSE(race::IsOverallBestLap(2));
  g.NumLanes = 1;
  g.BestLapMsByLane[1] = 9000;
  EXPECT_TRUE(race::IsOverallBestLap(1));
}

TEST_F(LapCount, ManualCorrectionsStayInsideTheTablesAlsoOnAFinishedLane) {
  modRotation::RacerByLaneHeat(1, 1) = 2;
  RacerRecord& racer = modRotation::Racers(2);
  g.LapCountByLane[1] = 0;

  race::SubtractLap(1);
  EXPECT_EQ(laps(1), -1);
  EXPECT_EQ(racer.TotalLaps, -1);
  EXPECT_EQ(racer.LapsByLane(1), -1);
  race::SubtractLap(1);  // never below "no crossing"
  EXPECT_EQ(laps(1), -1);
  race::AddLap(1);
  race::AddLap(1);
  EXPECT_EQ(laps(1), 1);
  EXPECT_EQ(racer.TotalLaps, 1);
  EXPECT_EQ(sounds(), (QStringList{"Remove Lap.wav", "Add Lap.wav", "Add Lap.wav"}));

  // A lane at its finish lap counts no more crossings, but the keys still correct it: a spurious
  // final lap comes off and a missed one goes back on.
  g.FinishLapByLane[1] = 2;
  race::AddLap(1);
  EXPECT_EQ(laps(1), 2);
  cross(1, 90000);
  EXPECT_EQ(laps(1), 2);
  race::SubtractLap(1);
  EXPECT_EQ(laps(1), 1);
  EXPECT_EQ(racer.LapsByLane(1), 1);
  race::AddLap(1);
  race::AddLap(1);
  EXPECT_EQ(laps(1), 3);
  EXPECT_EQ(racer.TotalLaps, 3);

  // The last lap of the lap tables.
  g.FinishLapByLane[1] = kFinishLapNotAssigned;
  g.LapCountByLane[1] = kLastLap - 1;
  race::AddLap(1);
  race::AddLap(1);
  EXPECT_EQ(laps(1), kLastLap);
  cross(1, 100000);
  EXPECT_EQ(laps(1), kLastLap);

  // A lap race lane that has driven its laps: its last lap can be taken off and put back.
  g.RaceFormat.RaceType = 2;
  g.RaceFormat.RaceEndBy = QStringLiteral("Number of Laps");
  g.RaceFormat.NumLaps = 5;
  g.LapCountByLane[2] = 5;
  race::SubtractLap(2);
  EXPECT_EQ(laps(2), 4);
  race::AddLap(2);
  race::AddLap(2);
  EXPECT_EQ(laps(2), 6);

  // Lanes outside the lane arrays.
  for (int16_t lane : {int16_t(0), int16_t(9), int16_t(-3)}) {
    race::AddLap(lane);
    race::SubtractLap(lane);
  }
}

// A crossing stamped near the top of the 32-bit interface clock (one garbled increment is enough
// to get there) keeps its fresh-lap mark up to the clock's last value.
TEST_F(LapCount, FreshLapHoldNearTheTopOfTheClockStaysInRange) {
  struct Case {
    int32_t T;
    int16_t trackCall;
    int32_t want;
  } cases[] = {
      {2147483647 - 400, 0, 2147483647},
      {2147483647 - 5000, -1, 2147483647},
      {2147483647 - 6000, -1, 2147483647 - 1000},
      {2147483647, 0, 2147483647},
  };
  for (const Case& c : cases) {
    race::StartReset();
    g.LastTriggerMsByLane[1] = 0;
    g.TrackCallActive = c.trackCall;
    cross(1, c.T);
    EXPECT_EQ(laps(1), 0) << c.T;
    EXPECT_EQ(g.LapHoldUntilMsByLane[1], c.want) << c.T;
  }
}

// A racer's total laps is a 16-bit count: a counted lap and the manual corrections stop it at
// 32767 going up and at -32768 going down, as the totals of the rotation stop; it never wraps round
// to the other end of its range.
TEST_F(LapCount, TheRacersTotalLapsStopAtTheLimitsOfItsRange) {
  struct Case {
    const char* what;
    int16_t total;
    void (*act)();
    int16_t want;
  };
  const Case cases[] = {
      {"counted lap at the top", 32767, [] { cross(1, 5000); }, 32767},
      {"counted lap just below the top", 32766, [] { cross(1, 5000); }, 32767},
      {"added lap at the top", 32767, [] { race::AddLap(1); }, 32767},
      {"taken-off lap at the bottom", -32768, [] { race::SubtractLap(1); }, -32768},
      {"taken-off lap just above the bottom", -32767, [] { race::SubtractLap(1); }, -32768},
  };
  for (const Case& c : cases) {
    race::StartReset();
    race::Reset();
    modRotation::RacerByLaneHeat(1, 1) = 1;
    RacerRecord& racer = modRotation::Racers(1);
    racer.TotalLaps = c.total;
    g.LapCountByLane[1] = 5;
    c.act();
    EXPECT_EQ(racer.TotalLaps, c.want) << c.what;
  }
}
