/*
 * Loads settings files from a temporary folder and checks what they turn into: race values in g,
 * the rotation and sound tables, and the answers of an AppSettings object. A typical test turns a
 * default record with a few changed fields into file text, runs LoadSettingsAtStartUp or a single
 * loader, then compares the values and the messages recorded by seams. Some tests skip the files
 * and set the live controls directly. Because g and appSettings() are shared between tests, the
 * program state is reset around each one, and a second AppSettings object is used where a value
 * must be shown to come from the file.
 */
#include "common/textfile.h"
#include "engine/programstate.h"
#include "engine/startup.h"
#include "model/racers.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "engine/installationwindow.h"
#include "settings/defaults.h"
#include "settings/modfiles.h"
#include "settings/modsound.h"
#include "settings/passwordhash.h"
#include "settings/raceformatfile.h"
#include "support/tempfolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vyn;

// The two members are constructed before SetUp runs and destroyed after TearDown, so the temporary
// folders and the recording services cover both resets of the program state.
class AppSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    // Puts the shipped settings files in place. The first-run test loads them untouched; the
    // others overwrite or remove some before they load.
    modFiles::FileMkDir();
  }
  void TearDown() override { ResetProgramState(); }
  // Starting from a whole record keeps the file well formed, so a test can damage one value
  // without causing a read error elsewhere.
  void writeInstallation(const InstallationFile& f) { writeFileBytes(SettingsFolder + kInstallationFileName, installationFileText(f).toLatin1()); }

  vyntest::TempFolders folders;
  ScopedTestServices seams;
};

// The three records must equal the built-in defaults, and the load must be silent. The checks
// after that are on values derived from the records, where a list index or text has become a
// number in use.
TEST_F(AppSettingsTest, FirstRunTakesEveryValueFromTheShippedFiles) {
  LoadSettingsAtStartUp();
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
  const AppSettings& s = appSettings();
  EXPECT_EQ(s.installation, defaultInstallation());
  EXPECT_EQ(s.options, defaultOptions());
  EXPECT_EQ(s.sounds, defaultSounds());

  EXPECT_EQ(g.NumLanes, 4);
  EXPECT_EQ(g.DemoMode, 1);
  EXPECT_EQ(s.debounceShown(), 1);
  EXPECT_EQ(appSettings().installation.TrackNumber, "00");
  EXPECT_FLOAT_EQ(g.MinLapTimeSec, 1.0f);
  EXPECT_EQ(g.FirstLapMinus1, -1);
  EXPECT_EQ(g.StartDelaySec, 5);
  EXPECT_EQ(g.CoastTimeMs, 2000);
  // The whole coast time is uncounted here: 2000 ms of 2000 ms, leaving 0 ms that would still
  // count laps.
  EXPECT_EQ(g.CoastUncountedMs, 2000);
  EXPECT_FLOAT_EQ(g.PenaltyDelaySec, 1.0f);
  // The height follows from the four lanes: 2295 + 615 * 4 = 4755.
  EXPECT_EQ(g.FormHeight, 4755);
  EXPECT_EQ(g.LagColumnCaption, "Lag Behind");
  EXPECT_FLOAT_EQ(g.SpeedMultiplierByLane[1], defaultSpeedMultipliers()[1]);
  EXPECT_EQ(g.RaceFormat.RaceType, 0);
  EXPECT_EQ(g.RaceFormat.Sequence[2], "4321");
  EXPECT_EQ(g.RaceFormat.DelayViewSec, 15);  // list position 2: "0:15"
  EXPECT_EQ(modRotation::PointsByPlace(1), 8);
  EXPECT_EQ(modRotation::NumRacers, 4);
  EXPECT_EQ(modRotation::CurHeat, 1);
  EXPECT_EQ(ModSound::LapSoundFile[0], "Best Lap.wav");
  EXPECT_EQ(ModSound::LapSoundOn[1], 0);
  // A sound that is on holds -1, whereas DemoMode above holds 1, so compare these switches with 0
  // rather than with one fixed "on" value.
  EXPECT_EQ(ModSound::RaceSoundOn[18], -1);

  // Live values of the settings windows.
  EXPECT_EQ(s.laneColorName(1), "Red");
  // Red sits in the low byte of a colour value, so 0xFF is pure red and 0xFF0000 would be blue.
  EXPECT_EQ(s.laneColor(1), 0xFF);
  EXPECT_FALSE(s.laneDisabled(2));
  EXPECT_EQ(s.relayTypeText(), "None");
  EXPECT_EQ(s.sensorTypeText(), "Reed Switches/Dead Strip");
  EXPECT_EQ(s.commPortText(), "");
  EXPECT_EQ(s.minLapTimeText(), "1.00");
  EXPECT_EQ(s.firstLapText(), "0");
  EXPECT_EQ(s.startMethod(), StartMethods::Instant);
  EXPECT_EQ(s.delayRotateText(), "0:15");
  EXPECT_FALSE(s.trackPowerOptionsEnabled());
  EXPECT_FALSE(s.powerWithGreen());
  EXPECT_EQ(s.announceLapTimes(), 0);
}

TEST_F(AppSettingsTest, LiveInstallationControlsKeepEditsThatWereNotSaved) {
  LoadSettingsAtStartUp();
  AppSettings& s = appSettings();
  // An edited box counts for the race at once: lane 3 is disabled while the file still says
  // enabled.
  s.installationControls.Disable[3] = 1;
  EXPECT_TRUE(s.laneDisabled(3));
  // A second object reads the file again and still finds lane 3 enabled, which shows that the edit
  // lives in the first object's installationControls and was not written out.
  AppSettings fresh;
  fresh.LoadInstallation();
  EXPECT_FALSE(fresh.laneDisabled(3));
  // Lane numbers outside 1 to 8 answer "not disabled" instead of reading past the lane array.
  EXPECT_FALSE(s.laneDisabled(0));
  EXPECT_FALSE(s.laneDisabled(9));
}

TEST_F(AppSettingsTest, DamagedInstallationFileNeverPicksBeyondAList) {
  // Each number here is readable, so the load itself succeeds without a message. The protection is
  // in how an index is used: one outside its list gives a fallback, such as 4 lanes or relay type
  // "None".
  InstallationFile f = defaultInstallation();
  f.LanesIndex = 12;
  f.RelayIndex = 7;
  f.SensorType = -3;
  f.DebounceIndex = 9;
  f.ColorIndexByLane[2] = 99;
  f.CommPort = 3;
  writeInstallation(f);
  AppSettings& s = appSettings();
  s.LoadInstallation();
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_EQ(g.NumLanes, 4);
  EXPECT_EQ(s.relayTypeText(), "None");
  EXPECT_EQ(s.sensorType(), 0);
  EXPECT_EQ(s.debounceShown(), 1);
  // A colour index outside the list gives an empty name, not the name of some other colour.
  EXPECT_EQ(s.laneColorName(2), "");
  EXPECT_EQ(s.commPortNumber(), 3);

  // A short file: the load reports where it failed; the items read are in effect.
  writeFileBytes(SettingsFolder + kInstallationFileName, "5,0,1\r\n");
  // Reading fails after the third item. The lanes index counts from zero, so the 5 that was read
  // gives 6 lanes, and it stays in effect despite the error.
  s.LoadInstallation();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text,
            "Error 62 (Input past end of file) in procedure Form_Load of Form frmVynInstallation\r\n" +
                SettingsFolder + kInstallationFileName);
  EXPECT_EQ(g.NumLanes, 6);
  EXPECT_EQ(s.relayTypeText(), "Normally Closed Contacts");
}

// Each load brings every value it owns into effect by itself: the installation's the scale and
// its factor, the options' the first lap (so no later step has to set them with a rule of its own).
TEST_F(AppSettingsTest, EachLoadAppliesEveryValueItOwns) {
  struct Case {
    int16_t scaleIndex;
    const char* scaleText;
    int16_t scaleFactor;
    int16_t firstLapIndex;
    // One less than the list index: index 0 gives -1, races beginning with lap 0, and index 1
    // gives 0, races beginning with lap 1.
    int16_t firstLapMinus1;
  };
  // Neighbouring cases differ in both scale and first lap. As g is not reset between rounds, a
  // loader that failed to apply its value would leave the previous case's value and be caught.
  const Case cases[] = {{12, "1:72", 72, 0, -1}, {9, "1:32", 32, 1, 0}, {0, "1:1", 1, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaleText);
    InstallationFile f = defaultInstallation();
    f.ScaleIndex = c.scaleIndex;
    writeInstallation(f);
    OptionsFile o = defaultOptions();
    o.FirstLapIndex = c.firstLapIndex;
    writeFileBytes(SettingsFolder + kOptionsFileName, optionsFileText(o).toLatin1());
    AppSettings s;
    s.LoadInstallation();
    EXPECT_EQ(g.ScaleText, c.scaleText);
    EXPECT_EQ(g.ScaleFactor, c.scaleFactor);
    // Runs after the scale checks, so those prove that LoadInstallation needs no help from the
    // options load.
    s.LoadOptions();
    EXPECT_EQ(g.FirstLapMinus1, c.firstLapMinus1);
  }
}

TEST_F(AppSettingsTest, SavedOptionsAreInEffectFromTheStart) {
  OptionsFile o = defaultOptions();
  o.MinLapBreakOut = 1;
  // The list is not evenly spaced: index 30 is "3.00" but index 205 is "25.00". Look an index up
  // in the list rather than calculating it.
  o.MinLapTimeIndex = 205;  // "25.00"
  o.CoastTimeIndex = 5;     // "1.25"
  o.CoastIncludeIndex = 4;  // "1.00"
  o.FirstLapIndex = 1;
  // The position of the -1 selects the start method; the third one is Formula 1.
  o.StartMethodOption = {0, 0, -1};
  writeFileBytes(SettingsFolder + kOptionsFileName, optionsFileText(o).toLatin1());
  LoadSettingsAtStartUp();
  EXPECT_EQ(g.MinLapBreakOut, 1);
  EXPECT_FLOAT_EQ(g.MinLapTimeSec, 25.0f);
  EXPECT_EQ(g.CoastTimeMs, 1250);
  EXPECT_EQ(g.CoastCountedMs, 1000);
  // The uncounted part is what remains of the coast time: 1250 - 1000 = 250 ms.
  EXPECT_EQ(g.CoastUncountedMs, 250);
  EXPECT_EQ(g.FirstLapMinus1, 0);
  EXPECT_EQ(appSettings().startMethod(), StartMethods::Formula1);
}

TEST_F(AppSettingsTest, TrackPowerOptionsAreOneGroupAndOffWithoutRelays) {
  struct Case {
    // Either option needs a relay, so relay 0 gives false for both whatever the flags say. If both
    // flags are set, as in the case with relay 2, "before green" wins, so the two answers are
    // never true together.
    int16_t relay, withGreen, beforeGreen;
    bool wantWith, wantBefore;
  } cases[] = {
      {1, -1, 0, true, false}, {1, 0, -1, false, true}, {2, -1, -1, false, true},
      {1, 0, 0, false, false}, {0, -1, 0, false, false}, {0, 0, -1, false, false},
  };
  AppSettings& s = appSettings();
  for (const Case& c : cases) {
    // The relay comes from the live controls and the flags from the options record. No load runs
    // between cases, so the answers must be worked out at the time of the call.
    s.installationControls.RelayIndex = c.relay;
    s.options.WithGreen = c.withGreen;
    s.options.BeforeGreen = c.beforeGreen;
    EXPECT_EQ(s.powerWithGreen(), c.wantWith) << c.relay << " " << c.withGreen << " " << c.beforeGreen;
    EXPECT_EQ(s.powerBeforeGreen(), c.wantBefore) << c.relay << " " << c.withGreen << " " << c.beforeGreen;
  }
}

TEST_F(AppSettingsTest, MissingFilesAreReportedByTheirOwnWindowsAndKeepTheValues) {
  QFile::remove(SettingsFolder + kOptionsFileName);
  QFile::remove(SettingsFolder + kSoundsFileName);
  QFile::remove(SettingsFolder + kRaceFormatFileName);
  // Gives the switch a known value, so that the check after the load shows the failed sounds load
  // left it alone.
  ModSound::RaceSoundOn.fill(0);
  LoadSettingsAtStartUp();
  // The order matters in this comparison: the options load reports before the sounds load. The
  // missing race format adds no message.
  EXPECT_EQ(seams.prompts.messageTexts(),
            (QStringList{"Error 53 (File not found) in procedure Form_Load of Form frmVynOptions\r\n" + SettingsFolder +
                             kOptionsFileName,
                         "Error 53 (File not found) in procedure Form_Load of Form frmSound\r\n" + SettingsFolder +
                             kSoundsFileName}));
  EXPECT_EQ(ModSound::RaceSoundOn[3], 0);
  // The race format gets its built-in defaults, written at once; the installation's demo switch
  // still decides.
  EXPECT_EQ(readFileBytes(SettingsFolder + kRaceFormatFileName).size(), 77);
  EXPECT_EQ(g.DemoMode, 1);
}

TEST_F(AppSettingsTest, PasswordsAreStoredHashedAndOlderPlainOnesStillOpen) {
  InstallationFile f = defaultInstallation();
  f.PasswordEnabled = 1;
  f.SettingsPassword = "Track42";
  writeInstallation(f);
  AppSettings& s = appSettings();
  s.LoadInstallation();
  // A plain password in the file is accepted as it stands, and the comparison respects upper and
  // lower case.
  EXPECT_TRUE(s.PasswordAccepted("Track42"));
  EXPECT_FALSE(s.PasswordAccepted("track42"));
  // The installation window's OK with nothing changed writes the file again.
  ASSERT_EQ(installationwindow::cmdOk_Click(installationwindow::FormFromSettings(s)).result,
            installationwindow::OkResult::Saved);
  const QString saved = readAnsiFile(SettingsFolder + kInstallationFileName);
  EXPECT_FALSE(saved.contains("Track42"));
  EXPECT_TRUE(saved.contains("$pbkdf2-sha256$"));
  // This object has seen only the rewritten file, so its accepting the password proves that the
  // stored hash is enough.
  AppSettings reread;
  reread.LoadInstallation();
  EXPECT_TRUE(isHashedPassword(appSettings().installation.SettingsPassword));
  EXPECT_TRUE(reread.PasswordAccepted("Track42"));
  EXPECT_FALSE(reread.PasswordAccepted("Master!"));

  // The master password is an installation setting with no built-in value.
  writeMasterPassword("Master!");
  // reread is not loaded again after the master password is written, changed or cleared, so
  // PasswordAccepted has to look at the master file on each call.
  EXPECT_TRUE(reread.PasswordAccepted("Master!"));
  EXPECT_FALSE(readAnsiFile(modFiles::installFolder() + kMasterPasswordFileName).contains("Master!"));
  // Writing an empty master password switches it off; the earlier one stops working at once.
  writeMasterPassword("");
  EXPECT_FALSE(reread.PasswordAccepted("Master!"));
  // A plain text put in the master file by hand is not taken as a password.
  writeFileBytes(modFiles::installFolder() + kMasterPasswordFileName, "\"Plain\"\r\n");
  EXPECT_FALSE(reread.PasswordAccepted("Plain"));
}

// A damaged settings file is named in its message (the procedure, then the file to repair), and
// what it could not give keeps the value a new installation has. The loads before each case leave
// other values behind (8 lanes, black rows), as an earlier run of the window would.
TEST_F(AppSettingsTest, DamagedSettingsFilesAreNamedAndKeepTheirDefaults) {
  struct Case {
    const char* file;
    QByteArray content;
    const char* message;
  } cases[] = {
      {kInstallationFileName, QByteArray("\x8f\x01\xfe#junk,,\r\n\xff"),
       "Error 13 (Type mismatch) in procedure Form_Load of Form frmVynInstallation"},
      {kInstallationFileName, QByteArray(""), "Error 62 (Input past end of file) in procedure Form_Load of Form frmVynInstallation"},
      // Cut off after lane 2's colour: 8 lanes and the first colours are read, the rest default.
      {kInstallationFileName, QByteArray("7,7,0,0,0,6,3,2,0,1,5,4,7,255,65280"),
       "Error 62 (Input past end of file) in procedure Form_Load of Form frmVynInstallation"},
      {kOptionsFileName, QByteArray("\x01\x02 7,x"), "Error 13 (Type mismatch) in procedure Form_Load of Form frmVynOptions"},
      {kOptionsFileName, QByteArray("99999999,1"), "Error 6 (Overflow) in procedure Form_Load of Form frmVynOptions"},
      {kSoundsFileName, QByteArray("1,?"), "Error 13 (Type mismatch) in procedure Form_Load of Form frmSound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.toStdString());
    InstallationFile other = defaultInstallation();
    other.LanesIndex = 7;
    // Black is 0, a colour none of the expected rows has, so a colour left over from this load
    // shows up in the checks below.
    other.ColorByLane.fill(0);
    other.DemoMode = 0;
    writeInstallation(other);
    OptionsFile otherOptions = defaultOptions();
    otherOptions.MinLapTimeIndex = 30;  // "3.00"
    writeFileBytes(SettingsFolder + kOptionsFileName, optionsFileText(otherOptions).toLatin1());
    LoadSettingsAtStartUp();
    // Makes sure the unusual values really took effect; without that, finding defaults after the
    // second load would prove nothing.
    ASSERT_EQ(g.NumLanes, 8);
    ASSERT_FLOAT_EQ(g.MinLapTimeSec, 3.0f);
    modFiles::FileMkDir();  // the shipped files back, then the damaged one
    writeFileBytes(SettingsFolder + QString::fromLatin1(kOptionsFileName), optionsFileText(defaultOptions()).toLatin1());
    writeFileBytes(SettingsFolder + QString::fromLatin1(kInstallationFileName),
                   installationFileText(defaultInstallation()).toLatin1());
    // Must come last, since the lines above write good files under the same names.
    writeFileBytes(SettingsFolder + QString::fromLatin1(c.file), c.content);
    seams.prompts.clear();

    LoadSettingsAtStartUp();
    ASSERT_EQ(seams.prompts.messages().size(), 1);
    EXPECT_EQ(seams.prompts.messages()[0].text,
              QString::fromLatin1(c.message) + "\r\n" + SettingsFolder + QString::fromLatin1(c.file));
    const InstallationFile shipped = defaultInstallation();
    // The cut-off file is the one case that yields usable items before failing: its lanes index 7
    // gives 8 lanes.
    const bool cutInstallation = c.content.startsWith("7,7");
    EXPECT_EQ(g.NumLanes, cutInstallation ? 8 : 4);
    for (int lane = 1; lane <= kMaxLanes; ++lane) {
      // The cut file also holds lane 1's colour, 255, but that equals the shipped value, so lane 2
      // is the only exception needed.
      const int32_t want = cutInstallation && lane == 2 ? 65280 : shipped.ColorByLane[size_t(lane)];
      EXPECT_EQ(appSettings().laneColor(lane), want) << lane;
      EXPECT_NE(appSettings().laneColor(lane), 0) << lane;
    }
    EXPECT_EQ(g.DemoMode, 1);
    EXPECT_FLOAT_EQ(g.MinLapTimeSec, 1.0f);
    EXPECT_EQ(g.CoastTimeMs, 2000);
  }
}
