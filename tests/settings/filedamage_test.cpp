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
#include "settings/installation.h"
#include "settings/modfiles.h"
#include "settings/raceformatfile.h"
#include "setup/pointsystem.h"
#include "support/noise.h"
#include "support/tempfolder.h"

#include <QFile>
#include <array>
#include <limits>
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

// A lap race on four lanes as the race-format dialog's OK stores it: time list position 10
// (2.5 minutes), lap list position 20 (45 laps), the custom sequence chosen.
RaceFormatRecord storedLapRace() {
  RaceFormatRecord rf;
  rf.RaceType = RaceTypes::LapRace;
  rf.RaceEndBy = "Number of Laps";
  rf.TimeIndex = 10;
  rf.RaceMinutes = 2.5f;
  rf.LapsIndex = 20;
  rf.NumLaps = 45;
  rf.SequenceOption = 2;
  rf.Sequence = {"1234", "1342", "1423"};
  rf.AutoDelay = 1;
  rf.DelayViewIndex = 5;
  rf.RaceFormatName = "Lap Race";
  rf.DelayViewSec = 30;
  rf.DelayRotateSec = 40;
  rf.HeatRace = 0;
  rf.AutoPrint = 1;
  rf.AutoDisplayResults = 0;
  rf.DelayRotateIndex = 6;
  rf.SellIncrementIndex = 2;
  rf.TrackCallInstant = 1;
  rf.AutoSaveXls = 0;
  rf.AutoSaveTxt = 1;
  rf.AutoSaveHtml = 0;
  rf.NumRepeat = 2;
  rf.NumRotations = 3;
  rf.QualifyLane = 2;
  return rf;
}

QByteArray storedWith(void (*change)(RaceFormatRecord&)) {
  RaceFormatRecord rf = storedLapRace();
  change(rf);
  return raceFormatImage(rf);
}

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

// A race-format file holding what the program never writes: each damaged item takes its default,
// whatever the record held before, and the file is named in one message however often it is read.
TEST_F(DamagedSettings, RaceFormatItemsTheProgramNeverWritesTakeTheirDefaults) {
  struct Case {
    const char* what;
    QByteArray bytes;
    void (*want)(RaceFormatRecord&);  // the stored lap race with what the load gives instead
  };
  const QByteArray whole = raceFormatImage(storedLapRace());
  const Case cases[] = {
      {"a format name of 20,000 control characters",
       storedWith([](RaceFormatRecord& r) { r.RaceFormatName = QString(20000, QChar(u'\x07')); }),
       [](RaceFormatRecord&) {}},
      {"a format name of no format", storedWith([](RaceFormatRecord& r) { r.RaceFormatName = "Lap Racing"; }),
       [](RaceFormatRecord&) {}},
      {"an end by that is no choice of the dialog",
       storedWith([](RaceFormatRecord& r) { r.RaceEndBy = "Number of Heats"; }), [](RaceFormatRecord&) {}},
      {"laps -7", storedWith([](RaceFormatRecord& r) { r.NumLaps = -7; }), [](RaceFormatRecord&) {}},
      {"laps -14,324", storedWith([](RaceFormatRecord& r) { r.NumLaps = -14324; }), [](RaceFormatRecord&) {}},
      {"laps that the lap list does not hold", storedWith([](RaceFormatRecord& r) { r.NumLaps = 17; }),
       [](RaceFormatRecord&) {}},
      {"a race time that the time list does not hold", storedWith([](RaceFormatRecord& r) { r.RaceMinutes = 2.6f; }),
       [](RaceFormatRecord&) {}},
      {"a race time that is no number",
       storedWith([](RaceFormatRecord& r) { r.RaceMinutes = std::numeric_limits<float>::quiet_NaN(); }),
       [](RaceFormatRecord&) {}},
      {"the chosen custom sequence x9 and a line feed",
       storedWith([](RaceFormatRecord& r) { r.Sequence[2] = "x9\n"; }),
       [](RaceFormatRecord& r) { r.Sequence[2] = "4321"; }},
      {"a custom sequence with a control character, not chosen",
       storedWith([](RaceFormatRecord& r) {
         r.SequenceOption = 0;
         r.Sequence[2] = "12\x01";
       }),
       [](RaceFormatRecord& r) {
         r.SequenceOption = 0;
         r.Sequence[2] = "4321";
       }},
      {"a straight sequence that is no lane sequence", storedWith([](RaceFormatRecord& r) { r.Sequence[0] = "12a4"; }),
       [](RaceFormatRecord& r) { r.Sequence[0] = ""; }},
      {"a race type beyond the list", storedWith([](RaceFormatRecord& r) { r.RaceType = 11; }),
       [](RaceFormatRecord& r) { r.RaceType = RaceTypes::Practice; }},
      {"a sequence option beyond the three", storedWith([](RaceFormatRecord& r) { r.SequenceOption = 3; }),
       [](RaceFormatRecord& r) { r.SequenceOption = 0; }},
      {"list positions beyond their lists", storedWith([](RaceFormatRecord& r) {
         r.TimeIndex = 150;
         r.LapsIndex = -1;
         r.DelayViewIndex = 66;
         r.SellIncrementIndex = 6;
       }),
       [](RaceFormatRecord& r) {
         r.TimeIndex = 4;
         r.LapsIndex = 4;
         r.DelayViewIndex = 2;
         r.SellIncrementIndex = 0;
       }},
      {"switches that are neither 0 nor 1", storedWith([](RaceFormatRecord& r) {
         r.AutoPrint = 2;
         r.AutoSaveHtml = -1;
         r.HeatRace = 1;
       }),
       [](RaceFormatRecord& r) {
         r.AutoPrint = 0;
         r.AutoSaveHtml = 0;
       }},
      {"repeats, rotations and a qualify lane beyond their lists", storedWith([](RaceFormatRecord& r) {
         r.NumRepeat = 6;
         r.NumRotations = -1;
         r.QualifyLane = 9;
       }),
       [](RaceFormatRecord& r) {
         r.NumRepeat = 1;
         r.NumRotations = 1;
         r.QualifyLane = 1;
       }},
      {"a file cut after its last item's first byte", whole.left(whole.size() - 1),
       [](RaceFormatRecord& r) { r.QualifyLane = 1; }},
      // The race type is all ten bytes hold; every other item is missing and takes its default,
      // the end by, the name and the limits those of a lap race.
      {"a file cut after 10 bytes", whole.left(10), [](RaceFormatRecord& r) {
         RaceFormatRecord d;
         d.RaceType = RaceTypes::LapRace;
         d.RaceEndBy = "Number of Laps";
         d.TimeIndex = 4;
         d.RaceMinutes = 1.0f;
         d.LapsIndex = 4;
         d.NumLaps = 5;
         d.Sequence = {"", "", "4321"};
         d.DelayViewIndex = 2;
         d.RaceFormatName = "Lap Race";
         d.DelayRotateIndex = 2;
         d.NumRepeat = 1;
         d.NumRotations = 1;
         d.QualifyLane = 1;
         r = d;
       }},
  };
  g.NumLanes = 4;
  const QString file = settingsFile(kRaceFormatFileName);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFileBytes(file, c.bytes);
    seams.prompts.clear();
    // What the record held before is no default.
    RaceFormatRecord loaded = storedLapRace();
    loaded.RaceType = RaceTypes::Championship;
    loaded.RaceFormatName = "Championship";
    loaded.NumLaps = 3015;
    loaded.Sequence = {"12", "21", "2211"};
    frmVynRaceFormat::LoadRaceFormatFile(kRaceFormatFileName, loaded);
    RaceFormatRecord want = storedLapRace();
    c.want(want);
    EXPECT_EQ(raceFormatImage(loaded), raceFormatImage(want));
    EXPECT_EQ(loaded.RaceMinutes, want.RaceMinutes);
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList{damagedFileMessage(file)});
    // Read again as it stands (the dialog loads it each time it opens): no second message.
    frmVynRaceFormat::LoadRaceFormatFile(kRaceFormatFileName, loaded);
    EXPECT_EQ(seams.prompts.messages().size(), 1);
  }
}

// Every race-format file the program writes is read as it stands, without a message.
TEST_F(DamagedSettings, RaceFormatFilesAsTheProgramWritesThemAreNotDamaged) {
  RaceFormatRecord firstStart;
  frmVynRaceFormat::SetRaceFormatDefaults(firstStart, 4);
  RaceFormatRecord firstStartLoaded = firstStart;  // the load clamp: repeats and qualify lane 1
  firstStartLoaded.NumRepeat = firstStartLoaded.NumRotations = firstStartLoaded.QualifyLane = 1;
  RaceFormatRecord typedNotChosen = storedLapRace();  // typed, then "Straight" chosen
  typedNotChosen.SequenceOption = 0;
  typedNotChosen.Sequence[2] = "x9";
  RaceFormatRecord longest = storedLapRace();
  longest.RaceType = RaceTypes::Championship;
  longest.RaceFormatName = "Championship";
  longest.HeatRace = -1;
  longest.TimeIndex = 149;
  longest.RaceMinutes = 580.0f;
  longest.LapsIndex = 614;
  longest.NumLaps = 3015;
  longest.Sequence = {"12345678", "13578642", "87654321"};
  longest.DelayViewIndex = 65;
  longest.DelayRotateIndex = 65;
  longest.SellIncrementIndex = 5;
  longest.NumRepeat = 5;
  longest.NumRotations = 5;
  longest.QualifyLane = 8;
  RaceFormatRecord practiceRoundRobin = storedLapRace();
  practiceRoundRobin.RaceType = RaceTypes::PracticeRoundRobin;
  practiceRoundRobin.RaceEndBy = "Number of Minutes";
  practiceRoundRobin.RaceFormatName = "Practice";
  practiceRoundRobin.HeatRace = -1;
  practiceRoundRobin.TimeIndex = 0;
  practiceRoundRobin.RaceMinutes = 0.1f;
  practiceRoundRobin.LapsIndex = 17;
  practiceRoundRobin.NumLaps = 30;
  const struct {
    const char* what;
    QByteArray bytes;
    RaceFormatRecord want;
  } cases[] = {
      {"a lap race", raceFormatImage(storedLapRace()), storedLapRace()},
      {"the defaults of a first start", raceFormatImage(firstStart), firstStartLoaded},
      {"a custom text typed and left unchosen", raceFormatImage(typedNotChosen), typedNotChosen},
      {"the last entry of every list", raceFormatImage(longest), longest},
      {"the practice round robin's name and shortest time", raceFormatImage(practiceRoundRobin), practiceRoundRobin},
      {"a shorter image over a longer one", raceFormatImage(storedLapRace()) + noise(40, 5), storedLapRace()},
  };
  g.NumLanes = 4;
  const QString file = settingsFile(kRaceFormatFileName);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFileBytes(file, c.bytes);
    seams.prompts.clear();
    RaceFormatRecord loaded;
    frmVynRaceFormat::LoadRaceFormatFile(kRaceFormatFileName, loaded);
    EXPECT_EQ(loaded, c.want);
    EXPECT_TRUE(seams.prompts.messages().isEmpty());
    EXPECT_EQ(readFileBytes(file), c.bytes);
  }
}

// At start-up the damaged format's defaults are what the race runs on, and the file is named once
// among the other settings files.
TEST_F(DamagedSettings, ADamagedRaceFormatIsNamedAtStartUpAndItsDefaultsGoIntoTheRace) {
  writeFileBytes(settingsFile(kRaceFormatFileName), storedWith([](RaceFormatRecord& r) {
                   r.RaceFormatName = QString(20000, QChar(u'\x01'));
                   r.NumLaps = -14324;
                 }));
  LoadSettingsAtStartUp();
  LoadSettingsAtStartUp();
  EXPECT_EQ(g.RaceFormat.NumLaps, 45);
  EXPECT_EQ(g.RaceFormat.RaceFormatName, "Lap Race");
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{damagedFileMessage(settingsFile(kRaceFormatFileName))});
}

// The speed multipliers: one line of eight numbers. A lane whose item is missing, no number, or a
// number whose speeds cannot be shown to the tenth (a million or more either way: a multiplier
// holds about seven digits) gets the shipped multiplier, lanes beyond the lane count keep theirs,
// and the file is named once.
TEST_F(DamagedSettings, SpeedMultipliersTakeTheShippedValueWhereTheirFileHoldsNoNumber) {
  const float s = defaultSpeedMultipliers()[1];
  struct Case {
    std::optional<QByteArray> content;  // nullopt: no file
    std::array<float, 4> lanes;
    bool damaged;
  };
  const Case cases[] = {
      {QByteArray("100,200.5,300,400,500,600,700,800\r\n"), {100, 200.5f, 300, 400}, false},
      {std::nullopt, {7, 7, 7, 7}, false},
      {QByteArray("100,abc,300,400,500,600,700,800\r\n"), {100, s, 300, 400}, true},
      {QByteArray("100,200\r\n"), {100, 200, s, s}, true},
      {QByteArray(), {s, s, s, s}, true},
      {QByteArray("\x01\x02\xff\xfe\r\n"), {s, s, s, s}, true},
      {QByteArray("100,1e39,300,400,500,600,700,800\r\n"), {100, s, 300, 400}, true},
      {QByteArray("12345678901234567890123,200,300,400,500,600,700,800\r\n"), {s, 200, 300, 400}, true},
      {QByteArray("100,200,1000000,-1000000,500,600,700,800\r\n"), {100, 200, s, s}, true},
      {QByteArray("100,200,300,400,500,600,700,1e20\r\n"), {100, 200, 300, 400}, true},
      {QByteArray("999999.9,-999999.9,0,-491,500,600,700,800\r\n"), {999999.9f, -999999.9f, 0, -491}, false},
      {QByteArray("100,200,300,400,500,600,700,800,900\r\n"), {100, 200, 300, 400}, true},
      {QByteArray("100,200,300,400,500,600,700,x\r\n"), {100, 200, 300, 400}, true},
  };
  const QString file = settingsFile(kSpeedMultiplierFileName);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.value_or("(no file)").toStdString());
    if (c.content) {
      writeFileBytes(file, *c.content);
    } else {
      QFile::remove(file);
    }
    g.SpeedMultiplierByLane.fill(7);
    seams.prompts.clear();
    LoadSettingsAtStartUp();
    for (int lane = 1; lane <= 4; ++lane) EXPECT_FLOAT_EQ(g.SpeedMultiplierByLane[size_t(lane)], c.lanes[size_t(lane - 1)]) << lane;
    for (int lane = 5; lane <= 8; ++lane) EXPECT_FLOAT_EQ(g.SpeedMultiplierByLane[size_t(lane)], 7) << lane;
    EXPECT_EQ(seams.prompts.messageTexts(), c.damaged ? QStringList{damagedFileMessage(file)} : QStringList{});
    seams.prompts.clear();
    LoadSettingsAtStartUp();
    EXPECT_TRUE(seams.prompts.messages().isEmpty());
  }
}
