#include "common/apperror.h"
#include "common/textfile.h"
#include "engine/programstate.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "settings/modfiles.h"
#include "settings/raceformatfile.h"
#include "support/diskfaults.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <limits>

using namespace vyn;

namespace {

QByteArray le16(int v) {
  QByteArray b(2, '\0');
  b[0] = char(v & 0xFF);
  b[1] = char((v >> 8) & 0xFF);
  return b;
}
QByteArray text(const QByteArray& s) { return le16(int(s.size())) + s; }

// The default image of a first start on four lanes, byte by byte.
QByteArray defaultFourLaneImage() {
  QByteArray b;
  b += le16(0);                            // RaceType
  b += text("Number of Minutes");          // RaceEndBy
  b += le16(4);                            // TimeIndex
  b += QByteArray("\0\0\0\0", 4);          // RaceMinutes 0.0
  b += le16(4) + le16(0) + le16(0);        // LapsIndex, NumLaps, SequenceOption
  b += text("") + text("") + text("4321"); // Sequence(0..2)
  b += le16(0) + le16(2);                  // AutoDelay, DelayViewIndex
  b += text("");                           // RaceFormatName
  // DelayViewSec .. QualifyLane: DelayRotateIndex (the sixth) is 2, the rest 0.
  for (int i = 0; i < 14; ++i) b += le16(i == 5 ? 2 : 0);
  return b;
}

RaceFormatRecord sample() {
  RaceFormatRecord rf;
  rf.RaceType = 8;
  rf.RaceEndBy = "Number of Laps";
  rf.TimeIndex = 3;
  rf.RaceMinutes = 2.5f;
  rf.LapsIndex = 7;
  rf.NumLaps = 25;
  rf.SequenceOption = 2;
  rf.Sequence = {"1234", "1324", "40302010"};
  rf.AutoDelay = 1;
  rf.DelayViewIndex = 5;
  rf.RaceFormatName = "Rotation Race Lap Heats";
  rf.DelayViewSec = 30;
  rf.DelayRotateSec = 150;
  rf.HeatRace = -1;
  rf.AutoPrint = 1;
  rf.AutoDisplayResults = 1;
  rf.DelayRotateIndex = 4;
  rf.SellIncrementIndex = 3;
  rf.TrackCallInstant = 1;
  rf.AutoSaveXls = 1;
  rf.AutoSaveTxt = 0;
  rf.AutoSaveHtml = 1;
  rf.NumRepeat = 2;
  rf.NumRotations = 5;
  rf.QualifyLane = 3;
  return rf;
}

}  // namespace

class RaceFormatFile : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    modFiles::FileMkDir();
    QFile::remove(SettingsFolder + kRaceFormatFileName);
    g.NumLanes = 4;
    g.DemoMode = 0;
  }
  QString path() const { return SettingsFolder + kRaceFormatFileName; }

  vyntest::TempFolders folders;
  ScopedTestServices seams;
};

TEST_F(RaceFormatFile, DefaultFourLaneFileHasTheKnownBytes) {
  EXPECT_EQ(modVynTimer::DataFileStatus(kRaceFormatFileName), -1);
  frmVynRaceFormat::LoadRaceFormatFile(kRaceFormatFileName, g.RaceFormat);
  const QByteArray bytes = readFileBytes(path());
  EXPECT_EQ(bytes.size(), 77);
  EXPECT_EQ(bytes, defaultFourLaneImage());
  // The demo switch is the installation settings' alone: a format file gone missing while a real
  // track runs leaves its laps read from the interface, not simulated.
  EXPECT_EQ(g.DemoMode, 0);
  EXPECT_EQ(g.RaceFormat.RaceEndBy, "Number of Minutes");
  EXPECT_EQ(g.RaceFormat.Sequence[2], "4321");
  EXPECT_EQ(g.RaceFormat.DelayViewIndex, 2);
  EXPECT_EQ(g.RaceFormat.DelayRotateIndex, 2);
  // The load clamp brings the zeroes of a first start into range.
  EXPECT_EQ(g.RaceFormat.NumRepeat, 1);
  EXPECT_EQ(g.RaceFormat.NumRotations, 1);
  EXPECT_EQ(g.RaceFormat.QualifyLane, 1);
  EXPECT_EQ(modVynTimer::DataFileStatus(kRaceFormatFileName), 1);
}

TEST_F(RaceFormatFile, EmptyFileGetsTheDefaultsOfTheLaneCount) {
  g.NumLanes = 8;
  writeFileBytes(path(), QByteArray());
  EXPECT_EQ(modVynTimer::DataFileStatus(kRaceFormatFileName), 0);
  frmVynRaceFormat::LoadRaceFormatFile(kRaceFormatFileName, g.RaceFormat);
  EXPECT_EQ(g.RaceFormat.Sequence[2], "87654321");
  EXPECT_EQ(readFileBytes(path()).size(), 56 + 17 + 8);
}

TEST_F(RaceFormatFile, RecordRoundTripsAndAShorterImageLeavesTheOldTail) {
  RaceFormatRecord longer = sample();
  // A custom text typed while another sequence is chosen is kept as it was typed.
  longer.SequenceOption = 1;
  longer.Sequence[2] = QString::fromUtf8("4030201\u00e9");
  modVynTimer::SaveRaceFormatFile(kRaceFormatFileName, longer);
  const QByteArray first = readFileBytes(path());
  EXPECT_EQ(first, raceFormatImage(longer));
  // Windows-1252 text: one byte per character.
  EXPECT_EQ(first.size(), 56 + 14 + 4 + 4 + 8 + 23);

  RaceFormatRecord shorter = sample();
  shorter.RaceEndBy = "Number of Minutes";
  shorter.Sequence = {"12", "", "21"};
  shorter.RaceFormatName = "Lap Race";
  modVynTimer::SaveRaceFormatFile(kRaceFormatFileName, shorter);
  const QByteArray second = readFileBytes(path());
  ASSERT_EQ(second.size(), first.size());
  EXPECT_EQ(second.left(raceFormatImage(shorter).size()), raceFormatImage(shorter));
  EXPECT_EQ(second.mid(raceFormatImage(shorter).size()), first.mid(raceFormatImage(shorter).size()));

  RaceFormatRecord loaded;
  frmVynRaceFormat::LoadRaceFormatFile(kRaceFormatFileName, loaded);
  EXPECT_EQ(loaded, shorter);
  EXPECT_EQ(loaded.Sequence[1], "");
}

TEST_F(RaceFormatFile, LoadClampBringsListPositionsIntoRange) {
  struct Case {
    int16_t repeat, rotations, qualify, type, option;
    int16_t wantRepeat, wantRotations, wantQualify, wantType, wantOption;
  } cases[] = {
      {0, 5, 9, 10, 2, 1, 5, 1, 10, 2},
      {6, 0, 8, 11, 3, 1, 1, 8, 0, 0},
      {-1, 6, 0, -3, -1, 1, 1, 1, 0, 0},
      {5, 1, 1, 0, 0, 5, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    RaceFormatRecord rf = sample();
    rf.NumRepeat = c.repeat;
    rf.NumRotations = c.rotations;
    rf.QualifyLane = c.qualify;
    rf.RaceType = c.type;
    rf.SequenceOption = c.option;
    rf.TimeIndex = -4;
    rf.LapsIndex = 615;
    rf.DelayViewIndex = 66;
    rf.DelayRotateIndex = 65;
    rf.SellIncrementIndex = 6;
    modVynTimer::SaveRaceFormatFile(kRaceFormatFileName, rf);
    RaceFormatRecord loaded;
    frmVynRaceFormat::LoadRaceFormatFile(kRaceFormatFileName, loaded);
    EXPECT_EQ(loaded.NumRepeat, c.wantRepeat);
    EXPECT_EQ(loaded.NumRotations, c.wantRotations);
    EXPECT_EQ(loaded.QualifyLane, c.wantQualify);
    EXPECT_EQ(loaded.RaceType, c.wantType);
    EXPECT_EQ(loaded.SequenceOption, c.wantOption);
    EXPECT_EQ(loaded.TimeIndex, 4);
    EXPECT_EQ(loaded.LapsIndex, 4);
    EXPECT_EQ(loaded.DelayViewIndex, 2);
    EXPECT_EQ(loaded.DelayRotateIndex, 65);
    EXPECT_EQ(loaded.SellIncrementIndex, 0);
  }
}

// A damaged file's race time never reaches the race clock's conversions out of range: a time that
// the time list does not hold is the list's time at the stored position (3: 0.75 minutes).
TEST_F(RaceFormatFile, LoadClampKeepsTheRaceTimeWithinTheTimeList) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float stored, want;
  } cases[] = {{2.5f, 2.5f},   {580.0f, 580.0f}, {580.5f, 0.75f}, {3.4e38f, 0.75f}, {inf, 0.75f},
               {-inf, 0.75f}, {-1.0f, 0.75f},   {nan, 0.75f},    {0.0f, 0.0f}};
  for (const auto& c : cases) {
    RaceFormatRecord rf = sample();
    rf.RaceMinutes = c.stored;
    modVynTimer::SaveRaceFormatFile(kRaceFormatFileName, rf);
    RaceFormatRecord loaded;
    frmVynRaceFormat::LoadRaceFormatFile(kRaceFormatFileName, loaded);
    EXPECT_EQ(loaded.RaceMinutes, c.want) << c.stored;
  }
}

TEST_F(RaceFormatFile, TruncatedOrDamagedImageKeepsWhatItCannotRead) {
  const QByteArray full = raceFormatImage(sample());
  RaceFormatRecord defaults;
  frmVynRaceFormat::SetRaceFormatDefaults(defaults, 4);
  for (qsizetype cut = 0; cut <= full.size(); ++cut) {
    RaceFormatRecord rf = defaults;
    const int items = readRaceFormatImage(full.left(cut), rf);
    EXPECT_LE(items, 27);
    if (cut == full.size()) {
      EXPECT_EQ(rf, sample());
    } else if (cut < 2) {
      EXPECT_EQ(rf, defaults);
    }
  }
  // A file written before the last fields existed: the missing ones keep their defaults.
  RaceFormatRecord old = defaults;
  EXPECT_EQ(readRaceFormatImage(full.left(full.size() - 6), old), 24);
  EXPECT_EQ(old.AutoSaveHtml, 1);
  EXPECT_EQ(old.NumRepeat, defaults.NumRepeat);
  // A text length beyond the end or below zero leaves the text and everything after it alone.
  for (int badLength : {0x7FFF, -2}) {
    QByteArray damaged = full;
    damaged[2] = char(badLength & 0xFF);
    damaged[3] = char((badLength >> 8) & 0xFF);
    RaceFormatRecord rf = defaults;
    EXPECT_EQ(readRaceFormatImage(damaged, rf), 1);
    EXPECT_EQ(rf.RaceType, 8);
    EXPECT_EQ(rf.RaceEndBy, defaults.RaceEndBy);
    EXPECT_EQ(rf.QualifyLane, defaults.QualifyLane);
  }
}

// A save on a full disk fails with error 61 and leaves the stored record as it was, whether the
// new image is longer than the file or shorter (then the file's tail stays after it).
TEST_F(RaceFormatFile, ASaveOnAFullDiskKeepsTheStoredRecordWhole) {
  RaceFormatRecord shorter = sample();
  shorter.RaceFormatName = "Lap Race";
  shorter.Sequence = {"12", "", "21"};
  const RaceFormatRecord longer = sample();
  for (const auto& records : {std::pair{shorter, longer}, std::pair{longer, shorter}}) {
    const RaceFormatRecord& stored = records.first;
    const RaceFormatRecord& saved = records.second;
    writeFileBytes(path(), raceFormatImage(stored) + "tail");
    const QByteArray before = readFileBytes(path());
    const int error = vyntest::onFullDisk(rlim_t(raceFormatImage(shorter).size() - 5), [&] {
      modVynTimer::SaveRaceFormatFile(kRaceFormatFileName, saved);
      return 0;
    });
    EXPECT_EQ(error, 61);
    EXPECT_EQ(readFileBytes(path()), before);
    RaceFormatRecord loaded;
    frmVynRaceFormat::LoadRaceFormatFile(kRaceFormatFileName, loaded);
    EXPECT_EQ(loaded, stored);
  }
  EXPECT_EQ(QDir(SettingsFolder).entryList({"*vynsave*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(RaceFormatFile, StatusTellsMissingEmptyAndFilledAndSaveErrorsGoToTheCaller) {
  QDir().mkpath(SettingsFolder + "Folder.dat");
  EXPECT_EQ(modVynTimer::DataFileStatus("Folder.dat"), -1);
  writeFileBytes(SettingsFolder + "Empty.dat", QByteArray());
  EXPECT_EQ(modVynTimer::DataFileStatus("empty.dat"), 0);  // names in any case
  int error = 0;
  try {
    modVynTimer::SaveRaceFormatFile("missing/VynRaceFormatSettings.dat", sample());
  } catch (const AppError& e) {
    error = e.number();
  }
  EXPECT_EQ(error, int(ErrorNo::PathNotFound));
}
