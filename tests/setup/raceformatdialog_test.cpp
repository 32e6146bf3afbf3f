/*
 * Exercises the race format dialog, the lists behind it and the way a stored format is taken up at
 * start-up. The dialog tests store a format record where they need one, open the dialog with
 * Form_Load, act through its control fields and click handlers, and finish with OK or Cancel. A
 * format click already changes shared globals such as g.RaceFormat, the racer count and the option
 * boxes. So Cancel is tested for putting them back, and OK for writing the record to disk or
 * refusing without touching the file. A record must be stored before Form_Load or the start-up
 * calls, since those pick it up.
 */
#include "common/textfile.h"
#include "common/textformat.h"
#include "engine/raceengine.h"
#include "engine/startup.h"
#include "settings/appsettings.h"
#include "setup/rotation.h"
#include "setup/raceformatdialog.h"
#include "setupfixture.h"
#include "support/diskfaults.h"

#include <QDir>

using namespace vyn;
using frmVynRaceFormat::RaceFormatDialog;

namespace {

// Works the dialog without a window: a test sets a control's field and then calls the matching
// handler itself, because assigning the field runs nothing.
class RaceFormatDialogTest : public vyntest::SetupTest {
protected:
  QString formatFile() const { return settingsPath("VynRaceFormatSettings.dat"); }
  // A stored record of the given format (the rest as a first start writes it).
  void storeFormat(int16_t type, int16_t lapsIndex = 4) {
    // LapsIndex is a position in the laps list, not a number of laps: index 1 is "2". Repeats,
    // rotations and the qualifying lane are all 1, so the heat count stays small unless a test
    // raises it.
    RaceFormatRecord rf;
    frmVynRaceFormat::SetRaceFormatDefaults(rf, g.NumLanes);
    rf.RaceType = type;
    rf.LapsIndex = lapsIndex;
    rf.NumRepeat = rf.NumRotations = rf.QualifyLane = 1;
    vyntest::writeFile(formatFile(), raceFormatImage(rf));
  }
  // Decodes the file again, so a test can check what reached the disk and not merely what
  // g.RaceFormat holds.
  RaceFormatRecord storedFormat() const {
    RaceFormatRecord rf;
    readRaceFormatImage(vyntest::readFile(formatFile()), rf);
    return rf;
  }
  // The race type doubles as the index in the format list, so a RaceTypes value can be assigned
  // directly.
  void choose(RaceFormatDialog& d, int16_t type) {
    d.c.cmbRaceFormat = type;
    d.cmbRaceFormat_Click();
  }
  // Picks the third sequence option, index 2, which is also the slot of Sequence the text ends up
  // in. The text is set after the click, so nothing the click does to the box can replace it.
  void chooseCustom(RaceFormatDialog& d, const QString& text) {
    d.c.optSeq = {false, false, true};
    d.optSeq_Click();
    d.c.txtSequence = text;
  }
};

// Records hold list indexes, so a shifted entry would change the meaning of stored formats. The
// last laps entry fits steps of 5 from index 14: 15 + 600 x 5 = 3015. The times fit steps of 5
// from index 39: 30 + 110 x 5 = 580.
TEST(RaceFormatLists, TimeAndLapListsInTheLocalesForm) {
  const QStringList times = raceTimeListTexts(QLocale::c());
  ASSERT_EQ(times.size(), 150);
  EXPECT_EQ(times[0], "0.1");
  EXPECT_EQ(times[1], "0.25");
  EXPECT_EQ(times[16], "4");
  EXPECT_EQ(times[17], "4.55");
  EXPECT_EQ(times[18], "5");
  EXPECT_EQ(times[39], "30");
  EXPECT_EQ(times[149], "580");
  EXPECT_EQ(raceTimeListTexts(QLocale(QLocale::German, QLocale::Germany))[1], "0,25");
  const QStringList laps = raceLapsListTexts();
  ASSERT_EQ(laps.size(), 615);
  EXPECT_EQ(laps[14], "15");
  EXPECT_EQ(laps[15], "20");
  EXPECT_EQ(laps[614], "3015");
}

// The European order goes up the odd lanes and comes back down the even ones: five lanes give 1,
// 3, 5, then 4, 2.
TEST(RaceFormatLists, StandardSequencesAndTheCustomCheck) {
  const char* european[] = {"1", "12", "132", "1342", "13542", "135642", "1357642", "13578642"};
  for (int lanes = 1; lanes <= 8; ++lanes) {
    EXPECT_EQ(modRotation::EuropeanSequence(lanes), european[lanes - 1]) << lanes;
    EXPECT_EQ(modRotation::StraightSequence(lanes), QString("12345678").left(lanes));
  }
  // With 4 lanes the digits 0 to 4 are accepted, repeated or not, and so is an empty text. "1259"
  // fails on 5, and a space inside fails too; spaces around the sequence are trimmed by OK, not
  // here.
  const struct {
    const char* seq;
    bool valid;
  } cases[] = {{"", true}, {"0", true}, {"1122", true}, {"1204", true}, {"1259", false}, {"1 2", false}, {"12a", false}};
  for (const auto& c : cases) EXPECT_EQ(modRotation::ValidSequence(c.seq, 4), c.valid) << c.seq;
}

TEST_F(RaceFormatDialogTest, EachFormatSetsItsLimitFlagsAndName) {
  const struct {
    int16_t type;
    const char* limit;
    bool timeShown;
    bool practice;
    bool heats;
    const char* name;
  } cases[] = {
      {1, "Number of Minutes", true, true, true, "Practice"},
      {2, "Number of Laps", false, false, false, "Lap Race"},
      {3, "Number of Minutes", true, false, false, "Timed Race"},
      {4, "Number of Laps", false, false, true, "Championship"},
      {5, "Number of Minutes", true, false, true, "Round Robin Timed Heats"},
      {6, "Number of Minutes", true, false, true, "Rotation Race Timed Heats"},
      {7, "Number of Laps", false, false, true, "Round Robin Lap Heats"},
      {8, "Number of Laps", false, false, true, "Rotation Race Lap Heats"},
      {9, "Number of Laps", false, false, true, "Round Robin Time Trials"},
      {10, "Number of Minutes", true, false, true, "Qualify Timed"},
  };
  RaceFormatDialog d;
  d.Form_Load();
  for (const auto& c : cases) {
    // Set again before each click, because formats 6, 8 and 9 cut the field to the four lanes and
    // the next case would otherwise start from 4 instead of 12.
    modRotation::NumRacers = 12;
    choose(d, c.type);
    EXPECT_EQ(d.c.lblLapOrTimeFormat, c.limit) << c.type;
    EXPECT_EQ(d.c.cmbTimeVisible, c.timeShown) << c.type;
    EXPECT_EQ(d.c.cmbLapsVisible, !c.timeShown) << c.type;
    EXPECT_EQ(g.IsPractice != 0, c.practice) << c.type;
    EXPECT_EQ(g.RaceFormat.HeatRace != 0, c.heats) << c.type;
    EXPECT_EQ(d.c.fraRotationEnabled, c.heats) << c.type;
    EXPECT_EQ(g.RaceFormat.RaceFormatName, c.name) << c.type;
    EXPECT_EQ(d.c.cmdPointsEnabled, c.type == 4) << c.type;
    EXPECT_EQ(modRotation::NumRacers, (c.type == 6 || c.type == 8 || c.type == 9) ? 4 : 12) << c.type;
  }
  choose(d, RaceTypes::RoundRobinTimeTrials);
  EXPECT_EQ(d.c.cmbLaps, 1);
  EXPECT_FALSE(optionBoxesEnabled.AutoDelay);
  choose(d, RaceTypes::Practice);
  EXPECT_FALSE(d.c.lblLapOrTimeFormatEnabled);
  EXPECT_FALSE(d.c.cmbTimeEnabled);
  EXPECT_FALSE(d.c.cmbLapsEnabled);
}

TEST_F(RaceFormatDialogTest, EachFormatOffersItsAutomationBoxes) {
  // "Practice" and "Timed Race" leave the boxes as they were and "Lap Race" turns off only the
  // display of results, so each case follows the one before it.
  const struct {
    // Lap Race (2) comes between formats that turn all three boxes on: it clears the display box,
    // so the next format has to switch it on again to pass.
    int16_t type;
    OptionBoxesEnabled boxes;  // auto delay, auto print, auto display results
  } clicks[] = {
      {9, {false, true, true}}, {3, {false, true, true}}, {2, {false, true, false}}, {0, {false, true, false}},
      {1, {true, false, false}}, {4, {true, false, true}}, {5, {true, true, true}},  {2, {true, true, false}},
      {8, {true, true, true}},   {2, {true, true, false}}, {10, {true, true, true}}, {2, {true, true, false}},
      {7, {true, true, true}},   {2, {true, true, false}}, {6, {true, true, true}},
  };
  optionBoxesEnabled = {};
  RaceFormatDialog d;
  d.Form_Load();
  // Cleared a second time so that nothing Form_Load set can carry over into the first click.
  optionBoxesEnabled = {};
  int step = 0;
  for (const auto& c : clicks) {
    choose(d, c.type);
    EXPECT_EQ(optionBoxesEnabled, c.boxes) << "click " << step++ << ", format " << c.type;
  }
  // The boxes are global, so they are cleared for whichever test runs next.
  optionBoxesEnabled = {};
}

TEST_F(RaceFormatDialogTest, OkNamesTheTotalLapsHeaderAndStartUpDoesTheSame) {
  RaceFormatDialog d;
  d.Form_Load();
  choose(d, RaceTypes::QualifyTimed);
  ASSERT_TRUE(d.cmdOk_Click());
  EXPECT_EQ(raceScreen.lblTlap, "POS");
  // A second dialog with another format shows that the header goes back to "T-Lap" and does not
  // stay at "POS".
  RaceFormatDialog again;
  again.Form_Load();
  choose(again, RaceTypes::RoundRobinLapHeats);
  ASSERT_TRUE(again.cmdOk_Click());
  EXPECT_EQ(raceScreen.lblTlap, "T-Lap");

  // A stored championship: its boxes at start-up, before any dialog; a stored qualifying its header.
  storeFormat(RaceTypes::Championship);
  // Cleared so that the boxes checked next can only come from loading the stored championship.
  optionBoxesEnabled = {};
  LoadSettingsAtStartUp();
  EXPECT_EQ(optionBoxesEnabled, (OptionBoxesEnabled{true, false, true}));
  storeFormat(RaceTypes::QualifyTimed);
  LoadSettingsAtStartUp();
  race::Reset();
  frmVynRaceFormat::ApplyStoredFormat();
  EXPECT_EQ(raceScreen.lblTlap, "POS");
  optionBoxesEnabled = {};
}

// The stored index 40 is overridden: time trials open at index 1, which is "2" laps.
TEST_F(RaceFormatDialogTest, StoredTimeTrialsOpenAtTwoLaps) {
  storeFormat(RaceTypes::RoundRobinTimeTrials, 40);
  RaceFormatDialog d;
  d.Form_Load();
  EXPECT_EQ(d.c.cmbRaceFormat, RaceTypes::RoundRobinTimeTrials);
  EXPECT_EQ(d.c.cmbLaps, 1);
  EXPECT_EQ(d.c.cmbLapsList[d.c.cmbLaps], "2");
}

TEST_F(RaceFormatDialogTest, OkKeepsTheTrimmedCustomSequenceAndSavesIt) {
  setDisplayLocale(QLocale(QLocale::German, QLocale::Germany));
  storeFormat(RaceTypes::Practice);
  RaceFormatDialog d;
  d.Form_Load();
  choose(d, RaceTypes::RoundRobinTimedHeats);
  // The entry is chosen by index but read as text, so the minutes come out as 0.25 only if OK
  // reads the decimal comma of the display locale.
  d.c.cmbTime = 1;  // "0,25"
  chooseCustom(d, "  1234 ");
  ASSERT_TRUE(d.cmdOk_Click());
  setDisplayLocale(QLocale::c());
  EXPECT_EQ(g.RaceFormat.Sequence[2], "1234");
  EXPECT_EQ(modRotation::LaneSequence, "1234");
  EXPECT_FLOAT_EQ(g.RaceFormat.RaceMinutes, 0.25f);
  const RaceFormatRecord stored = storedFormat();
  EXPECT_EQ(stored.RaceType, RaceTypes::RoundRobinTimedHeats);
  EXPECT_EQ(stored.SequenceOption, 2);
  EXPECT_EQ(stored.Sequence[2], "1234");
  EXPECT_EQ(stored.RaceFormatName, "Round Robin Timed Heats");
}

TEST_F(RaceFormatDialogTest, RefusedOkKeepsTheDialogOpenAndSavesNothing) {
  storeFormat(RaceTypes::LapRace);
  const QByteArray before = vyntest::readFile(formatFile());
  // Taken before the dialog opens, since each format click writes into g.RaceFormat at once.
  const RaceFormatRecord inMemory = g.RaceFormat;
  RaceFormatDialog d;
  d.Form_Load();
  choose(d, RaceTypes::RoundRobinLapHeats);
  // Wrong twice on four lanes: the inner spaces and the 5.
  chooseCustom(d, "1 2 5");
  EXPECT_FALSE(d.cmdOk_Click());
  EXPECT_TRUE(d.SequenceError);
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text,
            "Enter numbers that corrrespond to Lane numbers only.\r\nOr use \"0\"(zero) where needed for sit-outs.");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Custom Sequence");
  EXPECT_EQ(vyntest::readFile(formatFile()), before);

  // Too many heats: 13 racers with 4 lane and 4 track repeats need max(16, 52) x 4 = 208 heats.
  // Too many runs: "1122" puts a racer 2 x 4 x 4 = 32 times in lane 1.
  const struct {
    int racers;
    const char* seq;
    QString message;
  } cases[] = {{13, "1234", modRotation::tooManyHeatsMessage(208)}, {4, "1122", modRotation::tooManyRunsMessage(32)}};
  for (const auto& c : cases) {
    seams.prompts.clear();
    // Championship keeps the racer count it finds. A rotation format would cut 13 racers to 4, and
    // the heats needed would be max(16, 16) x 4 = 64, not 208.
    modRotation::NumRacers = int16_t(c.racers);
    choose(d, RaceTypes::Championship);
    chooseCustom(d, c.seq);
    d.c.cmbNumRepeat = d.c.cmbNumRotations = "4";
    EXPECT_FALSE(d.cmdOk_Click());
    EXPECT_EQ(seams.prompts.messageTexts(), QStringList({c.message}));
    EXPECT_EQ(vyntest::readFile(formatFile()), before);
    EXPECT_EQ(modRotation::NumRacers, c.racers);
  }
  // Cancel then puts back the record as it was before the dialog opened.
  d.cmdCancel_Click();
  EXPECT_EQ(g.RaceFormat, inMemory);
}

// OK on a full disk: the stored format stays whole and the error is shown. The new record is
// longer than the old file and the disk is full at the old file's size.
TEST_F(RaceFormatDialogTest, OkOnAFullDiskShowsTheErrorAndKeepsTheStoredFormat) {
  storeFormat(RaceTypes::Practice);
  const QByteArray before = vyntest::readFile(formatFile());
  // The size limit only bites if the new record outgrows the old one: "Round Robin Timed Heats"
  // has 23 characters against 8 in "Practice", and the custom sequence adds more. The outcome
  // comes back as a number: 1 for a refusal with exactly the one "Disk full" message, 2 for
  // anything else.
  const int result = vyntest::onFullDisk(rlim_t(before.size()), [this] {
    RaceFormatDialog d;
    d.Form_Load();
    choose(d, RaceTypes::RoundRobinTimedHeats);
    chooseCustom(d, "1234");
    const bool accepted = d.cmdOk_Click();
    return !accepted && seams.prompts.messageTexts() == QStringList{"Disk full"} ? 1 : 2;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(vyntest::readFile(formatFile()), before);
  // A failed save must not leave its temporary file behind. Hidden is in the filter because a name
  // starting with a dot would otherwise go unseen.
  EXPECT_EQ(QDir(settingsPath("")).entryList({"*vynsave*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(RaceFormatDialogTest, CancelUndoesTheFormatClick) {
  g.RaceFormat.AutoPrint = 1;
  g.IsPractice = -1;
  modRotation::NumRacers = 9;
  const RaceFormatRecord before = g.RaceFormat;
  RaceFormatDialog d;
  d.Form_Load();
  // Two clicks, each with its own side effect: the first clears AutoPrint, the second cuts the
  // racers from 9 to 4. Cancel has to return to the state before opening, not just undo the last
  // click.
  choose(d, RaceTypes::Championship);
  EXPECT_EQ(g.RaceFormat.AutoPrint, 0);
  choose(d, RaceTypes::RotationLapHeats);
  EXPECT_EQ(modRotation::NumRacers, 4);
  d.cmdCancel_Click();
  EXPECT_EQ(g.RaceFormat, before);
  EXPECT_EQ(g.IsPractice, -1);
  EXPECT_EQ(modRotation::NumRacers, 9);
  EXPECT_EQ(raceScreen.lblLapNumber.caption(), "Lap");
}

TEST_F(RaceFormatDialogTest, RotationFormatsRunTheLanesOfTheSequenceOnly) {
  for (int lane = 1; lane <= 4; ++lane) raceScreen.lblName[size_t(lane)].Caption = QString(" R%1").arg(lane);
  // Racer 4 lies outside the three-racer field that "123" gives, so this leftover start lane must
  // not bring a name back onto the lanes.
  modRotation::Racers(4).StartLane = 2;  // an earlier event's racer
  RaceFormatDialog d;
  d.Form_Load();
  choose(d, RaceTypes::RotationTimedHeats);
  chooseCustom(d, "123");
  ASSERT_TRUE(d.cmdOk_Click());
  EXPECT_EQ(modRotation::NumRacers, 3);
  // The name comes from the lane's caption without its leading space. Lane 4 is not in the
  // sequence, so its caption is emptied.
  EXPECT_EQ(modRotation::Racers(3).Name, "R3");
  EXPECT_EQ(modRotation::Racers(3).StartLane, 3);
  EXPECT_EQ(raceScreen.lblName[4].Caption, "");
}

TEST_F(RaceFormatDialogTest, TheStoredFormatStandsAtStartUp) {
  storeFormat(RaceTypes::RoundRobinTimedHeats);
  vyntest::writeFile(folders.dataFolder() + "racers/Racers.txt", "Ann\r\nBo\r\nCy\r\nDee\r\n\r\n\r\n\r\n\r\n");
  // The same three calls in the same order as the qualifying check above, with no dialog opened:
  // load the settings, reset the race, then apply the format. The four listed names fill the four
  // lanes, so racer 2 is "Bo" on lane 2.
  LoadSettingsAtStartUp();
  race::Reset();
  frmVynRaceFormat::ApplyStoredFormat();
  EXPECT_EQ(g.RaceFormat.RaceType, RaceTypes::RoundRobinTimedHeats);
  EXPECT_EQ(g.RaceFormat.HeatRace, -1);
  EXPECT_EQ(g.IsPractice, 0);
  EXPECT_EQ(modRotation::LaneSequence, modRotation::StraightSequence(g.NumLanes));
  EXPECT_EQ(modRotation::NumRacers, g.NumLanes);
  EXPECT_EQ(modRotation::Racers(2).Name, "Bo");
  EXPECT_EQ(modRotation::Racers(2).StartLane, 2);
}

}  // namespace
