// Selling track time per lane, without a window: selling and taking back minutes, the count-down
// on the program's clock, the relay mask it drives during a race, the race screen's time-left
// column, the login, and rentals of many hours.
#include "recordingsink.h"
#include "selltimefixture.h"

#include "common/textfile.h"
#include "settings/appsettings.h"
#include "settings/captions.h"
#include "settings/raceformatfile.h"
#include "track/clsprotocol3.h"
#include "track/installationtexts.h"
#include "track/selltime.h"

#include <gtest/gtest.h>

using namespace vyn;

namespace {

class SellTime : public vyntest::SellTimeTest {
protected:
  void SetUp() override {
    SellTimeTest::SetUp();
    vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, QStringLiteral("Reed Switches/Dead Strip"));
    setMSComm1(&link);
    link.setPortOpen(true);
    Protocol = std::make_unique<clsProtocol3>();
    frmTime::Form_Load();
  }
  void TearDown() override {
    Protocol.reset();
    setMSComm1(nullptr);
    SellTimeTest::TearDown();
  }

  // The step at its list position, then these lanes ticked.
  void choose(int16_t step, std::initializer_list<int> lanes) {
    frmTime::cmbTimeIncrement_Click(step);
    frmTime::OpenSellingControls();
    sellTimeWindow.chkSelect = {};
    for (int lane : lanes) sellTimeWindow.chkSelect[size_t(lane)] = true;
  }
  // Time passes: the 500 ms tick runs as often as it would.
  void pass(int64_t ms) {
    for (int64_t t = 0; t < ms; t += frmTime::kTickMs) {
      seams.clock.advance(std::min<int64_t>(frmTime::kTickMs, ms - t));
      frmTime::tmrSellTime_Timer();
    }
  }
  static QString sold(int lane) { return sellTimeWindow.lblTimeSold[size_t(lane)].Caption; }
  static QString left(int lane) { return sellTimeWindow.lblTimeRemaining[size_t(lane)].Caption; }

  MemoryLink link;
};

TEST_F(SellTime, StepsAreTheMinutesInFrontOfTheirText) {
  const int32_t minutes[] = {1, 5, 10, 15, 30, 60};
  ASSERT_EQ(frmTime::TimeIncrements().size(), 6);
  for (int16_t i = 0; i < 6; ++i) {
    frmTime::cmbTimeIncrement_Click(i);
    EXPECT_EQ(frmTime::fIncrementValue(), minutes[i]) << i;
    EXPECT_EQ(g.TimeIncrementIndex, i);
  }
  frmTime::cmbTimeIncrement_Click(-1);
  EXPECT_EQ(frmTime::fIncrementValue(), 0);
}

TEST_F(SellTime, IncreaseSellsTheStepToTickedLanesAndRestartsTheirLaps) {
  g.LapCountByLane[1] = 7;
  g.LapTimes[1][3] = 4.5f;
  g.LapCountByLane[3] = 7;
  choose(3, {1, 2});  // "15 minutes"
  frmTime::cmdIncrease_Click();
  g.LapCountByLane[2] = 2;
  frmTime::cmdIncrease_Click();
  EXPECT_EQ(sold(1), "00:30");
  EXPECT_EQ(sold(2), "00:30");
  EXPECT_EQ(sold(3), "00:00");
  EXPECT_EQ(g.SellMinutesByLane[1], 30);
  EXPECT_EQ(g.SellMinutesByLane[2], 30);
  EXPECT_EQ(g.LapCountByLane[1], g.FirstLapMinus1);
  EXPECT_EQ(g.LapCountByLane[2], g.FirstLapMinus1);
  EXPECT_EQ(g.LapTimes[1][3], 0.0f);
  EXPECT_EQ(g.LapCountByLane[3], 7);

  // OK starts both count-downs, keeps the step in the race format file and puts the controls away.
  seams.clock.setMs(5000);
  frmTime::cmdOK_Click();
  EXPECT_EQ(g.SellRunningByLane[1], -1);
  EXPECT_EQ(g.SellRunningByLane[2], -1);
  EXPECT_EQ(g.SellRunningByLane[3], 0);
  EXPECT_EQ(g.SellStartMsByLane[1], 5000);
  EXPECT_TRUE(sellTimeWindow.tmrSellTimeEnabled);
  EXPECT_FALSE(sellTimeWindow.Visible);
  EXPECT_FALSE(sellTimeWindow.SellingFramesVisible);
  EXPECT_FALSE(sellTimeWindow.chkSelect[1]);
  EXPECT_FALSE(sellTimeWindow.chkSelectEnabled[1]);
  RaceFormatRecord saved;
  readRaceFormatImage(readFileBytes(SettingsFolder + kRaceFormatFileName), saved);
  EXPECT_EQ(saved.SellIncrementIndex, 3);
  EXPECT_EQ(sellTimeWindow.HeightTwips, 4 * 580 + 1795);

  // 1798 s left: minutes and seconds.
  pass(2000);
  EXPECT_EQ(left(1), "29:58");
  EXPECT_EQ(g.SellRemainingByLane[2], 1798);
  EXPECT_EQ(left(3), "0:00:00");
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(SellTime, MinutesAddedToARunningLaneExtendIt) {
  choose(1, {2});  // "5 minutes"
  frmTime::cmdIncrease_Click();
  frmTime::cmdOK_Click();
  pass(3 * 60000);
  EXPECT_EQ(g.SellRemainingByLane[2], 120);
  const int64_t started = g.SellStartMsByLane[2];
  choose(1, {2});
  frmTime::cmdIncrease_Click();
  frmTime::cmdOK_Click();
  EXPECT_EQ(g.SellStartMsByLane[2], started);
  pass(500);
  EXPECT_EQ(g.SellRemainingByLane[2], 120 + 300);
  EXPECT_EQ(sold(2), "00:10");
}

TEST_F(SellTime, DecreaseAndResetClearALane) {
  choose(1, {1, 2, 3});
  frmTime::cmdIncrease_Click();  // 5 minutes each
  choose(2, {1});                // "10 minutes" off lane 1
  frmTime::cmdDecrease_Click();
  EXPECT_EQ(g.SellMinutesByLane[1], 0);
  EXPECT_EQ(sold(1), "00:00");
  EXPECT_EQ(left(1), "0:00:00");
  choose(0, {2});                // one minute off lane 2
  frmTime::cmdDecrease_Click();
  EXPECT_EQ(sold(2), "00:04");
  frmTime::cmdOK_Click();
  choose(0, {2, 3});
  frmTime::cmdReset_Click();
  for (int lane : {2, 3}) {
    EXPECT_EQ(g.SellMinutesByLane[size_t(lane)], 0);
    EXPECT_EQ(g.SellRunningByLane[size_t(lane)], 0);
    EXPECT_EQ(sold(lane), "00:00");
  }
}

TEST_F(SellTime, DigitKeysSellAStepToTheirLane) {
  g.NumLanes = 2;
  appSettings().installationControls.Disable[1] = 1;
  race::LoadNames();
  EXPECT_EQ(sold(1), " Disabled");
  frmTime::cmbTimeIncrement_Click(1);
  g.LapCountByLane[2] = 4;
  frmTime::Form_KeyPress('2');
  EXPECT_EQ(sold(2), "00:05");
  EXPECT_EQ(g.LapCountByLane[2], 4);
  for (int key : {'0', '3', '9', '1'}) frmTime::Form_KeyPress(key);
  EXPECT_EQ(g.SellMinutesByLane, (LaneArray<int32_t>{0, 0, 5, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(sold(1), " Disabled");
}

// A lane disabled in the installation settings is left alone by Select All and Deselect All and
// sold nothing, even when its box was ticked.
TEST_F(SellTime, ALaneDisabledInTheSettingsIsLeftOutOfTheSelectionAndTheSale) {
  appSettings().installationControls.Disable[2] = 1;
  choose(1, {});  // "5 minutes"
  frmTime::cmdSelectAll_Click();
  EXPECT_EQ(sellTimeWindow.chkSelect, (LaneArray<bool>{false, true, false, true, true, false, false, false, false}));
  sellTimeWindow.chkSelect[2] = true;
  frmTime::cmdDeSelectAll_Click();
  EXPECT_EQ(sellTimeWindow.chkSelect, (LaneArray<bool>{false, false, true, false, false, false, false, false, false}));
  sellTimeWindow.chkSelect[1] = true;
  frmTime::cmdIncrease_Click();
  EXPECT_EQ(sold(1), "00:05");
  EXPECT_EQ(sold(2), "00:00");
  EXPECT_EQ(g.SellMinutesByLane, (LaneArray<int32_t>{0, 5, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SellTime, SellingControlsOpenThroughTheLoginWhenProtected) {
  appSettings().installationControls.Disable[3] = 1;
  int logins = 0;
  frmTime::calls().ShowLogin = [&] { ++logins; };
  appSettings().installation.PasswordEnabled = 1;
  frmTime::cmdSellTime_Click();
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(sellTimeWindow.SellingFramesVisible);
  EXPECT_TRUE(sellTimeWindow.cmdSellTimeVisible);

  appSettings().installation.PasswordEnabled = 0;
  frmTime::cmdSellTime_Click();
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(sellTimeWindow.SellingFramesVisible);
  EXPECT_FALSE(sellTimeWindow.cmdSellTimeVisible);
  EXPECT_EQ(sellTimeWindow.HeightTwips, 4 * 580 + 1795 + 1200);
  EXPECT_EQ(sellTimeWindow.chkSelectEnabled, (LaneArray<bool>{false, true, true, false, true, false, false, false, false}));
}

TEST_F(SellTime, LanePowerFollowsTheSoldTimeDuringARace) {
  choose(0, {1, 3});  // one minute on lane 1, two on lane 3
  frmTime::cmdIncrease_Click();
  choose(0, {3});
  frmTime::cmdIncrease_Click();
  frmTime::cmdOK_Click();
  // Outside a race nothing is sent.
  pass(500);
  EXPECT_TRUE(link.writes().isEmpty());

  raceScreen.cmdStartState = StartButton::Pause;
  pass(500);
  EXPECT_EQ(link.writes().back(), QByteArray("n5\n"));  // lanes 1 and 3
  // Lane 1 runs out: the relay command of the same tick leaves it out.
  pass(59000);
  EXPECT_EQ(g.SellRunningByLane[1], 0);
  EXPECT_EQ(left(1), "0:00:00");
  EXPECT_EQ(link.writes().back(), QByteArray("n4\n"));
  pass(60000);
  EXPECT_EQ(link.writes().back(), QByteArray("n0\n"));
  EXPECT_EQ(link.writes().size(), 239);  // one a tick from the race's start

  // Normally closed contacts switch the other way.
  vyntest::setInstallationTexts(installationtexts::kRelayNormallyClosed, QStringLiteral("Reed Switches/Dead Strip"));
  pass(500);
  EXPECT_EQ(link.writes().back(), QByteArray("f0\n"));
}

TEST_F(SellTime, ThePracticeScreenShowsTheTimeLeft) {
  g.IsPractice = -1;
  raceScreen.lblBestLap = BestColumn::TimeLeft;
  choose(0, {2});
  frmTime::cmdIncrease_Click();
  frmTime::cmdOK_Click();
  pass(5000);
  EXPECT_EQ(raceScreen.lblBest[2].Caption, "00:55");
  EXPECT_EQ(raceScreen.lblBest[1].Caption, "00:00");
  // The race screen's own redraw writes the same.
  race::UpdatePracticeScreen();
  EXPECT_EQ(raceScreen.lblBest[2].Caption, "00:55");
}

TEST_F(SellTime, ALongRentalCountsRightAndAWallClockChangeTakesNothing) {
  choose(5, {1});  // "60 minutes", ten times: 600 minutes, 36000 s (past 16 bits)
  for (int i = 0; i < 10; ++i) frmTime::cmdIncrease_Click();
  EXPECT_EQ(sold(1), "10:00");
  frmTime::cmdOK_Click();
  seams.clock.advance(3600 * 1000);
  // The wall clock is put back an hour (daylight saving): the lane keeps its time.
  seams.clock.setNow(seams.clock.now().addSecs(-3600));
  frmTime::tmrSellTime_Timer();
  EXPECT_EQ(g.SellRemainingByLane[1], 32400);
  EXPECT_EQ(left(1), "540:00");
  raceScreen.lblBestLap = BestColumn::TimeLeft;
  race::UpdatePracticeScreen();
  EXPECT_EQ(raceScreen.lblBest[1].Caption, "540:00");
  // A late tick catches up; the lane ends when its 600 minutes are over.
  seams.clock.advance(9 * 3600 * 1000 - 1000);
  frmTime::tmrSellTime_Timer();
  EXPECT_EQ(left(1), "00:01");
  seams.clock.advance(1000);
  frmTime::tmrSellTime_Timer();
  EXPECT_EQ(g.SellRunningByLane[1], 0);
  EXPECT_EQ(g.SellRemainingByLane[1], 0);

  // Sales beyond what the seconds can count stop at the largest.
  g.SellMinutesByLane[2] = frmTime::kMaxSellMinutes - 10;
  choose(5, {2});
  frmTime::cmdIncrease_Click();
  EXPECT_EQ(g.SellMinutesByLane[2], frmTime::kMaxSellMinutes);
}

TEST_F(SellTime, ClosingHidesWhileSellingIsOnAndTheTickStopsWhenItIsOff) {
  choose(0, {1});
  frmTime::cmdIncrease_Click();
  frmTime::cmdOK_Click();
  sellTimeWindow.Visible = true;
  EXPECT_TRUE(frmTime::Form_Unload());
  EXPECT_FALSE(sellTimeWindow.Visible);
  pass(10000);
  EXPECT_EQ(left(1), "00:50");

  appSettings().installation.SellTimeEnabled = 0;
  frmTime::tmrSellTime_Timer();
  EXPECT_FALSE(sellTimeWindow.tmrSellTimeEnabled);
  EXPECT_FALSE(frmTime::Form_Unload());
  EXPECT_FALSE(sellTimeWindow.Loaded);
}

TEST_F(SellTime, TheRaceResetColoursTheLabelsWhileSellingIsOn) {
  appSettings().installationControls.TrackBackColor[2] = 0x00FF00;
  race::Reset();
  EXPECT_EQ(sellTimeWindow.lblTimeSold[2].BackColor, 0x00FF00);
  EXPECT_EQ(sellTimeWindow.lblTimeRemaining[2].BackColor, 0x00FF00);
  appSettings().installation.SellTimeEnabled = 0;
  appSettings().installationControls.TrackBackColor[2] = 0x0000FF;
  race::Reset();
  EXPECT_EQ(sellTimeWindow.lblTimeSold[2].BackColor, 0x00FF00);
}

}  // namespace
