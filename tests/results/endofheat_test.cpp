// The end of a race in the main window, with the result windows connected as the program connects
// them: the race text file gets the summary and the lap block, the lap table is exported from the
// race (the lap window never shown), and the summary and results are printed, their windows
// opened for the print and closed again. A two-heat event run through the main window: the
// best-lap window follows it, and the automatic delay goes on from heat to heat without a printer.
#include "support/programwindows.h"
#include "common/ansi.h"
#include "common/textfile.h"
#include "common/textformat.h"
#include "settings/captions.h"
#include "engine/ui/frmvyntimer.h"
#include "engine/mainwindowfixture.h"
#include "results/resultgrids.h"
#include "results/ui/resultwindows.h"
#include "model/mainmenus.h"
#include "model/racers.h"
#include "platform/ui/qtprinter.h"
#include "settings/defaults.h"
#include "settings/options.h"
#include "setup/field.h"
#include "setup/rotation.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <memory>

using namespace vyn;
using vyntest::button;
using vyntest::control;

namespace {

class EndOfRace : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    modFiles::FileMkDir();
    vyntest::writeInstallationLanes(2);
    seams.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    window = std::make_unique<frmVynTimer>();
    windows = vyntest::wireProgram(*window);
    ASSERT_TRUE(window->Form_Load());
    window->show();
    interface = std::make_unique<vyntest::InterfaceInMemory>(&track);
    g.DemoMode = 0;
    appSettings().options.MinLapTimeIndex = 20;  // "2.00"
    appSettings().options.FirstLapIndex = 0;     // races begin with lap 0
    g.CoastTimeMs = 3000;
  }
  void TearDown() override {
    windows.reset();
    window.reset();
    interface.reset();
    vyntest::clearEngine();
  }

  vyntest::TempFolders folders;
  ScopedTestServices seams;
  std::unique_ptr<vyntest::InterfaceInMemory> interface;
  std::unique_ptr<frmVynTimer> window;
  std::unique_ptr<ResultWindows> windows;
  vyntest::TrackStandIn track;
};

}  // namespace

TEST_F(EndOfRace, WritesTheRaceTextFileExportsTheLapsAndPrintsSummaryAndResults) {
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  g.RaceFormat.NumLaps = 3;
  g.RaceFormat.RaceEndBy = QString::fromLatin1(kRaceEndByLaps);
  g.RaceFormat.RaceFormatName = QStringLiteral("Club Race");
  g.RaceFormat.AutoSaveTxt = 1;
  g.RaceFormat.AutoSaveXls = 1;
  g.RaceFormat.AutoPrint = 1;
  g.IsPractice = 0;
  modVynTimer::UpdateCaptions();
  // Lane 1: laps of 4.5 s from 0.9 s (lap 3 at 14.4 s); lane 2: laps of 5.25 s from 1.2 s. The
  // crossings fall on the 30 ms ticks, so the lap times are exact.
  track.drive(1, 900, 4500, 5);
  track.drive(2, 1200, 5250, 5);
  const QString xls = folders.dataFolder() + QStringLiteral("race laps.xls");
  seams.prompts.answerFile(xls);
  button(*window, "cmdStart")->click();
  ASSERT_TRUE(race::Timer1().isEnabled());
  for (int k = 0; k < 2000 && race::Timer1().isEnabled(); ++k) {
    seams.clock.advance(30);
    race::Timer1().fire();
  }
  ASSERT_EQ(g.RaceOverState, RaceOver::Over);

  // The race text file: the summary (header, a line end, body, a line end), then the lap block.
  const QString text = fromAnsi(readFileBytes(folders.dataFolder() + QStringLiteral("Club Race261217-0905.txt")));
  EXPECT_TRUE(text.startsWith(" Pos        Lane   Total Total      Lag"));
  const QString lapBlock = QStringLiteral("\tLane 1\tLane 2\r\n");
  ASSERT_TRUE(text.contains(lapBlock));
  EXPECT_TRUE(text.contains(QStringLiteral("1\t4.500\t5.250\t\r\n")));
  EXPECT_TRUE(text.indexOf(QStringLiteral("\r\n\r\n") + lapBlock) > 0);

  // The lap export holds the race's laps: 4.5 and 5.25 as NUMBER records (little-endian doubles).
  ASSERT_EQ(seams.prompts.fileDialogs().size(), 1);
  EXPECT_EQ(seams.prompts.fileDialogs()[0].title, "Save Race Data");
  const QByteArray bytes = readFileBytes(xls);
  QByteArray n45 = QByteArray::fromHex("4012000000000000"), n525 = QByteArray::fromHex("4015000000000000");
  std::reverse(n45.begin(), n45.end());
  std::reverse(n525.begin(), n525.end());
  EXPECT_TRUE(bytes.contains(n45));
  EXPECT_TRUE(bytes.contains(n525));
  EXPECT_EQ(g.LapsNotSaved, 0);

  // The summary's job is sent by the results slip, which sends its own: two jobs; neither window
  // stays open.
  ASSERT_EQ(seams.printer.documents().size(), 2);
  bool summaryPrinted = false;
  for (const auto& t : seams.printer.documents()[0].texts) summaryPrinted |= t.text.startsWith("Summary,  ");
  EXPECT_TRUE(summaryPrinted);
  EXPECT_FALSE(windows->summary()->isVisible());
  EXPECT_FALSE(windows->results()->isVisible());
}

TEST_F(EndOfRace, LoadingTheLapWindowBringsTheMainWindowsCaptionAndRaceTitleUpToDate) {
  // The race format changed without the captions being brought up to date.
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  g.RaceFormat.NumLaps = 25;
  g.RaceTitle = QStringLiteral("Practice");
  window->setWindowTitle(QStringLiteral("stale"));
  control(*window, "lblRaceFormat")->setText(QStringLiteral("stale"));
  frmVynViewLaps* laps = windows->laps();
  ASSERT_TRUE(laps->isLoaded());
  EXPECT_EQ(g.RaceTitle, "25 Lap Race");
  EXPECT_EQ(control(*window, "lblRaceFormat")->text(), "25 Lap Race");
  EXPECT_EQ(window->windowTitle(), windowTitles.Caption);
  EXPECT_NE(window->windowTitle(), "stale");

  // Loaded again after it was closed: the same.
  laps->close();
  g.RaceFormat.NumLaps = 30;
  windows->laps();
  EXPECT_EQ(control(*window, "lblRaceFormat")->text(), "30 Lap Race");
}

namespace {

// A round robin of two racers on two lanes in heats of three laps, run through the main window
// with the track interface in memory: Ann starts on lane 1 and Bob on lane 2, and they change
// lanes for heat 2, the last.
class TwoHeatEvent : public EndOfRace {
protected:
  void SetUp() override {
    EndOfRace::SetUp();
    RaceFormatRecord& rf = g.RaceFormat;
    rf.RaceType = RaceTypes::RoundRobinLapHeats;
    rf.HeatRace = -1;
    rf.NumLaps = 3;
    rf.RaceEndBy = QString::fromLatin1(kRaceEndByLaps);
    rf.NumRepeat = 1;
    rf.NumRotations = 1;
    g.IsPractice = 0;
    modRotation::LaneSequence = QStringLiteral("12");
    std::array<QString, 9> names;
    names[1] = QStringLiteral("Ann");
    names[2] = QStringLiteral("Bob");
    modRotation::NumRacers = int16_t(frmSelectRacers::DefineLaneRacers(names));
    ASSERT_TRUE(modRotation::BuildRotation(2, QStringLiteral("12")));
    modRotation::CurHeat = 1;
    modRotation::LoadHeatNames();
    modVynTimer::UpdateCaptions();
    window->ShowTitles();
    window->ShowRaceScreen();
  }

  // Starts the heat with the start button: the car on lane 1 crosses first 0.9 s after the start
  // and then every lap1 ms, the car on lane 2 first at 1.2 s and then every lap2 ms.
  void startHeat(int32_t lap1, int32_t lap2) {
    track.crossings.clear();
    track.drive(1, g.HwTimeMs + 900, lap1, 6);
    track.drive(2, g.HwTimeMs + 1200, lap2, 6);
    button(*window, "cmdStart")->click();
    ASSERT_TRUE(race::Timer1().isEnabled());
  }
  // The race loop, 30 ms a tick, until the race clock reaches clockMs or the heat is over.
  void runUntil(int32_t clockMs) {
    for (int k = 0; k < 4000 && race::Timer1().isEnabled() && g.HwTimeMs < clockMs; ++k) {
      seams.clock.advance(30);
      race::Timer1().fire();
    }
  }
  void runToTheEnd() {
    runUntil(INT32_MAX);
    ASSERT_EQ(g.RaceOverState, RaceOver::Over);
  }
  // One second of the program's clock for the count-downs between heats.
  void oneSecond() {
    seams.clock.advance(1000);
    race::tmrDelayView().poll();
    race::tmrDelayRotate().poll();
  }
};

// The best-lap table's row of a racer, found by the racer number in its first column.
int bestLapRow(int racer) {
  const GridModel& table = resultGrids.grdBestLaps;
  for (int row = 1; row < table.rows(); ++row)
    if (table.textMatrix(row, 0) == QString::number(racer)) return row;
  return -1;
}

}  // namespace

TEST_F(TwoHeatEvent, TheBestLapWindowFollowsEveryHeatOfTheEvent) {
  window->menuAction(MainMenuItem::mnuBestLaps2)->trigger();
  frmBestLapsWindow* best = windows->bestLaps();
  ASSERT_TRUE(best->isVisible());
  EXPECT_EQ(best->windowTitle(), "Best Lap Times    Round Robin #1/2");
  const GridModel& table = resultGrids.grdBestLaps;
  ASSERT_EQ(table.cols(), 7);
  ASSERT_NE(bestLapRow(1), -1);
  ASSERT_NE(bestLapRow(2), -1);
  // A racer's cell of a lane (columns 3 and 4: the one run of lanes 1 and 2): its text, and whether
  // it is marked as the lane's holder.
  struct Cell {
    int racer;
    int lane;
    const char* text;
    bool holder;
  };
  const auto expectCells = [&](std::initializer_list<Cell> cells) {
    for (const Cell& c : cells) {
      const GridCell& cell = table.cell(bestLapRow(c.racer), 2 + c.lane);
      EXPECT_EQ(cell.text, c.text) << "racer " << c.racer << " lane " << c.lane;
      EXPECT_EQ(cell.backColor == 0x00FF00, c.holder) << "racer " << c.racer << " lane " << c.lane;
    }
  };

  // Heat 1: Ann laps lane 1 in 4.5 s (her first timed lap ends at 5.4 s), Bob lane 2 in 5.25 s
  // (at 6.45 s). At 6 s Ann's best lap is on show, Bob has none yet.
  startHeat(4500, 5250);
  runUntil(6000);
  ASSERT_TRUE(race::Timer1().isEnabled());
  expectCells({{1, 1, "4.500", true}, {2, 2, "", false}});
  runToTheEnd();
  EXPECT_EQ(best->windowTitle(), "Best Lap Times    Round Robin #1/2");
  expectCells({{1, 1, "4.500", true}, {1, 2, "", false}, {2, 1, "", false}, {2, 2, "5.250", true}});

  // Heat 2: Bob laps lane 1 in 4.8 s, Ann lane 2 in 5.1 s. Ann now holds both lanes' best laps.
  button(*window, "cmdStart")->click();  // Rotate
  ASSERT_EQ(modRotation::CurHeat, 2);
  startHeat(4800, 5100);
  runUntil(3000);
  EXPECT_EQ(best->windowTitle(), "Best Lap Times    Round Robin #2/2");
  runToTheEnd();
  EXPECT_EQ(best->windowTitle(), "Best Lap Times    Round Robin #2/2");
  expectCells({{1, 1, "4.500", true}, {1, 2, "5.100", true}, {2, 1, "4.800", false}, {2, 2, "5.250", false}});
}

TEST_F(TwoHeatEvent, InPracticeTheBestLapWindowShowsEachLanesBestLapAsItComes) {
  vyntest::raceFormat(RaceTypes::Practice, 0);
  g.RaceFormat.HeatRace = 0;
  race::Reset();
  modVynTimer::UpdateCaptions();
  window->menuAction(MainMenuItem::mnuBestLaps2)->trigger();
  frmBestLapsWindow* best = windows->bestLaps();
  ASSERT_TRUE(best->isVisible());
  startHeat(4500, 5250);
  runUntil(7000);
  ASSERT_TRUE(race::Timer1().isEnabled());
  EXPECT_EQ(best->windowTitle(), "Best Lap Times    Practice");
  EXPECT_EQ(resultGrids.grdBestLaps.textMatrix(bestLapRow(1), 3), "4.500");
  EXPECT_EQ(resultGrids.grdBestLaps.textMatrix(bestLapRow(2), 4), "5.250");
}

// An event left to run by itself on a machine without a printer: each heat's printouts go into
// files, and the notice that names them leaves the count-downs to the next heat running.
TEST_F(TwoHeatEvent, WithoutAPrinterTheAutomaticDelayGoesOnToTheNextHeatAndThePrintoutsAreNamed) {
  QtPrintJob job([] { return DataFolder + QLatin1String(kPrintoutsFolderName); });
  job.setSystemPrintersIgnored(true);
  services().setPrinter(&job);
  const auto printerBack = qScopeGuard([this] { services().setPrinter(&seams.printer); });
  g.RaceFormat.AutoPrint = 1;
  g.RaceFormat.AutoDelay = 1;
  g.RaceFormat.DelayViewIndex = int16_t(delayMinSecList().indexOf(QStringLiteral("0:05")));
  g.RaceFormat.DelayRotateIndex = int16_t(delayMinSecList().indexOf(QStringLiteral("0:05")));

  startHeat(4500, 5250);
  runToTheEnd();
  // Nothing waits for an answer: the results time counts down at once.
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
  EXPECT_EQ(raceScreen.cmdStartState, StartButton::AutoDelay);
  ASSERT_TRUE(race::tmrDelayView().isEnabled());
  // The summary and the results slip, each a file, named to the operator in one notice.
  const QDir printouts(DataFolder + QLatin1String(kPrintoutsFolderName));
  const QStringList files = printouts.entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2) << files.join(" | ").toStdString();
  EXPECT_TRUE(files[0].startsWith("Results ") && files[1].startsWith("Summary ")) << files.join(" | ").toStdString();
  ASSERT_EQ(seams.prompts.notices().size(), 1);
  EXPECT_EQ(seams.prompts.notices()[0].text,
            "There is no printer: the printouts were saved as PDF files:\r\n" + printouts.filePath(files[1]) + "\r\n" +
                printouts.filePath(files[0]));
  EXPECT_EQ(seams.prompts.notices()[0].title, "Print");

  // Five seconds of results, the next heat prepared, five seconds to its start, and it runs.
  for (int s = 1; s <= 5; ++s) oneSecond();
  ASSERT_EQ(modRotation::CurHeat, 2);
  ASSERT_TRUE(race::tmrDelayRotate().isEnabled());
  track.crossings.clear();
  for (int s = 1; s <= 6 && !race::Timer1().isEnabled(); ++s) oneSecond();
  EXPECT_TRUE(race::Timer1().isEnabled());
  EXPECT_EQ(raceScreen.cmdStartState, StartButton::Pause);
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}
