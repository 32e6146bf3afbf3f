// The end of a race in the main window, with the result windows connected as the program connects
// them: the race text file gets the summary and the lap block, the lap table is exported from the
// race (the lap window never shown), and the summary and results are printed, their windows
// opened for the print and closed again.
#include "support/programwindows.h"
#include "common/ansi.h"
#include "common/textfile.h"
#include "common/textformat.h"
#include "settings/captions.h"
#include "engine/ui/frmvyntimer.h"
#include "engine/mainwindowfixture.h"
#include "results/resultgrids.h"
#include "results/ui/resultwindows.h"
#include "settings/defaults.h"

#include <QFile>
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
    interface = std::make_unique<vyntest::InterfaceInMemory>();
    g.DemoMode = 0;
    appSettings().options.MinLapTimeIndex = 20;  // "2.00"
    appSettings().options.FirstLapIndex = 0;     // races begin with lap 0
    g.CoastTimeMs = 3000;
    race::protocolCalls().GetData = [this] { track.read(); };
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
  ASSERT_TRUE(window->raceTimer().isEnabled());
  for (int k = 0; k < 2000 && window->raceTimer().isEnabled(); ++k) {
    seams.clock.advance(30);
    window->raceTimer().fire();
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
