// The timed announcements of a running race and the sound players' messages, on the recording
// wave player.
#include "common/apperror.h"
#include "engine/programstate.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "settings/modfiles.h"
#include "settings/modsound.h"

#include <gtest/gtest.h>

namespace vyn {
namespace {

// The switches and latches in ModSound hold -1 for true and 0 for false.
constexpr int16_t kTrue = -1;

class Announcements : public ::testing::Test {
protected:
  // Also called from inside tests that loop over cases: it clears the race state and the latches,
  // but not the recorded plays, which those tests clear themselves.
  void SetUp() override {
    ResetProgramState();
    SoundFolder = QStringLiteral("/snd/");
    LapSoundFolder = QStringLiteral("/lap/");
    ModSound::RaceSoundOn.fill(kTrue);
  }
  void TearDown() override { ResetProgramState(); }

  // Runs a timed race tick by tick (30 ms) from its start to its end; returns each file played
  // with the whole seconds left when it started.
  QStringList runTimedRace(float minutes, int32_t startMs = 0) {
    g.RaceFormat.RaceMinutes = minutes;
    g.RaceStartMs = startMs;
    QStringList out;
    const int32_t endMs = startMs + int32_t(minutes * 60000.0f);
    for (g.HwTimeMs = startMs; g.HwTimeMs <= endMs; g.HwTimeMs += 30) {
      // The count before the call separates the sounds this tick started from those already
      // recorded.
      const qsizetype before = seams.sounds.plays.size();
      ModSound::PlayTimeLeft();
      for (qsizetype i = before; i < seams.sounds.plays.size(); ++i)
        out << QStringLiteral("%1 at %2 ms left").arg(seams.sounds.plays[i].file).arg(endMs - g.HwTimeMs);
    }
    return out;
  }

  ScopedTestServices seams;
};

// The calls go by whole seconds left, rounded down: one minute is announced at 62 and ten seconds
// at 11, while half time has no lead and comes at 300. With 30 ms ticks the first one at or below
// 300999 ms left is 300990.
TEST_F(Announcements, TenMinuteRaceAnnouncesEachTimeOnceAndHalfTimeTwoSecondsAfterFiveMinutes) {
  // A race that starts at a clock of 12345 ms, to show that the time counts from the start.
  const QStringList played = runTimedRace(10.0f, 12345);
  // Whole seconds left: 302 from 302999 ms left, the first 30 ms tick there is at 302970.
  EXPECT_EQ(played, (QStringList{QStringLiteral("/snd/5 Minutes Left.wav at 302970 ms left"),
                                 QStringLiteral("/snd/halfway thru the race.wav at 300990 ms left"),
                                 QStringLiteral("/snd/1 Minute Left.wav at 62970 ms left"),
                                 QStringLiteral("/snd/10 Seconds Left.wav at 11970 ms left")}));
  for (const auto& p : seams.sounds.plays) {
    EXPECT_EQ(p.volume, 80);
    EXPECT_EQ(p.pan, 0);
    EXPECT_EQ(p.flags, 0);
  }
  EXPECT_TRUE(seams.prompts.messageTexts().isEmpty());
}

TEST_F(Announcements, HalfTimeRoundsHalfSecondsToTheEvenNeighbour) {
  struct Case {
    float minutes;
    int half;  // whole seconds left at half time
  };
  // 0.25 minutes is 15 s, whose half of 7.5 goes to 8; 0.75 is 45 s, whose half of 22.5 goes to
  // 22. The other two have whole halves.
  for (const Case c : {Case{0.25f, 8}, Case{0.75f, 22}, Case{1.5f, 45}, Case{3.0f, 90}}) {
    SetUp();
    seams.sounds.plays.clear();
    g.RaceFormat.RaceMinutes = c.minutes;
    const int32_t raceMs = int32_t(c.minutes * 60000.0f);
    g.HwTimeMs = raceMs - (c.half + 1) * 1000;  // half + 1 seconds left
    ModSound::PlayTimeLeft();
    EXPECT_TRUE(seams.sounds.plays.isEmpty()) << c.minutes;
    g.HwTimeMs = raceMs - c.half * 1000;  // half seconds left
    ModSound::PlayTimeLeft();
    ASSERT_EQ(seams.sounds.files(), QVector<QString>{QStringLiteral("/snd/halfway thru the race.wav")})
        << c.minutes;
  }
}

TEST_F(Announcements, HalfTimeOfAHeatNeedsBothSwitches) {
  struct Case {
    int16_t race, heat, heatRace;
    QVector<QString> files;
    int16_t latched;
  };
  const QString heatFile = QStringLiteral("/snd/halfway thru the heat.wav");
  const QString raceFile = QStringLiteral("/snd/halfway thru the race.wav");
  // Entry 13 is the race switch and 14 the heat switch. With 13 on and 14 off a heat race is
  // silent but still sets latch 13; with 13 off nothing is latched. Without heats, 13 alone is
  // enough to play the race file.
  for (const Case& c : {Case{kTrue, kTrue, kTrue, {heatFile}, kTrue}, Case{kTrue, 0, kTrue, {}, kTrue},
                        Case{0, kTrue, kTrue, {}, 0}, Case{kTrue, 0, 0, {raceFile}, kTrue},
                        Case{0, 0, 0, {}, 0}}) {
    SetUp();
    seams.sounds.plays.clear();
    ModSound::RaceSoundOn[13] = c.race;
    ModSound::RaceSoundOn[14] = c.heat;
    g.RaceFormat.HeatRace = c.heatRace;
    g.RaceFormat.RaceMinutes = 4.0f;
    g.HwTimeMs = 120000;  // 120 s left of 240
    ModSound::PlayTimeLeft();
    ModSound::PlayTimeLeft();
    EXPECT_EQ(seams.sounds.files(), c.files) << c.race << " " << c.heat << " " << c.heatRace;
    EXPECT_EQ(ModSound::RaceSoundPlayed[13], c.latched);
  }
}

TEST_F(Announcements, EachPlaysOnceUntilTheFlagsAreReset) {
  g.RaceFormat.RaceMinutes = 2.0f;
  g.HwTimeMs = 120000 - 62000;  // 62 s left
  for (int tick = 0; tick < 20; ++tick) ModSound::PlayTimeLeft();
  EXPECT_EQ(seams.sounds.files(), QVector<QString>{QStringLiteral("/snd/1 Minute Left.wav")});
  ModSound::ResetSoundFlags();
  ModSound::PlayTimeLeft();
  EXPECT_EQ(seams.sounds.plays.size(), 2);

  // A sound that is off neither plays nor latches.
  seams.sounds.plays.clear();
  ModSound::ResetSoundFlags();
  ModSound::RaceSoundOn[11] = 0;
  ModSound::PlayTimeLeft();
  EXPECT_TRUE(seams.sounds.plays.isEmpty());
  EXPECT_EQ(ModSound::RaceSoundPlayed[11], 0);
}

TEST_F(Announcements, ResetClearsOnlyTheAnnouncementLatches) {
  ModSound::RaceSoundPlayed.fill(kTrue);
  ModSound::ResetSoundFlags();
  // Of the 21 latches four are cleared. Entry 14 keeps its value, as half time of a heat is
  // latched in entry 13.
  for (int k = 0; k < 21; ++k)
    EXPECT_EQ(ModSound::RaceSoundPlayed[size_t(k)], (k == 11 || k == 12 || k == 13 || k == 15) ? 0 : kTrue) << k;
}

TEST_F(Announcements, HalfWayOfALapRaceWhenTheLeaderHasHalfTheLapsToGo) {
  struct Case {
    int16_t laps;
    int leaderLapsAtAnnouncement;  // -1: never
  };
  // Half the laps is rounded to the even neighbour and compared with the laps to go: 5 laps give
  // 2, reached at lap 3; 7 give 4, reached at lap 3; 11 give 6, reached at lap 5. A race of 3 laps
  // is not announced.
  for (const Case c : {Case{3, -1}, Case{4, 2}, Case{5, 3}, Case{7, 3}, Case{10, 5}, Case{11, 5}}) {
    SetUp();
    seams.sounds.plays.clear();
    g.RaceFormat.NumLaps = c.laps;
    // The leader is found through LaneByPosition[1], here lane 3, so the loop below moves the lap
    // count of that lane.
    g.LaneByPosition[1] = 3;
    int announcedAt = -1;
    for (int16_t lap = -1; lap <= c.laps; ++lap) {
      g.LapCountByLane[3] = lap;
      for (int tick = 0; tick < 3; ++tick) {
        ModSound::PlayHalfWay();
        if (announcedAt < 0 && !seams.sounds.plays.isEmpty()) announcedAt = lap;
      }
    }
    EXPECT_EQ(announcedAt, c.leaderLapsAtAnnouncement) << c.laps << " laps";
    EXPECT_LE(seams.sounds.plays.size(), 1);
    if (announcedAt >= 0) {
      EXPECT_EQ(seams.sounds.plays[0].file, QStringLiteral("/snd/halfway thru the race.wav"));
    }
  }
}

TEST_F(Announcements, HalfWayLatchesEvenWhenItsSoundIsOffAndSharesTheLatchWithHalfTime) {
  g.RaceFormat.NumLaps = 10;
  g.LaneByPosition[1] = 1;
  g.LapCountByLane[1] = 5;
  ModSound::RaceSoundOn[13] = 0;
  ModSound::PlayHalfWay();
  // Unlike half time of a timed race, the lap race sets the latch with the switch off too, so
  // switching the sound on later does not play it late.
  EXPECT_EQ(ModSound::RaceSoundPlayed[13], kTrue);
  ModSound::RaceSoundOn[13] = kTrue;
  ModSound::PlayHalfWay();
  EXPECT_TRUE(seams.sounds.plays.isEmpty());

  // Half time of a timed race uses the same latch.
  g.RaceFormat.RaceMinutes = 1.0f;
  g.HwTimeMs = 30000;
  ModSound::PlayTimeLeft();
  EXPECT_TRUE(seams.sounds.plays.isEmpty());
}

TEST_F(Announcements, ABrokenRaceFormatIsReportedOnceNotOnEveryTick) {
  // 1.0e9 minutes are 6e13 ms, far above the 2147483647 that a signed 32-bit clock can hold.
  g.RaceFormat.RaceMinutes = 1.0e9f;  // the race time does not fit the clock's range
  g.RaceFormat.NumLaps = 10;
  g.LaneByPosition[1] = 12;  // not a lane
  // The same two faults meet all 100 ticks, yet one message for each procedure must remain, in the
  // order of the first calls.
  for (int tick = 0; tick < 100; ++tick) {
    ModSound::PlayTimeLeft();
    ModSound::PlayHalfWay();
  }
  EXPECT_TRUE(seams.sounds.plays.isEmpty());
  EXPECT_EQ(seams.prompts.messageTexts(),
            (QStringList{QStringLiteral("Error 6 (Overflow) in procedure PlayTimeLeft of Module ModSound"),
                         QStringLiteral("Error 9 (Subscript out of range) in procedure PlayHalfWay of Module ModSound")}));
}

TEST_F(Announcements, PlayersNameTheirFolderAndPlayAtVolumeEighty) {
  // Callers pass a bare file name; each player puts its own folder in front, so the same name can
  // mean two different files.
  ModSound::PlayLapWav(QStringLiteral("goby1.wav"));
  ModSound::PlayRaceWav(QStringLiteral("MinLap.wav"));
  ASSERT_EQ(seams.sounds.plays.size(), 2);
  EXPECT_EQ(seams.sounds.plays[0].file, QStringLiteral("/lap/goby1.wav"));
  EXPECT_EQ(seams.sounds.plays[1].file, QStringLiteral("/snd/MinLap.wav"));
  for (const auto& p : seams.sounds.plays) EXPECT_EQ(p.volume, 80);
}

}  // namespace
}  // namespace vyn
