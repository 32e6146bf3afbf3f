/*
 * Checks the texts and sizes the main window takes from the settings: its caption, menus and race
 * title, the column headers, the window height and the racer name lists. A test sets options, g or
 * a small file, calls a modVynTimer function, and reads the outcome from windowTitles, raceScreen
 * or g. Those are shared state, so the fixture puts the titles and options back both before and
 * after each test. The last test measures file reading through the Linux /proc file system.
 */
#include "settings/captions.h"

#include "common/textformat.h"
#include "engine/enginefixture.h"
#include "settings/appsettings.h"
#include "settings/defaults.h"
#include "settings/filedamage.h"
#include "settings/options.h"

#include <QFile>
#include <QLocale>

using namespace vyn;
using vyntest::EngineTest;

namespace {

class Captions : public EngineTest {
protected:
  void SetUp() override {
    // The base set-up goes first so that the values below are laid over it; TearDown undoes them
    // in the opposite order.
    EngineTest::SetUp();
    // Fixes the decimal point, so 1.5 is written "1.5" whatever the language of the machine
    // running the tests.
    setDisplayLocale(QLocale::c());
    windowTitles = WindowTitles{};
    appSettings().options = defaultOptions();
    appSettings().installation.TrackNumber = "03";
  }
  void TearDown() override {
    windowTitles = WindowTitles{};
    appSettings().options = defaultOptions();
    EngineTest::TearDown();
  }
  // Finds the index by its text, so the tests do not depend on positions in the list. A failed
  // ASSERT leaves just this helper, not the calling test, which would go on with the old index.
  void chooseMinLapText(const QString& text) {
    const int index = int(minLapTimeList().indexOf(text));
    ASSERT_GE(index, 0) << text.toStdString();
    appSettings().options.MinLapTimeIndex = int16_t(index);
  }
  // Clears the three flags before setting one, so exactly one method is chosen. A negative method
  // leaves none chosen.
  void chooseStartMethod(int16_t method) {
    appSettings().options.StartMethodOption = {0, 0, 0};
    if (method >= 0) appSettings().options.StartMethodOption[size_t(method)] = -1;
  }
  QString raceLagPath() const { return SettingsFolder + "RaceLag.dat"; }
};

}  // namespace

TEST_F(Captions, StartMethodCaptions) {
  // The delay of 5 is passed but does not appear, because an instant start has none. Seconds are
  // written without trailing zeros: 2.0 reads "2" in the next caption.
  EXPECT_EQ(modVynTimer::StartMethodCaption(StartMethods::Instant, "03", 5, 1.5f),
            "Vyn Timer Track#03 -  Instant Start - 1.5 seconds minimum lap time");
  EXPECT_EQ(modVynTimer::StartMethodCaption(StartMethods::Drag, "03", 5, 2.0f),
            "Vyn Timer Track#03 - 5 seconds delay before DragRacing Start - 2 seconds minimum lap time");
  EXPECT_EQ(modVynTimer::StartMethodCaption(StartMethods::Formula1, "10", 12, 0.7f),
            "Vyn Timer Track#10 - 12 seconds delay before Formula 1 start - 0.7 seconds minimum lap time");
  // No start method gives a null string, which isNull tells apart from a merely empty one.
  EXPECT_TRUE(modVynTimer::StartMethodCaption(StartMethods::None, "03", 5, 1.5f).isNull());
  EXPECT_EQ(modVynTimer::VersionCaption("03"), "Vyn Timer Track#03 - Version 9.61");
}

TEST_F(Captions, RaceTitleOfEveryRaceType) {
  RaceFormatRecord rf;
  rf.NumLaps = 25;
  rf.RaceMinutes = 2.5f;
  // Types 0 to 3 ignore the heat numbers, types 4 to 10 show them as "#3/12". Types 5 and 7 share
  // a title, as do 6 and 8, so the type cannot be recovered from the text.
  const std::pair<int16_t, const char*> cases[] = {
      {0, "Practice"},          {1, "Practice / Rotation"},   {2, "25 Lap Race"},
      {3, "2.5 Minute Race"},   {4, "Championship #3/12"},    {5, "Round Robin #3/12"},
      {6, "Rotation #3/12"},    {7, "Round Robin #3/12"},     {8, "Rotation #3/12"},
      {9, "Round Robin Trial #3/12"}, {10, "Qualify Timed #3/12"},
  };
  for (const auto& [type, title] : cases) {
    rf.RaceType = type;
    EXPECT_EQ(modVynTimer::RaceTitleFor(rf, 3, 12), title) << type;
  }
}

TEST_F(Captions, UpdateCaptionsByRaceType) {
  chooseMinLapText("1.50");
  chooseStartMethod(StartMethods::Instant);
  // A null caption stands for the start method caption, which the types other than 0 and 1 show
  // here.
  struct Case {
    int16_t type;
    const char* caption;
    bool results, sequence, viewHeats;
    const char* title;
  };
  const QString instant = "Vyn Timer Track#03 -  Instant Start - 1.5 seconds minimum lap time";
  const Case cases[] = {
      {0, "Vyn Timer Track#03 - Version 9.61", false, false, false, "Practice"},
      {1, "Vyn Timer Track#03 - Practice with Round Robin", true, true, false, "Practice / Rotation"},
      {2, nullptr, true, false, false, "10 Lap Race"},  // results menu left as it was
      {3, nullptr, true, false, false, "3 Minute Race"},
      {5, nullptr, true, true, true, "Round Robin #2/6"},
      {9, nullptr, true, true, true, "Round Robin Trial #2/6"},
  };
  g.RaceFormat.NumLaps = 10;
  g.RaceFormat.RaceMinutes = 3;
  modRotation::CurHeat = 2;
  modRotation::NumHeats = 6;
  for (const Case& c : cases) {
    // The menus are switched on before every case, so an expected false must come from
    // UpdateCaptions, while a true may simply have been left alone.
    windowTitles.mnuRaceResultsEnabled = true;
    windowTitles.mnuHeatSequenceEnabled = true;
    windowTitles.mnuViewHeatsEnabled = true;
    g.RaceFormat.RaceType = c.type;
    modVynTimer::UpdateCaptions();
    EXPECT_EQ(windowTitles.Caption, c.caption ? QString(c.caption) : instant) << c.type;
    EXPECT_EQ(windowTitles.mnuRaceResultsEnabled, c.results) << c.type;
    EXPECT_EQ(windowTitles.mnuHeatSequenceEnabled, c.sequence) << c.type;
    EXPECT_EQ(windowTitles.mnuViewHeatsEnabled, c.viewHeats) << c.type;
    EXPECT_EQ(g.RaceTitle, c.title) << c.type;
    EXPECT_EQ(windowTitles.lblRaceFormat, c.title) << c.type;
  }
  // chooseMinLapText sets just a list index; after UpdateCaptions the seconds are expected in g as
  // well.
  EXPECT_FLOAT_EQ(g.MinLapTimeSec, 1.5f);
}

TEST_F(Captions, ColumnHeadersComeFromRaceLagAndPracticeKeepsItsLagModes) {
  // The file holds the lag column's caption, the best lap column's caption and the time increment
  // index, in that order. It is read again at each UpdateCaptions, so rewriting it is enough to
  // change the headers.
  vyntest::writeFile(raceLagPath(), "\"Lag First\",\"MPH\",2\r\n");
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  modVynTimer::UpdateCaptions();
  EXPECT_EQ(raceScreen.lblLag.caption(), "Lag First");
  EXPECT_EQ(raceScreen.lblBestLap.caption(), "MPH");
  EXPECT_EQ(g.TimeIncrementIndex, 2);

  vyntest::writeFile(raceLagPath(), "\"Lag Behind\",\"Best Lap\",0\r\n");
  g.RaceFormat.RaceType = RaceTypes::Practice;
  modVynTimer::UpdateCaptions();
  EXPECT_EQ(raceScreen.lblLag.caption(), "Median");
  EXPECT_EQ(g.LagColumnCaption, "Lag Behind");  // the saved choice is kept for the races

  // "Best Lap" is a choice practice can show, so it is not replaced by "Median" as "Lag Behind"
  // was.
  vyntest::writeFile(raceLagPath(), "\"Best Lap\",\"Best Lap\",0\r\n");
  modVynTimer::UpdateCaptions();
  EXPECT_EQ(raceScreen.lblLag.caption(), "Best Lap");
}

TEST_F(Captions, MissingOrDamagedSettingsFallBackToTheDefaults) {
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  const RaceLagFile defaults = defaultRaceLag();
  // A short file gives what it holds and the defaults for the rest, and is named once.
  vyntest::writeFile(raceLagPath(), "\"Lag First\"");  // the second and third items are missing
  // Called twice on the same damaged file; the message list below must still hold a single entry.
  modVynTimer::UpdateCaptions();
  modVynTimer::UpdateCaptions();
  EXPECT_EQ(raceScreen.lblLag.caption(), "Lag First");
  EXPECT_EQ(raceScreen.lblBestLap.caption(), defaults.BestColumnCaption);
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{damagedFileMessage(raceLagPath())});
  // A missing file gives the defaults without a word.
  seams.prompts.clear();
  QFile::remove(raceLagPath());
  modVynTimer::UpdateCaptions();
  EXPECT_EQ(raceScreen.lblLag.caption(), defaults.LagColumnCaption);
  EXPECT_EQ(raceScreen.lblBestLap.caption(), defaults.BestColumnCaption);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(Captions, LaneControlsAndWindowHeightFollowTheLaneCount) {
  g.NumLanes = 4;
  modVynTimer::ShowLaneControls();
  for (int lane = 1; lane <= 8; ++lane) EXPECT_EQ(windowTitles.LaneControlsVisible[size_t(lane)], lane <= 4) << lane;

  modVynTimer::SetFormHeight();
  // 2295 + 615 * 4 = 4755.
  EXPECT_EQ(g.FormHeight, 4755);
  EXPECT_EQ(windowTitles.HeightTwips, 4755);
  EXPECT_EQ(vyntest::readFile(SettingsFolder + "FormHeight.dat"), "4755\r\n");

  // With one lane the height is left alone: both g and the file keep the 4755 of the four-lane
  // call, where the formula would give 2910.
  g.NumLanes = 1;
  modVynTimer::SetFormHeight();
  EXPECT_EQ(g.FormHeight, 4755);
  EXPECT_EQ(vyntest::readFile(SettingsFolder + "FormHeight.dat"), "4755\r\n");

  for (int lanes = 2; lanes <= 8; ++lanes) EXPECT_EQ(modVynTimer::FormHeightFor(lanes), 2295 + 615 * lanes);
}

TEST_F(Captions, NameListsHoldTheRosterThenEmpty) {
  g.NumLanes = 3;
  appSettings().installationControls.TrackBackColor = {0, 0x00FFFF, 0xFF0000, 0x00FF00};
  vyntest::writeFile(DataFolder + "racers/Racers_all.txt", "Zed\r\nAnna\r\nBo\r\n");
  modVynTimer::LoadNamesIntoComboBoxes();
  // The names keep the order of the file, unsorted, and "Empty" is added after the last.
  for (int lane = 1; lane <= 3; ++lane) {
    EXPECT_EQ(windowTitles.SelectName[size_t(lane)], (QStringList{"Zed", "Anna", "Bo", "Empty"})) << lane;
  }
  EXPECT_EQ(g.RowColorByLane[2], 0xFF0000);

  // A roster that cannot be read: the message, and the row colours all the same.
  QFile::remove(DataFolder + "racers/Racers_all.txt");
  // Wipes the colours of the first call, so that finding lane 3's colour again proves the failed
  // call set it.
  g.RowColorByLane.fill(0);
  modVynTimer::LoadNamesIntoComboBoxes();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text,
            "Error 53 (File not found) in procedure LoadNamesIntoComboBoxes of Module modVynTimer");
  EXPECT_EQ(g.RowColorByLane[3], 0x00FF00);
  // The failed read also empties the lists: neither the earlier names nor "Empty" remain.
  EXPECT_TRUE(windowTitles.SelectName[1].isEmpty());
}

namespace {
// Bytes this process has read through system calls so far (the kernel's count).
qint64 bytesReadByThisProcess() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n')) {
    // "rchar:" is six characters long, and the number follows it.
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  }
  return -1;
}
}  // namespace

// Eight lanes' lists from one read of the roster, not one read per lane.
TEST_F(Captions, NameListsReadTheRosterOnce) {
  g.NumLanes = 8;
  QByteArray roster;
  // The roster is made large so that the small reads of the measurement itself hardly matter
  // beside it.
  for (int i = 0; roster.size() < 400000; ++i) roster += "Racer number " + QByteArray::number(i) + "\r\n";
  vyntest::writeFile(DataFolder + "racers/Racers_all.txt", roster);
  const qint64 before = bytesReadByThisProcess();
  ASSERT_GE(before, 0);
  modVynTimer::LoadNamesIntoComboBoxes();
  const qint64 read = bytesReadByThisProcess() - before;
  // The lower bound shows that the counter really sees the roster being read. The upper bound
  // leaves room for one read and some extra, but not for a second; one read per lane would come to
  // eight times the size.
  EXPECT_GE(read, roster.size());
  EXPECT_LT(read, 2 * roster.size());
  EXPECT_EQ(windowTitles.SelectName[8].size(), windowTitles.SelectName[1].size());
  EXPECT_EQ(windowTitles.SelectName[8].first(), "Racer number 0");
}
