// The diagnostics window without a window, on ports in memory: the port list, the hit counters,
// the track-call switch, the power buttons, and the interface paused and unpowered at the close.
// Also the sensor status report of the protocol's sensor test.
#include "engine/enginefixture.h"
#include "portbank.h"
#include "recordingsink.h"

#include "settings/appsettings.h"
#include "track/clsprotocol3.h"
#include "track/diagnostics.h"
#include "track/installationtexts.h"
#include "track/selltime.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vyn;
using vyntest::PortBank;

namespace {

class Diagnostics : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    g.NumLanes = 4;
    g.CommPort = 3;
    appSettings().installation.TrackNumber = QStringLiteral("03");
    for (int lane = 1; lane <= 8; ++lane) appSettings().installationControls.TrackBackColor[size_t(lane)] = 0x010101 * lane;
    vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, QStringLiteral("Reed Switches/Dead Strip"));
    bank.devices = {{1, {}}, {3, {"V7.1\r\n"}}};
    setMSComm1(&bank);
    bank.setCommPort(3);
    bank.setPortOpen(true);
    Protocol = std::make_unique<clsProtocol3>();
  }
  void TearDown() override {
    vyntest::clearEngine();
    setMSComm1(nullptr);
  }
  // Everything written to the port since the last look, across ports.
  QByteArray sent() {
    QByteArray all;
    for (auto it = bank.written.begin(); it != bank.written.end(); ++it) all += it.value();
    bank.written.clear();
    return all;
  }

  ScopedTestServices seams;
  PortBank bank;
};

// The load switches the race loop off (through race control's slot) right after the lane power
// went on, before any port is probed: from then on the window reads the interface.
TEST_F(Diagnostics, LoadingStopsTheRaceLoopOnceThePowerIsOn) {
  QStringList order;
  frmVynDiag::calls().StopRaceLoop = [this, &order] {
    order << QStringLiteral("race loop stopped after %1 and \"%2\"")
                 .arg(bank.log.join(", "), QString::fromLatin1(sent()));
  };
  frmVynDiag::Form_Load();
  EXPECT_EQ(order, QStringList{"race loop stopped after open 3 and \"R\n\""});
}

TEST_F(Diagnostics, LoadingListsThePortsAndReopensTheConfiguredOne) {
  frmVynDiag::Form_Load();
  EXPECT_EQ(diagWindow.txtDiag, QStringLiteral("Com Ports Found:\r\nCOM1   \r\nCOM3   V7.1\r\n"));
  EXPECT_EQ(g.InterfaceVersion, QStringLiteral("V7.1"));
  // Power on first (on the port open at the time), each port closed after its turn, the
  // configured port open again at the end.
  EXPECT_EQ(bank.log, (QStringList{"open 3", "close 3", "open 1", "close 1", "open 3", "close 3", "open 3"}));
  EXPECT_EQ(bank.written.value(1), QByteArray("V\n"));
  EXPECT_EQ(bank.written.value(3), QByteArray("R\nV\n"));
  EXPECT_EQ(diagWindow.Caption, QStringLiteral("Vyn Timer Track#03 - Version 9.61"));
  EXPECT_TRUE(diagWindow.optOn);
  EXPECT_TRUE(diagWindow.fraTrackPowerEnabled);
  // A silent port costs its 3 s of waiting, with window events handled.
  EXPECT_GE(seams.clock.monotonicMs(), frmVynDiag::kProbeWaitMs);
  EXPECT_LE(seams.clock.monotonicMs(), frmVynDiag::kProbeWaitMs + 10);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(Diagnostics, LaneRowsAboveTheLaneCountAreBlankAndResetLeavesThem) {
  frmVynDiag::Form_Load();
  for (int lane = 1; lane <= 8; ++lane) {
    const size_t l = size_t(lane);
    EXPECT_EQ(diagWindow.lblLaneNumber[l].Caption, lane <= 4 ? QString::number(lane) : QString()) << lane;
    EXPECT_EQ(diagWindow.lblHit[l].BackColor, lane <= 4 ? 0x010101 * lane : kColorWhite) << lane;
  }
  bank.feed("E");  // a stray letter still counts on its row
  frmVynDiag::tmrDiag_Timer();
  diagWindow.lblHit[2].Caption = QStringLiteral("9");
  frmVynDiag::cmdReset_Click();
  EXPECT_EQ(diagWindow.lblHit[2].Caption, "0");
  EXPECT_EQ(diagWindow.lblHit[5].Caption, "1");
}

TEST_F(Diagnostics, TheTickCountsHitsAndShowsTheTrackCallSwitch) {
  frmVynDiag::Form_Load();
  sent();
  // Two crossings between two ticks, among clock increments; digits without their CR wait.
  bank.feed("120\rA35\rB7");
  frmVynDiag::tmrDiag_Timer();
  EXPECT_EQ(sent(), QByteArray("S"));
  EXPECT_EQ(diagWindow.lblHit[1].Caption, "1");
  EXPECT_EQ(diagWindow.lblHit[2].Caption, "1");
  EXPECT_EQ(diagWindow.lblHit[3].Caption, "0");
  EXPECT_EQ(diagWindow.lblTrackCallSwitchStatus, "OFF");

  // The track-call button: "ON" from the next tick, "OFF" one tick later.
  bank.feed("0\rWAA");
  frmVynDiag::tmrDiag_Timer();
  EXPECT_EQ(diagWindow.lblTrackCallSwitchStatus, "OFF");
  EXPECT_EQ(diagWindow.lblHit[1].Caption, "3");
  frmVynDiag::tmrDiag_Timer();
  EXPECT_EQ(diagWindow.lblTrackCallSwitchStatus, "ON");
  frmVynDiag::tmrDiag_Timer();
  EXPECT_EQ(diagWindow.lblTrackCallSwitchStatus, "OFF");
  EXPECT_EQ(diagWindow.TrackCallCount, 0);

  // The power buttons, then the close: paused, unpowered, the waiting input gone.
  sent();
  frmVynDiag::optOff_Click();
  frmVynDiag::optOn_Click();
  bank.feed("C");
  frmVynDiag::Form_Unload();
  EXPECT_EQ(sent(), QByteArray("E\nR\nPE\n"));
  EXPECT_EQ(bank.InBufferCount(), 0);
  // After the close the tick does nothing.
  frmVynDiag::tmrDiag_Timer();
  EXPECT_EQ(sent(), QByteArray());
}

TEST_F(Diagnostics, WithoutRelaysThePowerButtonsAreOffAndNothingIsSent) {
  vyntest::setInstallationTexts(installationtexts::kRelayNone, QStringLiteral("Reed Switches/Dead Strip"));
  frmVynDiag::Form_Load();
  EXPECT_FALSE(diagWindow.fraTrackPowerEnabled);
  EXPECT_FALSE(diagWindow.optOnEnabled);
  EXPECT_FALSE(diagWindow.optOffEnabled);
  EXPECT_TRUE(diagWindow.optOn);
  EXPECT_EQ(bank.written.value(3), QByteArray("V\n"));
  sent();
  frmVynDiag::Form_Unload();
  EXPECT_EQ(sent(), QByteArray("P"));
}

TEST_F(Diagnostics, WhileProbingTheTickReadsNothingAndAClosedWindowStopsTheProbe) {
  bank.devices = {{1, {}}, {2, {}}, {3, {"V7.1\r\n"}}};
  int waits = 0;
  const auto progress = [&] {
    // The window's events run during the probe: its tick comes, and on port 2 it is closed.
    frmVynDiag::tmrDiag_Timer();
    if (frmVynDiag::Probing() && diagWindow.ProbingPort == 2) frmVynDiag::Form_Unload();
    ++waits;
  };
  diagWindow.tmrDiagEnabled = true;
  bank.feed("A");
  frmVynDiag::TestComPorts(progress);
  EXPECT_EQ(diagWindow.txtDiag, QStringLiteral("Com Ports Found:\r\nCOM1   \r\nCOM2   \r\n"));
  EXPECT_FALSE(frmVynDiag::Probing());
  EXPECT_EQ(bank.written.value(1), QByteArray("V\n"));
  EXPECT_FALSE(bank.written.value(3).contains('S'));
  EXPECT_FALSE(bank.PortOpen());
  EXPECT_EQ(diagWindow.lblHit[1].Caption, QString());
  EXPECT_EQ(waits, 3);
}

TEST(SensorStatus, TheReportNamesEveryLane) {
  vyntest::clearEngine();
  g.NumLanes = 3;
  const QString expected = QStringLiteral(
      "Warning!!! One(or more) sensors may have a problem. Check that the correct sensor type has been selected in: "
      "Settings>Installation Settings>Hardware>Sensor Type\r\n"
      "Possible causes:\r\n"
      "Infrared sensors - car over sensor, gantry disconnected, not enough overhead light\r\n"
      "Reed switches - car stopped over reed sensors\r\n"
      "Dead Strip - car stopped on dead strip\r\n"
      "Sensor Status:\r\n"
      "Sensor 1 is Good \r\n"
      "Sensor 2 Problem Detected \r\n"
      "Sensor 3 is Good \r\n");
  EXPECT_EQ(frmStatus::SensorStatusReport({0, 1, 0, -1, 0, 0, 0, 0, 0}), expected);
}

TEST(SensorStatus, TheSensorTestShowsTheReportOnlyWhenASensorFailed) {
  vyntest::clearEngine();
  ScopedTestServices seams;
  MemoryLink link;
  setMSComm1(&link);
  link.setPortOpen(true);
  link.onWait([](int) {});
  g.NumLanes = 4;
  clsProtocol3 protocol;
  protocol.InitSensorBits();
  int shown = 0;
  frmStatus::calls().ShowWindow = [&] { ++shown; };
  link.feed("15\r");  // bits 0..3: lanes 4, 3, 2, 1 good
  protocol.SensorVerification();
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(sensorStatusWindow.Visible);
  link.feed("7\r");   // lane 1 (bit 3) failed
  protocol.SensorVerification();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(sensorStatusWindow.Visible);
  EXPECT_TRUE(sensorStatusWindow.txtMsg.endsWith("Sensor 1 Problem Detected \r\nSensor 2 is Good \r\nSensor 3 is Good \r\n"
                                                 "Sensor 4 is Good \r\n"));
  frmStatus::OK_Click();
  EXPECT_FALSE(sensorStatusWindow.Visible);
  frmStatus::calls().ShowWindow = nullptr;
  setMSComm1(nullptr);
}

// The Help of the sell-time and test windows opens the user manual as Help > User Manual does, and
// like it not while a race runs (the race switches the Help menu off).
TEST(TrackToolsHelp, OpensTheManualOnlyWhileTheHelpMenuIsOn) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  vyntest::clearEngine();
  modFiles::FileMkDir();
  const QString manual = ManualsFolder + "VynTimer961-Manual.html";
  ASSERT_TRUE(QFile::exists(manual));
  const struct {
    const char* window;
    void (*help)();
  } tools[] = {{"Time", frmTime::cmdHelp_Click}, {"Test", frmVynDiag::cmdHelp_Click}};
  for (const auto& tool : tools) {
    for (const bool helpMenu : {true, false}) {
      seams.shell.requests.clear();
      mainMenus.mnuHelp = helpMenu;
      tool.help();
      EXPECT_EQ(seams.shell.documents(), helpMenu ? QStringList{manual} : QStringList()) << tool.window << helpMenu;
    }
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  vyntest::clearEngine();
}

}  // namespace
