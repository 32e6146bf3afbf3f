// Settings files that hold what the program never writes: the race screen's files, the point
// system and the lane names take their defaults where the file cannot give a value, show nothing
// unreadable, and name the file in one message however often it is read.
#include "common/apperror.h"
#include "common/textfile.h"
#include "engine/programstate.h"
#include "engine/startup.h"
#include "settings/captions.h"
#include "engine/raceengine.h"
#include "model/raceformat.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/defaults.h"
#include "settings/filedamage.h"
#include "settings/modfiles.h"
#include "setup/pointsystem.h"
#include "support/noise.h"
#include "support/tempfolder.h"

#include <QFile>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace vyn;

namespace {

class DamagedSettings : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    modFiles::FileMkDir();
  }
  void TearDown() override { ResetProgramState(); }
  QString settingsFile(const char* name) const { return SettingsFolder + QString::fromLatin1(name); }
  // The shipped copy of a settings file.
  QByteArray shipped(const char* name) const { return defaultSettingsFiles().value(QString::fromLatin1(name)); }

  vyntest::TempFolders folders;
  ScopedTestServices seams;
};

using vyntest::noise;

}  // namespace

TEST(FileDamage, NamesAreReadableWithoutControlsAndUpToTheInputBoxLength) {
  EXPECT_TRUE(isReadableName(QString::fromUtf8("Zo\u00eb Smith-Jones")));
  EXPECT_TRUE(isReadableName(QString()));
  EXPECT_TRUE(isReadableName(QString(kLongestName, QLatin1Char('a'))));
  EXPECT_FALSE(isReadableName(QString(kLongestName + 1, QLatin1Char('a'))));
  for (const char16_t control : {u'\0', u'\x01', u'\t', u'\x1f', u'\x7f', u'\x81', u'\x9d'}) {
    EXPECT_FALSE(isReadableName(QStringLiteral("Ann") + QChar(control) + QStringLiteral("e"))) << int(control);
  }
  // A list mostly of what no name holds gives nothing; a few bad entries are left out.
  const ReadableNames few = readableNames({"Ann", QString(1, QChar(u'\x02')), "", "Bob"}, 10);
  EXPECT_EQ(few.names, QStringList({"Ann", "", "Bob"}));
  EXPECT_TRUE(few.damaged);
  EXPECT_TRUE(readableNames({"Ann", "B\x01", "C\x02", ""}, 10).names.isEmpty());
  const ReadableNames many = readableNames({"A", "B", "C"}, 2);
  EXPECT_EQ(many.names, QStringList({"A", "B"}));
  EXPECT_TRUE(many.damaged);
  EXPECT_FALSE(readableNames({"A", "B"}, 2).damaged);
}

TEST_F(DamagedSettings, RaceScreenFilesTakeTheirDefaultsAndAreNamedOnce) {
  struct Case {
    const char* file;
    QByteArray content;
    const char* lag;
    const char* best;
    int16_t step;
    int16_t height;
  };
  const Case cases[] = {
      {kRaceLagFileName, noise(300, 1), "Lag Behind", "Best Lap", 0, 4755},
      {kRaceLagFileName, "\"Lag First\",\"\x01\x02\xfe\xff\",3\r\n", "Lag First", "Best Lap", 3, 4755},
      {kRaceLagFileName, "\"Median\",\"MPH\",99\r\n", "Median", "MPH", 0, 4755},
      {kRaceLagFileName, "\"Lag First\"\r\n", "Lag First", "Best Lap", 0, 4755},
      {kRaceLagFileName, "\"Anything at all\",\"T-Laps\",-1\r\n", "Lag Behind", "T-Laps", -1, 4755},
      {kFormHeightFileName, "0\r\n", "Lag Behind", "Best Lap", 0, 4755},
      {kFormHeightFileName, noise(40, 2), "Lag Behind", "Best Lap", 0, 4755},
      {kFormHeightFileName, "32000\r\n", "Lag Behind", "Best Lap", 0, 4755},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.toStdString());
    writeFileBytes(settingsFile(kRaceLagFileName), shipped(kRaceLagFileName));
    writeFileBytes(settingsFile(kFormHeightFileName), shipped(kFormHeightFileName));
    writeFileBytes(settingsFile(c.file), c.content);
    seams.prompts.clear();

    LoadSettingsAtStartUp();
    EXPECT_EQ(g.LagColumnCaption, c.lag);
    EXPECT_EQ(g.BestColumnCaption, c.best);
    EXPECT_EQ(g.TimeIncrementIndex, c.step);
    EXPECT_EQ(g.FormHeight, c.height);
    // The captions are read again at every reset: the headers show the same, no second message.
    g.RaceFormat.RaceType = RaceTypes::LapRace;
    modVynTimer::UpdateCaptions();
    modVynTimer::UpdateCaptions();
    EXPECT_EQ(raceScreen.lblLag.caption(), c.lag);
    EXPECT_EQ(raceScreen.lblBestLap.caption(), c.best);
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList{damagedFileMessage(settingsFile(c.file))});
  }
}

TEST_F(DamagedSettings, RaceScreenFilesAsTheProgramWritesThemAreNotDamaged) {
  // Every caption a header click can leave, every sell-time step, every window height.
  for (const char* lag : {"Lag Behind", "Lag First", "Median", "Best Lap"}) {
    for (const char* best : {"Best Lap", "MPH", "Median", "T-Laps", "Time Left"}) {
      for (int16_t step = -1; step <= 5; ++step) {
        const RaceLagFile written{lag, best, step};
        RaceLagFile back;
        EXPECT_TRUE(readRaceLagItems(raceLagFileText(written), back));
        EXPECT_EQ(back, written);
      }
    }
  }
  for (int lanes = 2; lanes <= 8; ++lanes) {
    bool damaged = true;
    EXPECT_EQ(readFormHeightItems(formHeightFileText(modVynTimer::FormHeightFor(lanes)), 1, &damaged),
              modVynTimer::FormHeightFor(lanes));
    EXPECT_FALSE(damaged);
  }
  LoadSettingsAtStartUp();
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(DamagedSettings, MissingFormHeightGivesTheHeightOfTheLaneCountWithoutAMessage) {
  InstallationFile six = defaultInstallation();
  six.LanesIndex = 5;
  writeFileBytes(settingsFile(kInstallationFileName), installationFileText(six).toLatin1());
  QFile::remove(settingsFile(kFormHeightFileName));
  LoadSettingsAtStartUp();
  EXPECT_EQ(g.FormHeight, 5985);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

// The points the championship scores are the points the window's lists show: a missing or damaged
// point file gives the shipped points where it cannot give its own.
TEST_F(DamagedSettings, PointSystemGivesTheShippedPointsWhereItsFileCannot) {
  using Points = std::array<int, 9>;
  const Points shippedPoints{0, 8, 7, 6, 5, 4, 3, 2, 1};
  struct Case {
    std::optional<QByteArray> content;  // nullopt: no file
    Points points;
    int addLaps;
    bool damaged;
  };
  const Case cases[] = {
      {std::nullopt, shippedPoints, 0, false},
      {noise(200, 3), shippedPoints, 0, true},
      {QByteArray("1,2\r\n"), shippedPoints, 0, true},
      // List positions that do not show the points: the points stand and the lists show them.
      {QByteArray("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"), Points{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, true},
      {QByteArray("40,-1,0,16,16,16,16,16,-16,3,16,0,0,0,0,0,1\r\n"), Points{0, -16, 3, 16, 0, 0, 0, 0, 0}, 1, true},
      // Points outside the lists and an add-laps switch that is neither 0 nor 1.
      {QByteArray("8,9,10,11,12,13,14,15,99,7,6,5,4,3,2,-40,5\r\n"), Points{0, 8, 7, 6, 5, 4, 3, 2, 1}, 0, true},
      {QByteArray("8,9,10,x,12,13,14,15,8,7,6,y,4,3,2,1,1\r\n"), Points{0, 8, 7, 6, 5, 4, 3, 2, 1}, 1, true},
      // As the program writes them: every place at 16 (list position 0), laps added.
      {QByteArray("0,0,0,0,0,0,0,0,16,16,16,16,16,16,16,16,1\r\n"), Points{0, 16, 16, 16, 16, 16, 16, 16, 16}, 1, false},
      {QByteArray("8,32,10,11,12,13,14,15,8,-16,6,5,4,3,2,1,0\r\n"), Points{0, 8, -16, 6, 5, 4, 3, 2, 1}, 0, false},
  };
  const QStringList lists = pointsList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.value_or("(no file)").toStdString());
    if (c.content) {
      writeFileBytes(settingsFile(kPointSystemFileName), *c.content);
    } else {
      QFile::remove(settingsFile(kPointSystemFileName));
    }
    modRotation::ClearAll();
    seams.prompts.clear();
    LoadSettingsAtStartUp();
    for (int place = 1; place <= 8; ++place) {
      EXPECT_EQ(modRotation::PointsByPlace(place), c.points[size_t(place)]) << place;
      EXPECT_EQ(lists.value(modRotation::PointsIndexByPlace(place)), QString::number(c.points[size_t(place)])) << place;
    }
    EXPECT_EQ(modRotation::PointsByPlace(0), 0);
    EXPECT_EQ(modRotation::AddLapsToPoints, c.addLaps);
    EXPECT_EQ(seams.prompts.messageTexts(),
              c.damaged ? QStringList{damagedFileMessage(settingsFile(kPointSystemFileName))} : QStringList{});
    // Read again as it stands (the points button): no second message.
    seams.prompts.clear();
    try {
      modVynTimer::LoadPointSystem();
    } catch (const AppError&) {
    }
    EXPECT_TRUE(seams.prompts.messages().isEmpty());
  }
}

TEST_F(DamagedSettings, LaneNamesLeaveOutWhatCannotBeANameAndAreNamedOnce) {
  const QString file = DataFolder + "racers/Racers.txt";
  QByteArray bytes = " Ann\r\n B\x01ob\r\n" + QByteArray(6, '\0') + "\r\n Dan\r\n" +
                     QByteArray(kLongestName + 1, 'x') + "\r\n Disabled\r\n Eve\r\n\r\n";
  writeFileBytes(file, bytes);
  g.NumLanes = 8;
  race::LoadNames();
  race::LoadNames();
  const QStringList want{"Ann", "", "", "Dan", "", "Disabled", "Eve", ""};
  for (int lane = 1; lane <= 8; ++lane) {
    EXPECT_EQ(g.RacerNameByLane[size_t(lane)], want[lane - 1]) << lane;
    EXPECT_FALSE(holdsControlCharacter(raceScreen.lblName[size_t(lane)].Caption)) << lane;
  }
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{damagedFileMessage(file)});

  // The file as the program writes it: the names as they stand, no message.
  seams.prompts.clear();
  modFiles::SaveLaneNames({" Ann", " Bob", "", " Dan", " Carl", " Disabled", " Eve", " Flo"});
  race::LoadNames();
  EXPECT_EQ(g.RacerNameByLane[2], "Bob");
  EXPECT_EQ(g.RacerNameByLane[8], "Flo");
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  // The same damage again, after a sound read, is told again.
  writeFileBytes(file, bytes);
  race::LoadNames();
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}
