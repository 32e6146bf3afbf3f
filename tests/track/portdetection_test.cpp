// The track tools against the interface emulator. Probing the ports for the track interface: the
// rules of the port search on ports in memory, then the program's own serial port with the
// emulator among absent ports and pseudo-terminals that do not answer it, for the port search and
// for the diagnostics window. Then the lane power that sold track time switches during a race.
#include "emulatorsupport.h"
#include "portbank.h"
#include "recordingsink.h"

#include "common/apperror.h"
#include "engine/programstate.h"
#include "model/racestate.h"
#include "platform/serial/serialport.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "track/clsprotocol3.h"
#include "track/diagnostics.h"
#include "track/installationtexts.h"
#include "track/modautodetectcomport.h"
#include "track/opencomport.h"
#include "track/selltime.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace vyn;
using vyntest::kStepLimitMs;
using vyntest::PortBank;
using vyntest::WaitHookClock;

namespace {

const QString kNoPortsMessage = QStringLiteral(
    "No Working Com Ports Found\r\nMake sure interface is plugged in\r\nSee Help>Install USB driver\r\n"
    "Check the support section on our web site for latest infomation\r\n\r\n"
    "After installing driver unplug USB cable and plug it back in and restart Quorvel software ");

class PortSearch : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    services().setClock(&clock);
    setMSComm1(&bank);
    appSettings().installationControls.CommPortText = QStringLiteral("7");
    g.CommPort = 7;
  }
  void TearDown() override {
    setMSComm1(nullptr);
    ResetProgramState();
  }
  ScopedTestServices seams;
  WaitHookClock clock;
  PortBank bank;
};

TEST_F(PortSearch, TakesTheFirstPortThatAnswersWithAVersion) {
  // COM1 absent, COM2 answers "OK" CR LF (three characters with its CR, but no "V"), COM3 is the
  // interface, COM4 would answer too.
  bank.devices = {{2, {"OK\r\n"}}, {3, {"V7.1\r\n"}}, {4, {"V9.9\r\n"}}};
  EXPECT_EQ(modAutoDetectComPort::AutoDetectComPort(), 3);
  EXPECT_EQ(bank.log, (QStringList{"open 2", "close 2", "open 3"}));
  EXPECT_TRUE(bank.PortOpen());
  EXPECT_EQ(bank.written.value(2), QByteArray("V\n"));
  EXPECT_EQ(g.CommPort, 3);
  EXPECT_EQ(appSettings().installationControls.CommPortText, QStringLiteral("3"));
  // The version without its CR; the probe's own reply keeps it.
  EXPECT_EQ(g.InterfaceVersion, QStringLiteral("V7.1"));
  EXPECT_EQ(modAutoDetectComPort::sReply, QStringLiteral("V7.1\r"));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(PortSearch, RepliesThatDoNotCountAsAVersion) {
  // Too short, without a capital V, or too late: each port is closed and the search goes on.
  struct Case {
    QByteArray answer;
    int16_t result;
  };
  const Case cases[] = {
      {"V1\n", -1},         // two characters
      {"V1\r\n", 1},        // three with the CR
      {"version 2\r\n", -1},
      {"V3.0", -1},         // no LF: the wait runs out
      {"\r\nV3.0\r\n", -1}, // the first LF ends the reply
  };
  for (const Case& c : cases) {
    bank.devices = {{1, {c.answer}}};
    bank.log.clear();
    EXPECT_EQ(modAutoDetectComPort::AutoDetectComPort(), c.result) << c.answer.constData();
    EXPECT_EQ(bank.PortOpen(), c.result > 0) << c.answer.constData();
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(PortSearch, PortsThatOpenButDoNotAnswerGiveTheirCountWithoutAMessage) {
  bank.devices = {{5, {}}, {16, {}}};
  EXPECT_EQ(modAutoDetectComPort::AutoDetectComPort(), -2);
  EXPECT_EQ(bank.log, (QStringList{"open 5", "close 5", "open 16", "close 16"}));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_EQ(g.CommPort, 7);
  EXPECT_EQ(appSettings().installationControls.CommPortText, QStringLiteral("7"));
  // Each silent port was waited on for its 100 ms and no longer.
  EXPECT_GT(clock.monotonicMs(), 2 * modAutoDetectComPort::kQuickWaitMs);
  EXPECT_LE(clock.monotonicMs(), 2 * (modAutoDetectComPort::kQuickWaitMs + 10));
}

TEST_F(PortSearch, NoPortThatOpensGivesTheMessageOnce) {
  EXPECT_EQ(modAutoDetectComPort::AutoDetectComPort(), 0);
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{kNoPortsMessage});
  EXPECT_EQ(seams.prompts.messages()[0].buttons, MsgButtons::Ok);
  EXPECT_TRUE(seams.prompts.messages()[0].title.isEmpty());
}

TEST_F(PortSearch, APortThatFailsInItsTurnIsClosedAndTheNextOneProbed) {
  // Left open, the failing port would keep the one serial port on its device, and the interface
  // on COM2 would never be asked.
  bank.devices = {{1, {"", true}}, {2, {"V2.0\r\n"}}};
  EXPECT_EQ(modAutoDetectComPort::AutoDetectComPort(), 2);
  EXPECT_EQ(bank.log, (QStringList{"open 1", "close 1", "open 2"}));
}

TEST_F(PortSearch, AnOpenPortIsClosedFirstAndASecondSearchDuringAWaitDoesNothing) {
  bank.devices = {{1, {}}, {2, {"V5\r\n"}}};
  bank.setCommPort(1);
  bank.setPortOpen(true);
  bank.log.clear();
  int16_t inner = 99;
  clock.onWait = [&](int32_t) {
    if (inner == 99) inner = modAutoDetectComPort::AutoDetectComPort();
  };
  EXPECT_EQ(modAutoDetectComPort::AutoDetectComPort(), 2);
  EXPECT_EQ(inner, 0);
  EXPECT_FALSE(modAutoDetectComPort::Searching());
  EXPECT_EQ(bank.log, (QStringList{"close 1", "open 1", "close 1", "open 2"}));
}

TEST_F(PortSearch, TheQuickVersionRequest) {
  bank.devices = {{1, {"V6.2\r\n"}}};
  // A closed port: nothing is sent and nothing is shown.
  EXPECT_EQ(modAutoDetectComPort::GetVersionQuick(true), QString());
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  bank.setCommPort(1);
  bank.setPortOpen(true);
  EXPECT_EQ(modAutoDetectComPort::GetVersionQuick(true), QStringLiteral("V6.2\r"));
  bank.devices[1].answer.clear();
  EXPECT_EQ(modAutoDetectComPort::GetVersionQuick(false), QString());
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_EQ(modAutoDetectComPort::GetVersionQuick(true), QString());
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{"Quorvel Interface Not Found"});
}

// The program's serial port over pseudo-terminals and absent devices, with the emulator program.
class PortsEndToEnd : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    services().setClock(&clock);
    setMSComm1(&port);
  }
  void TearDown() override {
    ResetProgramState();
    port.setPortOpen(false);
    setMSComm1(nullptr);
  }
  ScopedTestServices seams;
  WaitHookClock clock;
  vyntest::PortMapFolder folder;
  SerialPort port;
};

TEST_F(PortsEndToEnd, FindsTheEmulatorAmongAbsentAndSilentPorts) {
  vyn::emulator::Pty silent;
  vyn::emulator::Pty other;  // answers "OK" CR LF
  ASSERT_TRUE(silent.ok() && other.ok());
  vyntest::EmulatorProcess emu(folder.linkPath());
  ASSERT_TRUE(emu.waitUntilReady());
  QMap<int, QString> ports;
  for (int n = 1; n <= 16; ++n) ports.insert(n, folder.absent(n));
  ports[2] = folder.linkTo(silent.devicePath());
  ports[3] = folder.linkTo(other.devicePath());
  ports[5] = folder.linkPath();
  folder.mapPorts(ports);

  QByteArray otherHeard;
  bool emulatorAnswered = false;
  clock.onWait = [&](int32_t) {
    // A device answers in real time; the test's clock moves on once it has had the chance.
    if (port.CommPort() == 3 && otherHeard.isEmpty() && other.waitForData(kStepLimitMs)) {
      otherHeard = other.read();
      other.write("OK\r\n");
      port.WaitForInput(kStepLimitMs);
    } else if (port.CommPort() == 5 && !emulatorAnswered) {
      // The emulator's log is read up to its answer even when the answer is already in the
      // port's buffer, so its record of what it was sent is complete.
      emulatorAnswered = emu.waitForLine([](const QByteArray& l) { return l.startsWith("send "); });
      port.WaitForInput(kStepLimitMs);
    }
  };
  EXPECT_EQ(modAutoDetectComPort::AutoDetectComPort(), 5);
  EXPECT_EQ(g.CommPort, 5);
  EXPECT_EQ(g.InterfaceVersion, QStringLiteral("V3.1"));
  EXPECT_EQ(appSettings().installationControls.CommPortText, QStringLiteral("5"));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  // Each device that opened was asked once, on its own device: the silent one too.
  EXPECT_EQ(silent.read(), QByteArray("V\n"));
  EXPECT_EQ(otherHeard, QByteArray("V\n"));
  if (!emulatorAnswered) emulatorAnswered = emu.waitForLine([](const QByteArray& l) { return l.startsWith("send "); });
  EXPECT_TRUE(emulatorAnswered);
  EXPECT_EQ(emu.received(), QByteArray("V\n"));
  // The interface's port stays open and the protocol can use it at once.
  ASSERT_TRUE(port.PortOpen());
  port.Output("S");
  EXPECT_TRUE(emu.waitForLine("recv \"S\""));
}

TEST_F(PortsEndToEnd, WithoutTheInterfaceTheSilentPortsAreCounted) {
  vyn::emulator::Pty silent;
  vyn::emulator::Pty other;
  ASSERT_TRUE(silent.ok() && other.ok());
  QMap<int, QString> ports;
  for (int n = 1; n <= 16; ++n) ports.insert(n, folder.absent(n));
  ports[4] = folder.linkTo(silent.devicePath());
  ports[9] = folder.linkTo(other.devicePath());
  folder.mapPorts(ports);
  EXPECT_EQ(modAutoDetectComPort::AutoDetectComPort(), -2);
  EXPECT_FALSE(port.PortOpen());
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_EQ(silent.read(), QByteArray("V\n"));
  EXPECT_EQ(other.read(), QByteArray("V\n"));

  // No device at all: the message.
  for (int n = 1; n <= 16; ++n) ports.insert(n, folder.absent(n));
  folder.mapPorts(ports);
  EXPECT_EQ(modAutoDetectComPort::AutoDetectComPort(), 0);
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{kNoPortsMessage});
}

TEST_F(PortsEndToEnd, DiagnosticsAgainstTheEmulator) {
  g.NumLanes = 4;
  g.CommPort = 3;
  appSettings().installation.TrackNumber = QStringLiteral("03");
  vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, QStringLiteral("Reed Switches/Dead Strip"));
  Protocol = std::make_unique<clsProtocol3>();
  vyn::emulator::Pty silent;
  ASSERT_TRUE(silent.ok());
  vyntest::EmulatorProcess emu(folder.linkPath());
  ASSERT_TRUE(emu.waitUntilReady());
  QMap<int, QString> ports;
  for (int n = 1; n <= 16; ++n) ports.insert(n, folder.absent(n));
  ports[3] = folder.linkPath();
  ports[6] = folder.linkTo(silent.devicePath());
  folder.mapPorts(ports);
  ASSERT_TRUE(modVynTimer::OpenComPort(3));
  clock.onWait = [&](int32_t) {
    if (port.CommPort() == 3 && port.InBufferCount() == 0) {
      emu.waitForLine([](const QByteArray& l) { return l.startsWith("send "); });
      port.WaitForInput(kStepLimitMs);
    }
  };
  // The window's tick, until the condition holds (bounded).
  const auto tickUntil = [&](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < kStepLimitMs) {
      port.WaitForInput(20);
      frmVynDiag::tmrDiag_Timer();
    }
    return done();
  };
  const auto hits = [](int lane) { return diagWindow.lblHit[size_t(lane)].Caption; };

  frmVynDiag::Form_Load();
  EXPECT_EQ(diagWindow.txtDiag, QStringLiteral("Com Ports Found:\r\nCOM3   V3.1\r\nCOM6   \r\n"));
  EXPECT_EQ(silent.read(), QByteArray("V\n"));
  ASSERT_TRUE(port.PortOpen());
  EXPECT_EQ(port.CommPort(), 3);

  // The tick starts the interface; its crossings are counted per lane.
  frmVynDiag::tmrDiag_Timer();
  ASSERT_TRUE(emu.waitForLine("recv \"S\""));
  for (const char* line : {"lap 1", "lap 2", "lap 2", "lap 4"}) emu.type(line);
  EXPECT_TRUE(tickUntil([&] { return hits(4) == "1"; }));
  EXPECT_EQ(hits(1), "1");
  EXPECT_EQ(hits(2), "2");
  EXPECT_EQ(hits(3), "0");
  frmVynDiag::cmdReset_Click();
  EXPECT_EQ(hits(2), "0");

  // The track-call switch: "ON" on the tick after the one that read it, then "OFF".
  emu.type("call");
  EXPECT_TRUE(tickUntil([&] { return diagWindow.TrackCallCount == 1; }));
  EXPECT_EQ(diagWindow.lblTrackCallSwitchStatus, "OFF");
  frmVynDiag::tmrDiag_Timer();
  EXPECT_EQ(diagWindow.lblTrackCallSwitchStatus, "ON");
  frmVynDiag::tmrDiag_Timer();
  EXPECT_EQ(diagWindow.lblTrackCallSwitchStatus, "OFF");

  // Power off and on, then the close: the interface is left paused and unpowered.
  frmVynDiag::optOff_Click();
  frmVynDiag::optOn_Click();
  ASSERT_TRUE(emu.waitForLine("recv \"R\\n\""));
  frmVynDiag::Form_Unload();
  ASSERT_TRUE(emu.waitForLine("recv \"P\""));
  ASSERT_TRUE(emu.waitForLine("recv \"E\\n\""));
  EXPECT_TRUE(emu.received().startsWith("R\nV\nS"));
  EXPECT_TRUE(emu.received().endsWith("E\nR\nPE\n"));
  emu.type("lap 1");
  EXPECT_TRUE(emu.waitForLine([](const QByteArray& l) { return l.startsWith("lap 1 not reported"); }));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(PortsEndToEnd, SoldLanesHavePowerDuringARace) {
  g.NumLanes = 4;
  appSettings().installation.SellTimeEnabled = 1;
  appSettings().installation.SellTimeHardware = 1;
  vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, QStringLiteral("Reed Switches/Dead Strip"));
  Protocol = std::make_unique<clsProtocol3>();
  vyntest::PtyInterface track;
  ASSERT_TRUE(track.pty->ok());
  folder.mapPorts({{2, folder.linkTo(track.pty->devicePath())}});
  ASSERT_TRUE(modVynTimer::OpenComPort(2));
  frmTime::Form_Load();
  frmTime::cmbTimeIncrement_Click(0);  // one minute
  frmTime::OpenSellingControls();
  sellTimeWindow.chkSelect[1] = sellTimeWindow.chkSelect[3] = true;
  frmTime::cmdIncrease_Click();
  sellTimeWindow.chkSelect[1] = false;
  frmTime::cmdIncrease_Click();
  frmTime::cmdOK_Click();
  raceScreen.cmdStartState = StartButton::Pause;
  // One tick after the start, as lane 1's minute ends, and as lane 3's second minute ends.
  for (const int64_t ms : {500, 59500, 60000}) {
    clock.advance(ms);
    frmTime::tmrSellTime_Timer();
    track.receive();
  }
  EXPECT_EQ(track.emu.commands(), (QList<QByteArray>{"n5\n", "n4\n", "n0\n"}));
  EXPECT_EQ(track.emu.relay(), QByteArray("n0"));
}

}  // namespace
