// The main window offscreen through whole races: the start button, the race loop's timer, a track
// interface stand-in that moves the clock 30 ms per tick and delivers the crossings that are due,
// and the race screen, titles and flags as the window shows them.
#include "engine/finishrules.h"
#include "platform/ui/racecell.h"
#include "mainwindowfixture.h"
#include "settings/racescreen.h"

#include "common/textformat.h"

#include <QImage>
#include <QTest>
#include <functional>
#include <memory>

using namespace vyn;
using vyntest::button;
using vyntest::control;
using vyntest::rowCell;

namespace {

class RaceWindow : public vyntest::MainWindowTest {
protected:
  void TearDown() override {
    window.reset();
    interface.reset();
    MainWindowTest::TearDown();
  }

  void openWindow(int lanes) override {
    MainWindowTest::openWindow(lanes);
    // The previous interface goes first: its end takes the protocol object and the port away.
    interface.reset();
    interface = std::make_unique<vyntest::InterfaceInMemory>(&track);
    g.DemoMode = 0;
    appSettings().options.MinLapTimeIndex = 20;  // "2.00"
    appSettings().options.FirstLapIndex = 0;     // races begin with lap 0
    g.CoastTimeMs = 3000;
    ModSound::RaceSoundOn.fill(-1);
  }

  // The race format, then the start button.
  void start(int16_t type, int16_t numLaps, float minutes = 0) {
    vyntest::raceFormat(type, numLaps, minutes);
    modVynTimer::UpdateCaptions();
    button(*window, "cmdStart")->click();
    ASSERT_TRUE(race::Timer1().isEnabled());
  }
  void heats(int16_t numHeats, const QString& sequence, std::initializer_list<int> emptyLanes = {}) {
    vyntest::heatOne(numHeats, sequence, emptyLanes);
  }
  void drive(int lane, int32_t first, int32_t lapMs, int n) { track.drive(lane, first, lapMs, n); }

  // One event of the race timer, 30 ms after the previous one.
  void tick() {
    seams.clock.advance(30);
    race::Timer1().fire();
  }
  // Ticks while the race loop runs, until the condition holds.
  bool tickUntil(const std::function<bool()>& done, int limit = 20000) {
    for (int k = 0; k < limit && race::Timer1().isEnabled(); ++k) {
      if (done()) return true;
      tick();
    }
    return done();
  }
  // Ticks to the first redraw at or after clock value ms.
  bool redrawAt(int32_t ms) {
    return tickUntil([ms] { return g.HwTimeMs >= ms && g.ScreenDivider == 0; });
  }

  // The texts of the screen row of a lane.
  int row(int lane) const { return g.PositionByLane[size_t(lane)]; }
  QString lapText(int lane) const { return rowCell(*window, "lblLapNum", row(lane))->text(); }
  QString lapTimeText(int lane) const { return rowCell(*window, "lblLapTime", row(lane))->text(); }
  QString nameText(int lane) const { return rowCell(*window, "lblName", row(lane))->text(); }
  QColor flagPixel(int x, int y) const { return control(*window, "imgQuorvel")->pixmap().toImage().pixelColor(x, y); }

  std::unique_ptr<vyntest::InterfaceInMemory> interface;
  vyntest::TrackStandIn track;
};

QColor bgr(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

TEST_F(RaceWindow, TenLapRaceFromTheStartToTheCheckeredFlagAndTheEnd) {
  start(RaceTypes::LapRace, 10);
  EXPECT_EQ(control(*window, "lblRaceFormat")->text(), "10 Lap Race");
  EXPECT_TRUE(window->windowTitle().startsWith("Vyn Timer Track#"));
  drive(1, 900, 4800, 12);    // leads throughout: lap 9 at 44.1 s, lap 10 at 48.9 s
  drive(2, 1500, 5100, 12);
  drive(3, 2100, 5700, 12);   // completes lap 9 after the flag
  drive(4, 2400, 19800, 12);  // far behind: does not come round before the deadline

  // Lane 1's third lap at 15.3 s: marked as fresh for one second.
  ASSERT_TRUE(redrawAt(15300 + 100));
  EXPECT_EQ(row(1), 1);
  EXPECT_EQ(lapText(1), "*3");
  EXPECT_EQ(lapTimeText(1), "4.800");
  EXPECT_EQ(rowCell(*window, "lblBest", 1)->text(), "4.800 ");
  EXPECT_EQ(nameText(1), " " + g.RacerNameByLane[1]);
  ASSERT_TRUE(redrawAt(15300 + 1200));
  EXPECT_EQ(lapText(1), "3");
  // Rows in race order, in the colour of their lane; the gap to the car ahead.
  EXPECT_EQ(row(4), 4);
  EXPECT_EQ(lapText(4), "0");
  EXPECT_EQ(control(*window, "lblLag")->text(), defaultRaceLag().LagColumnCaption);
  EXPECT_EQ(rowCell(*window, "lblLagTime", row(2))->text(), g.LagBehindTextByLane[2]);
  for (int lane = 1; lane <= 4; ++lane) {
    EXPECT_EQ(qobject_cast<RaceCell*>(rowCell(*window, "lblName", row(lane)))->backColor(),
              bgr(g.RowColorByLane[size_t(lane)]))
        << lane;
  }

  ASSERT_TRUE(tickUntil([] { return g.WhiteFlagShown != 0; }));
  EXPECT_EQ(flagPixel(30, 15), QColor(Qt::white));
  ASSERT_TRUE(tickUntil([] { return g.CheckeredShown != 0; }));
  tick();
  EXPECT_NE(flagPixel(8, 4), flagPixel(8 + 7, 4));  // black and white squares
  EXPECT_TRUE(control(*window, "lblRaceOver")->styleSheet().contains("#FF0000"));

  ASSERT_TRUE(tickUntil([] { return g.RaceOverState == RaceOver::Over; }));
  EXPECT_FALSE(race::Timer1().isEnabled());
  EXPECT_EQ(g.HwTimeMs, 55650);  // the deadline at 55.62 s, then one tick
  EXPECT_EQ(lapText(1), "10");
  EXPECT_EQ(lapText(2), "10");
  EXPECT_EQ(lapText(3), "9");
  EXPECT_EQ(lapText(4), "2");
  EXPECT_EQ(row(1), 1);
  EXPECT_EQ(row(4), 4);
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}

TEST_F(RaceWindow, TimedRaceClockCountsDownToZeroAndCoasts) {
  start(RaceTypes::TimedRace, 0, 0.5f);
  EXPECT_EQ(control(*window, "lblRaceFormat")->text(), "0.5 Minute Race");
  EXPECT_EQ(control(*window, "lblClock")->text(), "00:30");
  drive(1, 900, 6000, 10);
  drive(2, 1200, 7500, 10);
  ASSERT_TRUE(tickUntil([] { return g.HwTimeMs >= 10050; }));  // drawn at 10.02 s
  EXPECT_EQ(control(*window, "lblClock")->text(), "00:19");
  ASSERT_TRUE(tickUntil([] { return g.RaceOverState != RaceOver::Running; }));
  EXPECT_EQ(g.HwTimeMs, 30000);
  EXPECT_EQ(control(*window, "lblClock")->text(), "00:00");
  EXPECT_TRUE(race::Timer1().isEnabled());  // the coast
  ASSERT_TRUE(tickUntil([] { return !race::Timer1().isEnabled(); }));
  EXPECT_EQ(g.HwTimeMs, 33030);
  EXPECT_EQ(control(*window, "lblClock")->text(), "00:00");
  EXPECT_EQ(lapText(1), "5");  // the crossing at 30.9 s was in the coast
  EXPECT_NE(flagPixel(8, 4), flagPixel(8 + 7, 4));
}

TEST_F(RaceWindow, PracticeKeepsLaneOrderAndNeverEnds) {
  appSettings().installationControls.Disable[2] = 1;
  race::Reset();  // as the installation window's OK does
  vyntest::writeFile(SettingsFolder + "RaceLag.dat", "\"Lag Behind\",\"MPH\",0\r\n");
  start(RaceTypes::Practice, 0);
  EXPECT_EQ(control(*window, "lblRaceFormat")->text(), "Practice");
  EXPECT_EQ(control(*window, "lblLag")->text(), "Median");  // practice shows its own lag modes
  EXPECT_EQ(control(*window, "lblBestLap")->text(), "MPH");
  drive(1, 900, 4800, 30);
  drive(2, 1500, 5100, 30);
  drive(4, 60000, 4000, 30);  // comes out later: slower lanes stay in their rows
  ASSERT_TRUE(redrawAt(15300 + 100));
  EXPECT_EQ(rowCell(*window, "lblLapNum", 1)->text(), "3");  // no fresh-lap mark in practice
  EXPECT_EQ(rowCell(*window, "lblLapTime", 1)->text(), "4.800");
  const double mph = double(g.SpeedMultiplierByLane[1]) / 4.8;
  EXPECT_EQ(rowCell(*window, "lblBest", 1)->text(), formatNumber(mph, "0.0") + " ");
  EXPECT_EQ(rowCell(*window, "lblName", 2)->text(), " Disabled");
  EXPECT_TRUE(rowCell(*window, "lblLapTime", 2)->text().isEmpty());
  EXPECT_TRUE(rowCell(*window, "lblLapNum", 4)->text().isEmpty());

  EXPECT_FALSE(tickUntil([] { return g.RaceOverState != RaceOver::Running; }, 4000));  // two minutes
  EXPECT_TRUE(race::Timer1().isEnabled());
  const int32_t shown = (g.HwTimeMs - 30) / 1000;  // the clock is drawn before the interface moves it
  EXPECT_EQ(control(*window, "lblClock")->text(), QString::asprintf("%02d:%02d", shown / 60, shown % 60));
  EXPECT_EQ(g.PositionByLane[4], 4);
  EXPECT_FALSE(rowCell(*window, "lblLapNum", 4)->text().isEmpty());
  EXPECT_EQ(flagDisplay.Picture, FlagPicture::Green);  // the green flag of the start, never another
}

TEST_F(RaceWindow, LapHeatShowsTotalsAndEndsWithTheCheckeredFlagAndACoast) {
  heats(3, "1234");
  start(RaceTypes::RoundRobinLapHeats, 4);
  EXPECT_EQ(control(*window, "lblRaceFormat")->text(), "Round Robin #1/3");
  EXPECT_TRUE(windowTitles.mnuHeatSequenceEnabled);
  drive(1, 900, 3900, 8);   // lap 4 at 16.5 s: the coast runs to 19.5 s
  drive(2, 1200, 4500, 8);  // lap 4 at 19.2 s, in the coast
  drive(3, 1500, 8700, 8);  // lap 2 at 18.9 s, in the coast

  ASSERT_TRUE(redrawAt(9000));
  // Total laps of each lane's racer; a lane without a crossing shows none, whatever its row.
  EXPECT_EQ(rowCell(*window, "lblLapNumT", row(1))->text(), QString::number(modRotation::Racers(1).TotalLaps));
  EXPECT_EQ(rowCell(*window, "lblLapNumT", row(4))->text(), "");
  EXPECT_TRUE(rowCell(*window, "lblLapNumT", 1)->isVisible());
  // The lap header switches the lap column to the totals.
  QTest::mouseClick(control(*window, "lblLapNumber"), Qt::LeftButton);
  EXPECT_EQ(control(*window, "lblLapNumber")->text(), "T-Laps");

  ASSERT_TRUE(tickUntil([] { return g.CheckeredShown != 0; }));
  EXPECT_EQ(g.RaceOverState, RaceOver::Coasting);
  ASSERT_TRUE(tickUntil([] { return !race::Timer1().isEnabled(); }));
  EXPECT_EQ(g.HwTimeMs, 19530);
  EXPECT_EQ(g.LapCountByLane[1], 4);
  EXPECT_EQ(g.LapCountByLane[2], 4);
  EXPECT_EQ(g.LapCountByLane[3], 2);
  tick();  // the loop is off: nothing moves
  EXPECT_EQ(g.HwTimeMs, 19530);
  // The end of the heat appended its blocks to the running result files of the data folder.
  EXPECT_FALSE(vyntest::readFile(folders.dataFolder() + "DefaultRaceFile.txt").isEmpty());
  EXPECT_TRUE(vyntest::readFile(folders.dataFolder() + "DefaultRaceFileWithLaps.txt").contains('\t'));
}

TEST_F(RaceWindow, TimeTrialWithAnEmptyLaneEndsWhenTheRacersHaveRunTheDistance) {
  // Lane 3 is outside the sequence, lane 4 has no racer in this heat.
  heats(2, "124", {4});
  start(RaceTypes::RoundRobinTimeTrials, 3);
  drive(1, 900, 3900, 6);    // lap 3 at 12.6 s
  drive(2, 1500, 12000, 6);  // lap 3 at 37.5 s
  ASSERT_TRUE(redrawAt(3000));
  EXPECT_EQ(nameText(3), "");
  EXPECT_EQ(lapTimeText(3), "");
  ASSERT_TRUE(tickUntil([] { return !race::Timer1().isEnabled(); }));
  EXPECT_EQ(g.RaceOverState, RaceOver::Over);
  EXPECT_EQ(g.HwTimeMs, 37530);
  EXPECT_EQ(g.LapCountByLane[1], 3);
  EXPECT_EQ(g.LapCountByLane[2], 3);
}

TEST_F(RaceWindow, ColumnHeaderChoicesAreKeptInRaceLag) {
  const QString raceLag = SettingsFolder + "RaceLag.dat";
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  g.IsPractice = 0;
  vyntest::writeFile(raceLag, "\"Lag Behind\",\"Best Lap\",3\r\n");
  modVynTimer::UpdateCaptions();
  window->ShowRaceScreen();

  // Idle: the lag header is saved at once, the best header only at the end of the program.
  QTest::mouseClick(control(*window, "lblLag"), Qt::LeftButton);
  EXPECT_EQ(control(*window, "lblLag")->text(), "Lag First");
  EXPECT_EQ(vyntest::readFile(raceLag), "\"Lag First\",\"Best Lap\",3\r\n");
  QTest::mouseClick(control(*window, "lblBestLap"), Qt::LeftButton);
  EXPECT_EQ(control(*window, "lblBestLap")->text(), "MPH");
  EXPECT_EQ(vyntest::readFile(raceLag), "\"Lag First\",\"Best Lap\",3\r\n");
  for (const char* next : {"Median", "T-Laps", "Best Lap"}) {
    QTest::mouseClick(control(*window, "lblBestLap"), Qt::LeftButton);
    EXPECT_EQ(control(*window, "lblBestLap")->text(), next);
  }
  QTest::mouseClick(control(*window, "lblBestLap"), Qt::LeftButton);
  window->close();
  EXPECT_EQ(vyntest::readFile(raceLag), "\"Lag First\",\"MPH\",3\r\n");

  // The next start of the program shows them again.
  openWindow(4);
  g.RaceFormat.RaceType = RaceTypes::LapRace;
  modVynTimer::UpdateCaptions();
  window->ShowRaceScreen();
  EXPECT_EQ(control(*window, "lblLag")->text(), "Lag First");
  EXPECT_EQ(control(*window, "lblBestLap")->text(), "MPH");
}

TEST_F(RaceWindow, WindowFitsTheLaneCount) {
  for (int lanes : {2, 8}) {
    openWindow(lanes);
    modVynTimer::SetFormHeight();
    EXPECT_EQ(windowTitles.HeightTwips, 2295 + 615 * lanes);
    for (int row = 1; row <= 8; ++row) {
      EXPECT_EQ(rowCell(*window, "lblLapNumT", row)->isVisible(), row <= lanes) << lanes << " lanes, row " << row;
    }
  }
}
