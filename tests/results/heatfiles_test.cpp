// The heat result files: the exact bytes of the heat and lap blocks, the append, a folder that
// cannot be written, and the start-up archive of the running file.
#include "common/textformat.h"
#include "engine/programstate.h"
#include "model/raceformat.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "results/heatfiles.h"
#include "settings/modfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/diskfaults.h"
#include "support/tempfolder.h"

using namespace vyn;

namespace {

// The blocks of the running result files, line by line as the writers shape them.
const QByteArray kSeparator = "\r\n\r\n\r\n";
const QByteArray kRacersTitle = "Racers         \tLane 1\tLane 2\tAvg\tTotal\tBest Lap\r\n";
// Heat 1 of an event: Al on lane 1, the long name on lane 2, Zoë waits.
const QByteArray kHeat1Lines[] = {
    "Heat 1 of 3\tDec-17-2026\t8:55\r\n",
    kRacersTitle,
    "Al             \t10\t0\t10\t10\t5.000\r\n",
    "A very long rac\t0\t11\t11\t11\t4.321\r\n",
    "Zo\xEB            \tSit-Out\tSit-Out\t0\t0\tSit-Out\r\n",
};
const QByteArray kLap1 =
    "\tLane 1\tLane 2\r\n"
    "Lap\tAl\tA very long racer name\r\n"
    "1\t5.000\t4.321\t\r\n"
    "\r\n\r\n\r\n\r\n";
// Heat 2 as the fixture's racers give it at 9:05, and its laps (lapTimes()).
const QByteArray kHeat2Lines[] = {
    "Heat 2 of 3\tDec-17-2026\t9:05\r\n",
    kRacersTitle,
    "Al             \tSit-Out\tSit-Out\t10\t10\tSit-Out\r\n",
    "A very long rac\t12\t11\t11.5\t23\t4.321\r\n",
    "Zo\xEB            \t0\t9\t9\t9\tSit-Out\r\n",
};
const QByteArray kLap2 =
    "\tLane 1\tLane 2\r\n"
    "Lap\tA very long racer name\tZo\xEB\r\n"
    "1\t5.100\t6.000\t\r\n"
    "2\t5.250\t-\t\r\n"
    "3\t5.000\t-\t\r\n"
    "\r\n\r\n\r\n\r\n";

template <size_t N>
QByteArray joined(const QByteArray (&lines)[N]) {
  QByteArray out;
  for (const QByteArray& line : lines) out += line;
  return out;
}
const QByteArray kHeat1 = kSeparator + joined(kHeat1Lines);
const QByteArray kHeat2 = joined(kHeat2Lines);

// Where each racer line of a heat block ends, counted from the block's start.
template <size_t N>
QList<qsizetype> racerLineEnds(qsizetype start, const QByteArray (&lines)[N]) {
  QList<qsizetype> out;
  qsizetype end = start;
  for (size_t i = 0; i < N; ++i) {
    end += lines[i].size();
    if (i >= 2) out << end;
  }
  return out;
}

void lapTimes() {
  g.LapTimes[1][1] = 5.1f;
  g.LapTimes[1][2] = 5.25f;
  g.LapTimes[1][3] = 5.0f;
  g.LapTimes[2][1] = 6.0f;
}

class HeatFiles : public ::testing::Test {
protected:
  void SetUp() override {
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    DataFolder = dir.path() + QStringLiteral("/");
    t.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    ResetProgramState();
    g.NumLanes = 2;
    g.RaceOverState = RaceOver::Over;
    using namespace modRotation;
    NumRacers = 3;
    NumHeats = 3;
    CurHeat = 2;
    Racers(1).Name = QStringLiteral("Al");
    Racers(2).Name = QStringLiteral("A very long racer name");
    Racers(3).Name = QString::fromUtf8("Zoë");
    // Heat 1: Al in lane 1, the long name in lane 2, Zoë waits. Heat 2: Al waits.
    LaneByRacerHeat(1, 1) = 1;
    LaneByRacerHeat(2, 1) = 2;
    LaneByRacerHeat(2, 2) = 1;
    LaneByRacerHeat(3, 2) = 2;
    RacerByLaneHeat(1, 2) = 2;
    RacerByLaneHeat(2, 2) = 3;
    Racers(1).LapsByLane(1) = 10;
    Racers(2).LapsByLane(1) = 12;
    Racers(2).LapsByLane(2) = 11;
    Racers(3).LapsByLane(2) = 9;
    Racers(1).TotalLaps = 10;
    Racers(2).TotalLaps = 23;
    Racers(3).TotalLaps = 9;
    Racers(1).BestLapByLane(1) = 5000;
    Racers(2).BestLapByLane(1) = 4321;
    Racers(3).BestLapByLane(2) = kNoBestLapMs;
  }
  void TearDown() override {
    DataFolder.clear();
    ResetProgramState();
  }
  QTemporaryDir dir;
  ScopedTestServices t;
};

}  // namespace

TEST_F(HeatFiles, HeatBlockHoldsEveryRacerWithSitOutsAveragesTotalsAndBestLaps) {
  modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFile.txt"));
  // Worked out by hand (kHeat2Lines): averages over the heats each racer drove (Al 10/1, the long
  // name (11 + 12) / 2, Zoë 9/1); Al waits in heat 2 and Zoë has no lap in her lane, both "Sit-Out".
  const QByteArray expected = kHeat2;
  EXPECT_EQ(vyntest::readFile(DataFolder + "DefaultRaceFile.txt"), expected);
  EXPECT_TRUE(t.prompts.messages().isEmpty());

  // The next heat is appended after it.
  modRotation::CurHeat = 3;
  modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFile.txt"));
  const QByteArray both = vyntest::readFile(DataFolder + "DefaultRaceFile.txt");
  EXPECT_TRUE(both.startsWith(expected));
  EXPECT_TRUE(both.mid(expected.size()).startsWith("Heat 3 of 3\t"));
}

TEST_F(HeatFiles, FirstHeatOfAChampionshipStartsWithTheSeparatorAndShowsPoints) {
  modRotation::CurHeat = 1;
  g.RaceFormat.RaceType = RaceTypes::Championship;
  modRotation::Racers(1).PointsAdjustByLane(1) = 3;
  modRotation::Racers(1).PointsAdjustByLane(2) = -1;
  modRotation::Racers(1).TotalPoints = 7;
  modSaveData::SaveHeatResults(QStringLiteral("Event.txt"));
  const QList<QByteArray> lines = vyntest::readFile(DataFolder + "Event.txt").split('\n');
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines[0], "\r");
  EXPECT_EQ(lines[1], "\r");
  EXPECT_EQ(lines[2], "\r");
  EXPECT_EQ(lines[3], "Heat 1 of 3\tDec-17-2026\t9:05\r");
  EXPECT_EQ(lines[4], "Racers         \tLane 1\tLane 2\tAvg\tPoints\tBest Lap\r");
  // Al's adjustments in both lane columns, his points over the one heat as average and total.
  EXPECT_EQ(lines[5], "Al             \t3\t-1\t7\t7\t5.000\r");
}

// The lap block runs while a lane has a time or counted the lap: a counted lap without a time
// (added by hand, or counted while the race clock could not time it) shows "-" and the block goes
// on past it.
TEST_F(HeatFiles, LapBlockEndsAtTheFirstLapNoLaneTimedOrCounted) {
  lapTimes();
  g.LapTimes[1][5] = 7.0f;  // after the empty lap 4: not written while no lane counted lap 4
  const QByteArray end = "\r\n\r\n\r\n\r\n";
  const QByteArray head = kLap2.chopped(end.size());
  EXPECT_EQ(modSaveData::LapTimesText().toLatin1(), kLap2);
  g.LapCountByLane[1] = 5;
  EXPECT_EQ(modSaveData::LapTimesText().toLatin1(), head + "4\t-\t-\t\r\n5\t7.000\t-\t\r\n" + end);
  modSaveData::SaveLapTimes(QStringLiteral("DefaultRaceFileWithLaps.txt"));
  EXPECT_EQ(vyntest::readFile(DataFolder + "DefaultRaceFileWithLaps.txt"),
            head + "4\t-\t-\t\r\n5\t7.000\t-\t\r\n" + end);
}

TEST_F(HeatFiles, AFolderThatCannotBeWrittenIsReportedAndTheCallReturns) {
  DataFolder = dir.path() + QStringLiteral("/missing/");
  modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFile.txt"));
  modSaveData::SaveLapTimes(QStringLiteral("DefaultRaceFile.txt"));
  EXPECT_EQ(t.prompts.messageTexts(),
            QStringList({"Error 76 (Path not found) in procedure SaveHeatResults of Module modSaveData",
                         "Error 76 (Path not found) in procedure SaveLapTimes of Module modSaveData"}));
}

// A heat that does not fit on the disk: the part of its block that was written is cut off again,
// so the running files end where they ended after the previous heat, and the error is reported.
TEST_F(HeatFiles, ABlockThatDoesNotFitOnAFullDiskIsTakenBackOutAndReported) {
  const QByteArray earlier = "Heat 1 of 3\t...\r\n";
  vyntest::writeFile(DataFolder + "DefaultRaceFile.txt", earlier);
  vyntest::writeFile(DataFolder + "DefaultRaceFileWithLaps.txt", earlier + "\r\n\r\n\r\n\r\n");
  g.LapTimes[1][1] = 5.1f;
  const int result = vyntest::onFullDisk(rlim_t(earlier.size() + 20), [this] {
    modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFile.txt"));
    modSaveData::SaveLapTimes(QStringLiteral("DefaultRaceFileWithLaps.txt"));
    const QStringList expected = {"Error 61 (Disk full) in procedure SaveHeatResults of Module modSaveData",
                                  "Error 61 (Disk full) in procedure SaveLapTimes of Module modSaveData"};
    return t.prompts.messageTexts() == expected ? 1 : 2;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(vyntest::readFile(DataFolder + "DefaultRaceFile.txt"), earlier);
  EXPECT_EQ(vyntest::readFile(DataFolder + "DefaultRaceFileWithLaps.txt"), earlier + "\r\n\r\n\r\n\r\n");
  // With room again, the next block follows the previous heat's directly.
  modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFile.txt"));
  EXPECT_EQ(vyntest::readFile(DataFolder + "DefaultRaceFile.txt"),
            earlier + modSaveData::HeatResultsText().toLatin1());
}

TEST_F(HeatFiles, ANameFromARaceFormatStaysInTheDataFolder) {
  modSaveData::SaveHeatResults(QStringLiteral("../Club/Night\x01" "261217-0905.txt"));
  EXPECT_TRUE(QFile::exists(DataFolder + "..ClubNight261217-0905.txt"));
}

TEST_F(HeatFiles, TheRunningFileIsArchivedAtStartUpOnlyAbove50000Bytes) {
  const QString running = DataFolder + "DefaultRaceFile.txt";
  const QString archive = DataFolder + "DefaultRaceFile2026 12.txt";
  struct Case {
    int size;
    bool archived;
  };
  for (const Case c : {Case{50000, false}, Case{50001, true}}) {
    QFile::remove(archive);
    QFile f(running);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(c.size, 'x'));
    f.close();
    modSaveData::CheckDefaultRaceFile();
    EXPECT_EQ(QFile::exists(archive), c.archived) << c.size;
    EXPECT_EQ(QFile::exists(running), !c.archived) << c.size;
  }
  // A second archive in the same month gets a number instead of leaving the file to grow.
  QFile f(running);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(60000, 'y'));
  f.close();
  modSaveData::CheckDefaultRaceFile();
  EXPECT_EQ(vyntest::readFile(DataFolder + "DefaultRaceFile2026 12-2.txt"), QByteArray(60000, 'y'));
  EXPECT_EQ(vyntest::readFile(archive), QByteArray(50001, 'x'));
}

TEST_F(HeatFiles, AMissingRunningFileIsAnErrorForTheStartUpStepToSkip) {
  EXPECT_THROW(modSaveData::CheckDefaultRaceFile(), AppError);
}

namespace {

// A data folder of the test's own, in which bytes are stored as a running result file and the
// block cut short is taken out as the program takes it out.
class HeatFileBlocks : public ::testing::Test {
protected:
  void SetUp() override { DataFolder = dir.path() + QStringLiteral("/"); }
  void TearDown() override { DataFolder.clear(); }
  // Where the whole blocks of bytes end: the bytes stored as the running file with laps (or as the
  // one of heat blocks alone), what the program leaves of that file.
  qsizetype endOfWholeBlocks(const QByteArray& bytes, bool withLaps) const {
    const QString name = QLatin1String(withLaps ? modSaveData::kRaceFileWithLapsName : modSaveData::kRaceFileName);
    vyntest::writeFile(DataFolder + name, bytes);
    modSaveData::TakeOutCutBlock(name);
    const QByteArray left = vyntest::readFile(DataFolder + name);
    return bytes.startsWith(left) ? left.size() : -1;
  }
  QTemporaryDir dir;
};

}  // namespace

// A heat's append cut off at any byte: the whole blocks before it end where they ended, and the
// bytes of the block cut short come after them. A file of heat blocks alone cannot tell a block cut
// at the end of a racer line from the block of a smaller field: those cuts stay.
TEST_F(HeatFileBlocks, ABlockCutAtAnyOfItsBytesIsFoundAfterTheWholeBlocks) {
  struct Case {
    const char* what;
    QByteArray before;    // whole blocks
    QByteArray appended;  // the block the cut falls in
    bool withLaps;
    QList<qsizetype> whole;  // cut points inside the appended block that leave it looking whole
  };
  const Case cases[] = {
      {"the second heat after the first, with laps", kHeat1 + kLap1, kHeat2 + kLap2, true, {}},
      {"the first heat of a new event, with laps", kHeat1 + kLap1 + kHeat2 + kLap2, kHeat1 + kLap1, true, {}},
      {"the first heat of a new file, with laps", QByteArray(), kHeat1 + kLap1, true, {}},
      {"the second heat after the first, heat blocks alone", kHeat1, kHeat2, false,
       racerLineEnds(0, kHeat2Lines).mid(0, 2)},
      {"the first heat of a new event, heat blocks alone", kHeat1 + kHeat2, kHeat1, false,
       racerLineEnds(kSeparator.size(), kHeat1Lines).mid(0, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (qsizetype cut = 0; cut <= c.appended.size(); ++cut) {
      const QByteArray bytes = c.before + c.appended.left(cut);
      const bool whole = cut == 0 || cut == c.appended.size() || c.whole.contains(cut);
      EXPECT_EQ(endOfWholeBlocks(bytes, c.withLaps), whole ? bytes.size() : c.before.size()) << cut;
    }
  }
}

// Only the start of a block is ever taken out: text the writers never wrote stays as it is.
TEST_F(HeatFileBlocks, WhatIsNoBlockCutShortStays) {
  struct Case {
    const char* what;
    QByteArray bytes;
    bool withLaps;
  };
  const Case cases[] = {
      {"notes typed into the file", "Club night\r\nBring spare tyres", true},
      {"a line added after the whole blocks", kHeat1 + kLap1 + "Checked by the steward", true},
      {"a heat block where its lap block should follow", kHeat1 + kHeat2 + "\tLane 1", true},
      {"a lap block with a racer line inside", kHeat1 + kLap1.left(20) + "Al             \t1\t2\t3\t4\t5.000\r\n",
       true},
      {"whole blocks with laps", kHeat1 + kLap1 + kHeat2 + kLap2, true},
      {"whole heat blocks", kHeat1 + kHeat2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(endOfWholeBlocks(c.bytes, c.withLaps), c.bytes.size()) << c.what;
  }
}

// Before the next heat is appended, the block that an earlier append left cut short is taken back
// out, so the new heat follows the whole blocks.
TEST_F(HeatFiles, TheNextHeatFollowsTheWholeBlocksNotABlockCutShort) {
  lapTimes();
  const QString withLaps = DataFolder + modSaveData::kRaceFileWithLapsName;
  const QString heats = DataFolder + modSaveData::kRaceFileName;
  for (const qsizetype cut : {qsizetype(1), qsizetype(40), kHeat2.size(), kHeat2.size() + 30, kHeat2.size() + kLap2.size() - 1}) {
    vyntest::writeFile(withLaps, kHeat1 + kLap1 + (kHeat2 + kLap2).left(cut));
    vyntest::writeFile(heats, kHeat1 + kHeat2.left(std::min(cut, kHeat2.size() - 1)));
    modSaveData::SaveHeatResults(modSaveData::kRaceFileName);
    modSaveData::SaveHeatResults(modSaveData::kRaceFileWithLapsName);
    modSaveData::SaveLapTimes(modSaveData::kRaceFileWithLapsName);
    EXPECT_EQ(vyntest::readFile(withLaps), kHeat1 + kLap1 + kHeat2 + kLap2) << cut;
    EXPECT_EQ(vyntest::readFile(heats), kHeat1 + kHeat2) << cut;
  }
  EXPECT_TRUE(t.prompts.messages().isEmpty());
}

// A kill -9 during the end-of-heat appends, at a byte of the heat block, between the heat block and
// the lap block, or in the lap block: the next heat's appends take the cut block out first.
TEST_F(HeatFiles, AnAppendCutOffByAKillIsTakenBackOutBeforeTheNextHeat) {
  lapTimes();
  const QString withLaps = DataFolder + modSaveData::kRaceFileWithLapsName;
  for (const qsizetype cut : {qsizetype(10), kHeat2.size(), kHeat2.size() + 20, kHeat2.size() + kLap2.size() - 3}) {
    vyntest::writeFile(withLaps, kHeat1 + kLap1);
    const bool killed = vyntest::killedAtFileSize(rlim_t(kHeat1.size() + kLap1.size() + cut), [] {
      modSaveData::SaveHeatResults(modSaveData::kRaceFileWithLapsName);
      modSaveData::SaveLapTimes(modSaveData::kRaceFileWithLapsName);
    });
    ASSERT_TRUE(killed) << cut;
    ASSERT_EQ(vyntest::readFile(withLaps), kHeat1 + kLap1 + (kHeat2 + kLap2).left(cut)) << cut;
    modSaveData::SaveHeatResults(modSaveData::kRaceFileWithLapsName);
    modSaveData::SaveLapTimes(modSaveData::kRaceFileWithLapsName);
    EXPECT_EQ(vyntest::readFile(withLaps), kHeat1 + kLap1 + kHeat2 + kLap2) << cut;
  }
}

TEST_F(HeatFiles, AtStartUpBothRunningFilesLoseTheirBlockCutShort) {
  const QString withLaps = DataFolder + modSaveData::kRaceFileWithLapsName;
  const QString heats = DataFolder + modSaveData::kRaceFileName;
  vyntest::writeFile(withLaps, kHeat1 + kLap1 + kHeat2.left(50));
  vyntest::writeFile(heats, kHeat1 + kHeat2.left(kHeat2.size() - 2));
  modSaveData::TakeOutCutBlocks();
  EXPECT_EQ(vyntest::readFile(withLaps), kHeat1 + kLap1);
  EXPECT_EQ(vyntest::readFile(heats), kHeat1);
  // Missing files are left missing.
  QFile::remove(withLaps);
  QFile::remove(heats);
  modSaveData::TakeOutCutBlocks();
  EXPECT_FALSE(QFile::exists(withLaps));
  EXPECT_FALSE(QFile::exists(heats));
}
