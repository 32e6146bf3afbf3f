/*
 * Checks how the settings files are written as text, read back and repaired when damaged. The
 * plain tests turn records into text and back in memory, except the first, which compares the
 * shipped files byte for byte with what the writers produce now. The tests on the fixture go
 * through real files in the settings and data folders and through the global program state, so
 * they need its reset and folder setup first. Where a read is meant to fail, the error number is
 * caught, so that the test can go on to check what the failed read left behind.
 */
#include "common/ansi.h"
#include "common/apperror.h"
#include "common/textfile.h"
#include "engine/programstate.h"
#include "model/racers.h"
#include "platform/services.h"
#include "settings/defaults.h"
#include "settings/modfiles.h"
#include "settings/passwordhash.h"
#include "settings/raceformatfile.h"
#include "setup/pointsystem.h"
#include "settings/roster.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace vyn;

namespace {

// Gives the number of the AppError that f throws, or 0 when f returns normally. An exception of
// another type is not caught here and fails the test that called it.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const AppError& e) {
    return e.number();
  }
  return 0;
}

InstallationFile sampleInstallation() {
  InstallationFile f = defaultInstallation();
  f.LanesIndex = 5;
  f.CommPort = 7;
  // The smallest 32-bit value, written as a subtraction because the literal 2147483648 does not
  // fit an int before the minus is applied.
  f.ColorByLane[3] = -2147483647 - 1;
  f.DisabledByLane[3] = 1;
  f.TrackLengthByLane[2] = 25.3f;
  // The comma and the accented letter make the round trip prove that a text item may hold the
  // separator and characters beyond ASCII.
  f.TrackName = QString::fromUtf8("Caf\u00e9 Raceway, Hall 2");
  f.SettingsPassword = hashPassword("pw", "0123456789abcdef", 2);
  f.TrackNumber = "07";
  return f;
}

}  // namespace

TEST(ShippedSettings, AreExactlyWhatTheWritersWrite) {
  const QString shipped = QStringLiteral(VYN_DIST_DIR "/VynDat/");
  const auto files = defaultSettingsFiles();
  // The loop runs over the writers' files, so a shipped file that no writer produces goes
  // unnoticed, while one that is absent or differs fails under its own name.
  for (auto it = files.begin(); it != files.end(); ++it) {
    EXPECT_EQ(readFileBytes(shipped + it.key()), it.value())
        << it.key().toStdString() << ": run write_default_settings dist/VynDat";
  }
  // The default race format is the four-lane image that the first start would write.
  EXPECT_EQ(files.value(kRaceFormatFileName).size(), 77);
}

TEST(InstallationSettings, FileHoldsFortySixItemsOnOneLineAndReadsBack) {
  const InstallationFile f = sampleInstallation();
  const QString text = installationFileText(f);
  ASSERT_TRUE(text.endsWith("\r\n"));
  EXPECT_EQ(text.count("\r\n"), 1);
  InstallationFile back;
  readInstallationItems(text, back);
  EXPECT_EQ(back, f);
  // 46 items: the text of the default file splits into 46 fields at its commas (no text holds one).
  EXPECT_EQ(installationFileText(defaultInstallation()).trimmed().split(',').size(), 46);
}

TEST(InstallationSettings, ShortFileKeepsTheItemsReadAndTheRestAsTheyWere) {
  InstallationFile f = defaultInstallation();
  f.TrackName = "Before";
  // Items are stored as they are read and not rolled back on an error: 7 and 4 stay in the record
  // although the line ends early, and TrackName, which was not reached, keeps its old text.
  EXPECT_EQ(errorOf([&] { readInstallationItems("7,9,2,1,4\r\n", f); }), int(ErrorNo::InputPastEndOfFile));
  EXPECT_EQ(f.LanesIndex, 7);
  EXPECT_EQ(f.CommPort, 4);
  EXPECT_EQ(f.TrackName, "Before");
  // The same record is used again: 3 replaces the 7 from above before the second item, which is no
  // number, stops the read.
  EXPECT_EQ(errorOf([&] { readInstallationItems("3,abc\r\n", f); }), int(ErrorNo::TypeMismatch));
  EXPECT_EQ(f.LanesIndex, 3);
}

TEST(InstallationSettings, ListsAndConversions) {
  EXPECT_EQ(scaleList().size(), 13);
  EXPECT_EQ(trackNumberList().first(), "00");
  EXPECT_EQ(trackNumberList().last(), "10");
  int16_t scale = 0;
  ASSERT_TRUE(scaleFactorOf("1:32", &scale));
  EXPECT_EQ(scale, 32);
  // A scale that is not in the list returns false and leaves the output alone, so the 32 from the
  // call before is still there.
  EXPECT_FALSE(scaleFactorOf("1:33", &scale));
  EXPECT_EQ(scale, 32);
  // 1309.0909 is 60 * 32 * 3600 / 5280, the last two being seconds per hour and feet per mile.
  EXPECT_NEAR(speedMultiplier(60, 32), 1309.0909, 0.001);
  int32_t color = 0;
  ASSERT_TRUE(laneColorValue("Blue", &color));
  EXPECT_EQ(color, 0xFF8080);
  // Colour names are matched with their case.
  EXPECT_FALSE(laneColorValue("blue", &color));
  EXPECT_EQ(listText(relayTypeList(), 3), "");
  EXPECT_EQ(listText(relayTypeList(), -1), "");
}

TEST(InstallationSettings, SpeedMultipliersReadOnlyTheLanesInUse) {
  LaneArray<float> m{};
  // The 5 marks entries that the read did not touch. With three lanes in use, entry 3 takes the
  // file's value and entry 4 keeps the 5, so entries are counted by lane number from 1.
  m.fill(5);
  readSpeedMultiplierItems(speedMultiplierFileText(defaultSpeedMultipliers()), m, 3);
  EXPECT_FLOAT_EQ(m[3], defaultSpeedMultipliers()[3]);
  EXPECT_FLOAT_EQ(m[4], 5);
}

TEST(OptionsSettings, ListsHoldTheirItems) {
  const QStringList minLap = minLapTimeList();
  // Positions 0 to 200 go up by 0.1 to 20.00, positions 201 to 400 by 1.00 to 220.00. Files store
  // the position, so a changed step would give stored settings another meaning.
  ASSERT_EQ(minLap.size(), 401);
  EXPECT_EQ(minLap[0], "0.00");
  EXPECT_EQ(minLap[10], "1.00");
  EXPECT_EQ(minLap[200], "20.00");
  EXPECT_EQ(minLap[201], "21.00");
  EXPECT_EQ(minLap[400], "220.00");
  EXPECT_EQ(startDelayList().size(), 31);
  EXPECT_EQ(coastTimeList(), (QStringList{"0.00", "0.25", "0.50", "0.75", "1.00", "1.25", "1.50", "1.75", "2.00",
                                          "2.25", "2.50", "2.75", "3.00"}));
  EXPECT_EQ(penaltyDelayList(), (QStringList{"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"}));
  const QStringList delays = delayMinSecList();
  // Steps of five seconds below six minutes make 72 texts; leaving out the six whole minutes, 0:00
  // to 5:00, gives 66. Minute 0 therefore fills positions 0 to 10, and 1:05 stands at 11.
  ASSERT_EQ(delays.size(), 66);
  EXPECT_EQ(delays.first(), "0:05");
  EXPECT_EQ(delays[11], "1:05");
  EXPECT_EQ(delays.last(), "5:55");
  EXPECT_FALSE(delays.contains("1:00"));
}

TEST(OptionsSettings, DelayTextsInSeconds) {
  struct Case {
    const char* text;
    int seconds;
  } cases[] = {{"2:30", 150}, {"2:35", 155}, {"0:05", 5}, {"5:55", 355}, {"", 0}, {"7", 0}, {"x:yy", 0}};
  for (const Case& c : cases) EXPECT_EQ(delayTextSeconds(c.text), c.seconds) << c.text;
}

TEST(OptionsSettings, FileReadsBackAndPositionsBeyondAListReadAsItsFirstItem) {
  OptionsFile f = defaultOptions();
  f.MinLapBreakOut = 1;
  OptionsFile back;
  readOptionsItems(optionsFileText(f), back);
  EXPECT_EQ(back, f);
  EXPECT_EQ(optionsFileText(f).count(','), 12);
  EXPECT_EQ(back.minLapTimeText(), "1.00");
  EXPECT_EQ(back.startMethod(), StartMethods::Instant);
  // 401 is one past the last position, 400.
  back.MinLapTimeIndex = 401;
  back.StartDelayIndex = -1;
  EXPECT_EQ(back.minLapTimeText(), "0.00");
  EXPECT_EQ(back.startDelayText(), "0");
  back.StartMethodOption = {0, 0, 0};
  EXPECT_EQ(back.startMethod(), StartMethods::None);
}

TEST(OptionsSettings, OfSeveralSetStartOptionsTheLastOneStands) {
  struct Case {
    std::array<int16_t, 3> options;
    int16_t method;
  } cases[] = {
      {{-1, 0, 0}, StartMethods::Instant}, {{0, -1, 0}, StartMethods::Drag},
      {{0, 0, -1}, StartMethods::Formula1}, {{-1, -1, 0}, StartMethods::Drag},
      {{-1, 0, -1}, StartMethods::Formula1}, {{1, 1, 1}, StartMethods::Formula1},
      {{0, 0, 0}, StartMethods::None},
  };
  // Both -1 and 1 count as set. The options are not exclusive in the file, so {-1, -1, 0} has to
  // settle on the second, Drag.
  for (const Case& c : cases) {
    OptionsFile f;
    f.StartMethodOption = c.options;
    EXPECT_EQ(f.startMethod(), c.method) << c.options[0] << "," << c.options[1] << "," << c.options[2];
  }
}

TEST(SoundSettings, TwentySixLinesOneItemEach) {
  SoundsFile f = defaultSounds();
  f.LapSoundFile[1] = properCase("each lap.wav");
  f.RaceSoundOn[18] = 0;
  const QString text = soundsFileText(f);
  // The text ends with a line end, so without SkipEmptyParts the split would add an empty 27th
  // entry.
  const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 26);
  // Proper case raises the first letter of each word but leaves the extension after the dot as it
  // was.
  EXPECT_EQ(lines[4], "\"Each Lap.wav\"");
  EXPECT_EQ(lines[6], "#TRUE#");
  EXPECT_EQ(lines[24], "#FALSE#");
  SoundsFile back;
  readSoundsItems(text, back);
  EXPECT_EQ(back, f);
  EXPECT_EQ(raceSoundNames().size(), kRaceSoundCount);
}

TEST(RaceScreenFiles, RaceLagAndFormHeightReadBack) {
  RaceLagFile lag{"Lag First", "MPH", 3};
  RaceLagFile back;
  readRaceLagItems(raceLagFileText(lag), back);
  EXPECT_EQ(back, lag);
  // Texts are quoted and numbers stand bare.
  EXPECT_EQ(raceLagFileText(lag), "\"Lag First\",\"MPH\",3\r\n");
  EXPECT_EQ(formHeightFileText(4755), "4755\r\n");
  EXPECT_EQ(readFormHeightItems("4755\r\n"), 4755);
}

// Gives each test temporary folders and a fresh program state. The members are built before SetUp
// and destroyed after TearDown, so both resets run while the folders and test services still
// exist.
class SettingsFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    modFiles::FileMkDir();
  }
  void TearDown() override { ResetProgramState(); }
  vyntest::TempFolders folders;
  ScopedTestServices seams;
};

TEST_F(SettingsFolderTest, PointSystemLoadsAndSavesTheSameLine) {
  // The first eight items are list positions for places 1 to 8, the next eight their points, and
  // the last is AddLapsToPoints. Position and points add up to 16: place 1 has 8 and 8, place 2
  // has 9 and 7.
  const QByteArray line = "8,9,10,11,12,13,14,15,8,7,6,5,4,3,2,1,0\r\n";
  writeFileBytes(SettingsFolder + kPointSystemFileName, line);
  modVynTimer::LoadPointSystem();
  for (int place = 1; place <= 8; ++place) EXPECT_EQ(modRotation::PointsByPlace(place), 9 - place);
  EXPECT_EQ(modRotation::PointsByPlace(0), 0);
  EXPECT_EQ(modRotation::AddLapsToPoints, 0);
  modVynTimer::SavePointSystem();
  EXPECT_EQ(readFileBytes(SettingsFolder + kPointSystemFileName), line);
  // List positions outside the 33 entries come back to the position of the place's points.
  writeFileBytes(SettingsFolder + kPointSystemFileName, "40,-1,0,0,0,0,0,0,-16,3,16,0,0,0,0,0,1\r\n");
  modVynTimer::LoadPointSystem();
  // Position 40 is rebuilt from the points, 16 - (-16) = 32, and in the next line -1 becomes 16 -
  // 3 = 13.
  EXPECT_EQ(modRotation::PointsIndexByPlace(1), 32);
  EXPECT_EQ(modRotation::PointsIndexByPlace(2), 13);
  EXPECT_EQ(modRotation::AddLapsToPoints, 1);
  // A short file is damaged: the places it cannot give take the shipped points.
  writeFileBytes(SettingsFolder + kPointSystemFileName, "1,2\r\n");
  // Unlike a missing file, a short one raises no error. Place 1 ends at the shipped position 8,
  // not at the 1 in the line.
  EXPECT_EQ(errorOf([] { modVynTimer::LoadPointSystem(); }), 0);
  EXPECT_EQ(modRotation::PointsIndexByPlace(1), 8);
  EXPECT_EQ(modRotation::PointsIndexByPlace(3), 10);
  // A missing file: the shipped points, the error to the caller.
  QFile::remove(SettingsFolder + kPointSystemFileName);
  EXPECT_EQ(errorOf([] { modVynTimer::LoadPointSystem(); }), int(ErrorNo::FileNotFound));
  EXPECT_EQ(modRotation::PointsByPlace(1), 8);
  EXPECT_EQ(modRotation::PointsIndexByPlace(1), 8);
}

TEST_F(SettingsFolderTest, RosterReadsItemsAppendsAndRewrites) {
  // Commas separate names just as line ends do, and leading blanks are dropped. The byte E9 is é
  // in Windows-1252, one byte per character.
  writeFileBytes(DataFolder + "racers/Racers_all.txt", "Ann\r\n  Bob, Carl\r\nD\xe9sir\xe9\r\n");
  EXPECT_EQ(readRoster(), (QStringList{"Ann", "Bob", "Carl", QString::fromUtf8("D\u00e9sir\u00e9")}));
  appendRosterName("Eve");
  EXPECT_EQ(readRoster().last(), "Eve");
  EXPECT_TRUE(readFileBytes(DataFolder + "racers/Racers_all.txt").endsWith("\r\nEve\r\n"));
  rewriteRoster({"Zed", "Amy"});
  EXPECT_EQ(readFileBytes(DataFolder + "racers/Racers_all.txt"), "Zed\r\nAmy\r\n");
}

TEST_F(SettingsFolderTest, AddedRosterNameAlwaysGetsALineOfItsOwn) {
  const QString roster = DataFolder + "racers/Racers_all.txt";
  struct Case {
    const char* before;  // nullptr: no roster file yet
    QByteArray after;
  } cases[] = {
      {nullptr, "Eve\r\n"},
      {"", "Eve\r\n"},
      {"Ann\r\n", "Ann\r\nEve\r\n"},
      {"Ann", "Ann\r\nEve\r\n"},  // last line without its line end, as an editor may leave it
      {"Ann\r\nBob, Carl", "Ann\r\nBob, Carl\r\nEve\r\n"},
  };
  for (const Case& c : cases) {
    // Clears the file left by the row before, so that a row with nullptr really starts without
    // one.
    QFile::remove(roster);
    if (c.before) writeFileBytes(roster, c.before);
    appendRosterName("Eve");
    EXPECT_EQ(readFileBytes(roster), c.after) << (c.before ? c.before : "(no file)");
    EXPECT_EQ(readRoster().last(), "Eve");
  }
}

TEST_F(SettingsFolderTest, RoundRobinFieldHoldsOneNamePerLineAndReadsAtMost200) {
  QStringList names;
  // Ten names more than the reader takes, so the list read back has to stop at "Racer 200".
  for (int i = 1; i <= 210; ++i) names << QStringLiteral("Racer %1").arg(i);
  writeRoundRobinField(names);
  EXPECT_TRUE(readFileBytes(SettingsFolder + "RoundRobinChamp.dat").startsWith("Racer 1\r\nRacer 2\r\n"));
  QStringList back;
  readRoundRobinField(&back);
  EXPECT_EQ(back.size(), kMaxRoundRobinNames);
  EXPECT_EQ(back.last(), "Racer 200");
  QFile::remove(SettingsFolder + "RoundRobinChamp.dat");
  EXPECT_EQ(errorOf([&] { readRoundRobinField(&back); }), int(ErrorNo::FileNotFound));
  // The list still held 200 names before this call; a failed read empties it, so the caller never
  // goes on with the names of an earlier field.
  EXPECT_TRUE(back.isEmpty());
}
