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
  // Worked out by hand: averages over the heats each racer drove (Al 10/1, the long name
  // (11 + 12) / 2, Zoë 9/1); Al waits in heat 2 and Zoë has no lap in her lane, both "Sit-Out".
  const QByteArray expected =
      "Heat 2 of 3\tDec-17-2026\t9:05\r\n"
      "Racers         \tLane 1\tLane 2\tAvg\tTotal\tBest Lap\r\n"
      "Al             \tSit-Out\tSit-Out\t10\t10\tSit-Out\r\n"
      "A very long rac\t12\t11\t11.5\t23\t4.321\r\n"
      "Zo\xEB            \t0\t9\t9\t9\tSit-Out\r\n";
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
  g.LapTimes[1][1] = 5.1f;
  g.LapTimes[1][2] = 5.25f;
  g.LapTimes[1][3] = 5.0f;
  g.LapTimes[2][1] = 6.0f;
  g.LapTimes[1][5] = 7.0f;  // after the empty lap 4: not written while no lane counted lap 4
  const QByteArray head =
      "\tLane 1\tLane 2\r\n"
      "Lap\tA very long racer name\tZo\xEB\r\n"
      "1\t5.100\t6.000\t\r\n"
      "2\t5.250\t-\t\r\n"
      "3\t5.000\t-\t\r\n";
  const QByteArray end = "\r\n\r\n\r\n\r\n";
  EXPECT_EQ(modSaveData::LapTimesText().toLatin1(), head + end);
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
