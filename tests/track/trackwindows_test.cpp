// The track tools' windows, offscreen: the sell-time window with its buttons, keys and count-down,
// the login it asks for when the settings are protected; the diagnostics window against the
// interface emulator; the sensor status window; the USB-serial information window.
#include "settings/appsettings.h"
#include "support/programwindows.h"
#include "engine/enginefixture.h"
#include "selltimefixture.h"
#include "emulatorsupport.h"
#include "recordingsink.h"

#include "engine/racecontrol.h"
#include "engine/startsequence.h"
#include "engine/startup.h"
#include "engine/ui/frmvyntimer.h"
#include "platform/ui/racecell.h"
#include "platform/ui/bgrcolor.h"
#include "portbank.h"
#include "settings/ui/frmvyninstallation.h"
#include "settings/ui/frmvynlogin.h"
#include "platform/serial/serialport.h"
#include "track/clsprotocol3.h"
#include "track/diagnostics.h"
#include "track/installationtexts.h"
#include "track/opencomport.h"
#include "track/selltime.h"
#include "track/ui/frmtime.h"
#include "track/ui/frmvyndiag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vyn;
using vyntest::kStepLimitMs;

namespace {

class SellTimeWindowTest : public vyntest::SellTimeTest {
protected:
  // The step index goes into the race format before the window is shown, because the combo box
  // opens on the step stored there.
  void SetUp() override {
    SellTimeTest::SetUp();
    g.RaceFormat.SellIncrementIndex = 1;  // "5 minutes"
    window.ShowWindow();
  }
  frmTimeWindow window;
};

TEST_F(SellTimeWindowTest, SellingThroughTheButtonsAndKeys) {
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Time"));
  EXPECT_EQ(window.cmbTimeIncrement->currentText(), QStringLiteral("5 minutes"));
  // Four lanes: rows above are hidden; the selling controls wait behind "Sell Time".
  EXPECT_TRUE(window.lblTimeSold[4]->isVisible());
  EXPECT_FALSE(window.lblTimeSold[5]->isVisible());
  EXPECT_FALSE(window.Frame1->isVisible());
  EXPECT_FALSE(window.chkSelect[1]->isEnabled());
  window.cmdSellTime->click();
  EXPECT_TRUE(window.Frame1->isVisible());
  EXPECT_TRUE(window.Frame2->isVisible());
  EXPECT_FALSE(window.cmdSellTime->isVisible());
  EXPECT_TRUE(window.chkSelect[1]->isEnabled());

  window.cmdSelectAll->click();
  EXPECT_TRUE(window.chkSelect[4]->isChecked());
  window.cmdDeSelectAll->click();
  window.chkSelect[2]->click();
  // Setting the index from code does not make QComboBox emit activated, which is sent when the
  // user picks an entry, so the test emits it itself to have the new step taken over.
  window.cmbTimeIncrement->setCurrentIndex(3);
  emit window.cmbTimeIncrement->activated(3);  // "15 minutes"
  window.cmdIncrease->click();
  window.cmdIncrease->click();
  EXPECT_EQ(window.lblTimeSold[2]->text(), QStringLiteral("00:30"));
  window.cmdDecrease->click();
  EXPECT_EQ(window.lblTimeSold[2]->text(), QStringLiteral("00:15"));
  // Key "3" sells a step to lane 3; key "7" is beyond the lanes.
  QTest::keyClick(&window, Qt::Key_3);
  QTest::keyClick(&window, Qt::Key_7);
  EXPECT_EQ(window.lblTimeSold[3]->text(), QStringLiteral("00:15"));
  EXPECT_EQ(g.SellMinutesByLane, (LaneArray<int32_t>{0, 0, 15, 15, 0, 0, 0, 0, 0}));

  // F2 is OK: the count-downs start and the window goes away; the tick runs on while it is hidden.
  QTest::keyClick(&window, Qt::Key_F2);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.tmrSellTime.isActive());
  EXPECT_EQ(g.SellRunningByLane[2], -1);
  int redraws = 0;
  // The tick is called by hand after the test clock has moved, so the result does not hang on real
  // time. One tick asks for one redraw, even while this window is hidden.
  startseq::mainWindowCalls().redraw = [&] { ++redraws; };
  seams.clock.advance(61000);
  window.tmrSellTime_Timer();
  EXPECT_EQ(redraws, 1);
  window.ShowWindow();
  // 15 minutes are 900 s; less the 61 s that passed, 839 s remain, which is 13:59. Lane 1 was sold
  // nothing and keeps the 0:00:00 text.
  EXPECT_EQ(window.lblTimeRemaining[2]->text(), QStringLiteral("13:59"));
  EXPECT_EQ(window.lblTimeRemaining[1]->text(), QStringLiteral("0:00:00"));
  EXPECT_FALSE(window.Frame1->isVisible());
  EXPECT_TRUE(window.cmdSellTime->isVisible());
}

// Both the window's close and Esc only hide it while SellTimeEnabled is 1. Once the setting is 0,
// a close unloads the window and stops the tick.
TEST_F(SellTimeWindowTest, ClosingOnlyHidesWhileSellingIsOn) {
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(sellTimeWindow.Loaded);
  window.ShowWindow();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  appSettings().installation.SellTimeEnabled = 0;
  window.ShowWindow();
  window.close();
  EXPECT_FALSE(sellTimeWindow.Loaded);
  EXPECT_FALSE(window.tmrSellTime.isActive());
}

TEST_F(SellTimeWindowTest, TheLaneColoursAndTheLoginWhenProtected) {
  race::Reset();
  // race::Reset colours the labels of the shared sellTimeWindow model; ShowModel then brings them
  // to the widgets, so the order matters.
  window.ShowModel();
  EXPECT_EQ(window.lblTimeSold[2]->backColor(), bgrColor(appSettings().laneColor(2)));
  EXPECT_EQ(window.lblTimeRemaining[3]->backColor(), bgrColor(appSettings().laneColor(3)));
  appSettings().installation.PasswordEnabled = 1;
  int logins = 0;
  // The hook takes the place of the login window and opens the controls at once. The click must
  // then show the frames without a further call from the test.
  frmTime::calls().ShowLogin = [&] {
    ++logins;
    frmTime::OpenSellingControls();  // a right password
  };
  window.cmdSellTime->click();
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(window.Frame1->isVisible());
}

// The diagnostics window over the program's serial port and the interface emulator program.
class DiagWindowTest : public ::testing::Test {
protected:
  // The hook clock replaces the one from seams, so a test can run code whenever the program waits.
  // The fixture's port becomes the program's port before the protocol is made.
  void SetUp() override {
    vyntest::clearEngine();
    services().setClock(&clock);
    g.NumLanes = 2;
    g.CommPort = 4;
    appSettings().installation.TrackNumber = QStringLiteral("07");
    appSettings().installationControls.TrackBackColor[1] = 0x0000FF;
    vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, QStringLiteral("Reed Switches/Dead Strip"));
    setMSComm1(&port);
    Protocol = std::make_unique<clsProtocol3>();
  }
  void TearDown() override {
    port.setPortOpen(false);
    vyntest::clearEngine();
    setMSComm1(nullptr);
  }
  ScopedTestServices seams;
  vyntest::WaitHookClock clock;
  vyntest::PortMapFolder folder;
  SerialPort port;
};

TEST_F(DiagWindowTest, ProbesWhileShownCountsHitsAndLeavesTheInterfacePausedAndUnpowered) {
  vyntest::EmulatorProcess emu(folder.linkPath(), {QStringLiteral("--manual-clock"), QStringLiteral("--version"),
                                                   QStringLiteral("V8.0")});
  ASSERT_TRUE(emu.waitUntilReady());
  // A silent device on COM2 makes the probe wait there, so the window is seen while it probes
  // (the interface itself may answer before the probe of COM4 ever waits).
  vyn::emulator::Pty silent;
  ASSERT_TRUE(silent.ok());
  // All 16 ports are first mapped to absent paths, then 2 and 4 are overwritten. This keeps the
  // machine's real ports out of the probe, so the list checked below can be exact.
  QMap<int, QString> ports;
  for (int n = 1; n <= 16; ++n) ports.insert(n, folder.absent(n));
  ports[2] = folder.linkTo(silent.devicePath());
  ports[4] = folder.linkPath();
  folder.mapPorts(ports);
  ASSERT_TRUE(modVynTimer::OpenComPort(4));

  frmVynDiagWindow window;
  // The window's load asks race control once to stop the race loop (the wiring's slot stops it):
  // the window reads the interface itself.
  int raceLoopStops = 0;
  frmVynDiag::calls().StopRaceLoop = [&raceLoopStops] { ++raceLoopStops; };
  QStringList probed;
  clock.onWait = [&](int32_t) {
    // While a port is probed the window is on screen and says which port it tries.
    if (window.isVisible() && !window.lblProbe->text().isEmpty() && !probed.contains(window.lblProbe->text())) {
      probed << window.lblProbe->text();
    }
    // The emulator is another process and answers in real time, while the probe waits on the test
    // clock. So on COM4 the hook blocks until a "send" line is logged and the bytes reach the
    // port; otherwise the probe could give up too early.
    if (port.CommPort() == 4 && port.InBufferCount() == 0) {
      emu.waitForLine([](const QByteArray& l) { return l.startsWith("send "); });
      port.WaitForInput(kStepLimitMs);
    }
  };
  window.show();
  QElapsedTimer t;
  t.start();
  while (!window.Loaded() && t.elapsed() < kStepLimitMs) QCoreApplication::processEvents();
  ASSERT_TRUE(window.Loaded());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(raceLoopStops, 1);
  ASSERT_FALSE(probed.isEmpty());
  // Only the first text is fixed: COM1 is absent and causes no wait, so COM2 is seen first, while
  // COM4 may answer before the hook catches its text.
  EXPECT_EQ(probed.front(), QStringLiteral("Testing COM2 ..."));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Vyn Timer Track#07 - Version 9.61"));
  // COM2 opens but gives no version, so its line ends in the padding; COM4 adds the emulator's
  // V8.0.
  EXPECT_EQ(window.txtDiag->toPlainText(), QStringLiteral("Com Ports Found:\nCOM2   \nCOM4   V8.0\n"));
  EXPECT_TRUE(window.lblProbe->text().isEmpty());
  EXPECT_TRUE(window.optOn->isChecked());
  EXPECT_EQ(window.lblLaneNumber[1]->text(), QStringLiteral("1"));
  // Colours in the settings have red in the lowest byte, so lane 1's 0x0000FF shows as pure red.
  // Lane 3 is beyond the two lanes and gets no count, not even 0.
  EXPECT_EQ(window.lblHit[1]->backColor(), QColor(255, 0, 0));
  EXPECT_EQ(window.lblHit[3]->text(), QString());
  ASSERT_TRUE(port.PortOpen());

  // This tick starts the interface. The lap must not be typed before the emulator has received S,
  // since a paused interface reports no crossing.
  window.tmrDiag_Timer();
  ASSERT_TRUE(emu.waitForLine("recv \"S\""));
  emu.type("lap 2");
  t.restart();
  // The crossing comes from another process, so waiting and ticking alternate until the count
  // shows it or the time limit is reached.
  while (window.lblHit[2]->text() != QLatin1String("1") && t.elapsed() < kStepLimitMs) {
    port.WaitForInput(20);
    window.tmrDiag_Timer();
  }
  EXPECT_EQ(window.lblHit[2]->text(), QStringLiteral("1"));
  window.cmdReset->click();
  EXPECT_EQ(window.lblHit[2]->text(), QStringLiteral("0"));
  window.optOff->click();
  ASSERT_TRUE(emu.waitForLine("recv \"E\\n\""));

  // OK pauses the interface, then cuts the lane power. The received bytes must end with "E\n" from
  // Off, then "P" and "E\n" from OK, which checks the order too.
  window.cmdOK->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.tmrDiag.isActive());
  ASSERT_TRUE(emu.waitForLine("recv \"P\""));
  ASSERT_TRUE(emu.waitForLine("recv \"E\\n\""));
  EXPECT_TRUE(emu.received().endsWith("E\nPE\n"));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(DiagWindowTest, ClosingWhileProbingStopsTheProbeThenCloses) {
  vyn::emulator::Pty silent;
  ASSERT_TRUE(silent.ok());
  QMap<int, QString> ports;
  // One silent device stands behind all 16 ports, so the probe finds something to wait for on each
  // port it reaches and would go on past COM2 if nothing stopped it.
  for (int n = 1; n <= 16; ++n) ports.insert(n, folder.linkTo(silent.devicePath()));
  folder.mapPorts(ports);
  frmVynDiagWindow window;
  clock.onWait = [&](int32_t) {
    if (diagWindow.ProbingPort == 2) window.reject();  // Esc during the probe of COM2
  };
  window.show();
  QElapsedTimer t;
  t.start();
  while (window.isVisible() && t.elapsed() < kStepLimitMs) QCoreApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
  // COM2 was being probed when the window was rejected and is still listed, but COM3 is not: the
  // probe finishes the port in hand and then stops. The model keeps \r\n, where the text box gives
  // \n.
  EXPECT_EQ(diagWindow.txtDiag, QStringLiteral("Com Ports Found:\r\nCOM1   \r\nCOM2   \r\n"));
}

TEST(SensorStatusWindow, ShowsTheReportAndOKHidesIt) {
  vyntest::clearEngine();
  g.NumLanes = 2;
  frmStatusWindow window;
  // The hook holds a reference to the local window, so it is emptied at the end of the test; a
  // later call would reach a destroyed object.
  frmStatus::calls().ShowWindow = [&] { window.ShowModel(); };
  // The array is indexed by lane: 0 at index 1 is reported as a problem, 1 at index 2 as good.
  // Lanes past g.NumLanes get no line, so the text ends with sensor 2.
  frmStatus::DisplaySensorStatus({0, 0, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  EXPECT_TRUE(window.txtMsg->toPlainText().endsWith("Sensor 1 Problem Detected \nSensor 2 is Good \n"));
  window.OK->click();
  EXPECT_FALSE(window.isVisible());
  frmStatus::calls().ShowWindow = nullptr;
}

TEST(UsbSerialWindow, ListsTheConvertersAndWhatToDo) {
  // The second converter differs in two points that change the text: its empty maker reads as
  // unknown, and the false after its ids brings the advice about the group uucp.
  usbserial::Converter ready{"/dev/ttyUSB0", 1, "FTDI", true, 0x0403, 0x6001, true, "dialout"};
  usbserial::Converter locked{"/dev/ttyACM0", 2, "", true, 0x1a86, 0x7523, false, "uucp"};
  auto* window = new frmUSBdriver(nullptr, [&] { return QVector<usbserial::Converter>{ready, locked}; });
  window->show();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("USB to serial driver"));
  EXPECT_FALSE(window->isModal());
  const QString text = window->txtInfo->toPlainText();
  EXPECT_TRUE(text.contains("Port 1: /dev/ttyUSB0, maker FTDI, vendor id 0403, product id 6001: ready to use"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("Port 2: /dev/ttyACM0, maker unknown, vendor id 1a86, product id 7523: this user may "
                            "not open it"));
  EXPECT_TRUE(text.contains("to the group uucp"));
  EXPECT_TRUE(text.contains("Log out and log in again"));
  QPointer<frmUSBdriver> alive(window);
  window->cmdOK->click();
  // OK leaves the window's deletion to a posted event. No event loop runs here to carry it out, so
  // the DeferredDelete event is sent by hand and the QPointer turns null. The window is therefore
  // made with new and not deleted by the test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

TEST(TrackMenus, TheMainWindowsItemsOpenTheTrackWindows) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  vyntest::clearEngine();
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  const auto infoWindows = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += (qobject_cast<frmUSBdriver*>(w) && w->isVisible()) ? 1 : 0;
    return n;
  };
  // The driver item and the device-manager item show the same information window.
  window.menuAction(MainMenuItem::mnuInstallDriver)->trigger();
  window.menuAction(MainMenuItem::deviceManager)->trigger();
  EXPECT_EQ(infoWindows(), 2);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  appSettings().installation.SellTimeEnabled = 1;
  g.NumLanes = 4;
  window.menuAction(MainMenuItem::mnuSellTime)->trigger();
  EXPECT_TRUE(SellTimeWindowOf(&window).isVisible());
  EXPECT_TRUE(window.menuAction(MainMenuItem::mnuDiagnostic)->isEnabled());
}

TEST(TrackMenus, SellingControlsOpenAfterTheRightPasswordOnly) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  vyntest::clearEngine();
  appSettings().installation.SellTimeEnabled = 1;
  g.NumLanes = 4;
  appSettings().installation.PasswordEnabled = 1;
  appSettings().installation.SettingsPassword = QStringLiteral("Track7");  // as an older file holds it, in plain form
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  window.menuAction(MainMenuItem::mnuSellTime)->trigger();
  frmTimeWindow& sell = SellTimeWindowOf(&window);
  sell.cmdSellTime->click();
  // The login is a child of the sell-time window and stays usable after a wrong password: the same
  // pointer serves the second try.
  frmVynLogin* login = sell.findChild<frmVynLogin*>();
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->isVisible());
  // Differs from the stored password only in the case of its first letter, so it must be refused
  // and the selling frames must stay hidden.
  login->txtPassword->setText(QStringLiteral("track7"));
  login->cmdOK->click();
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{"Invalid Password, Password is case sensitive try again!"});
  EXPECT_FALSE(sell.Frame1->isVisible());
  login->txtPassword->setText(QStringLiteral("Track7"));
  login->cmdOK->click();
  EXPECT_TRUE(sell.Frame1->isVisible());
  EXPECT_FALSE(sell.cmdSellTime->isVisible());
  EXPECT_TRUE(sell.chkSelect[2]->isEnabled());
}

TEST(InstallationWindowPortSearch, FindsThePortPutsItInTheListAndTurnsDemoModeOff) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  vyntest::clearEngine();
  modFiles::FileMkDir();
  LoadSettingsAtStartUp();
  vyntest::PortBank bank;
  // Port 2 answers, but with text that is no version, so the search has to go past it and settle
  // on port 3.
  bank.devices = {{2, {"OK\r\n"}}, {3, {"V7.1\r\n"}}};
  setMSComm1(&bank);
  {
    frmVynInstallation window;
    ASSERT_TRUE(window.chkDemo->isChecked());
    ASSERT_TRUE(window.cmdAutoSetCom->isEnabled());
    window.cmdAutoSetCom->click();
    EXPECT_FALSE(window.chkDemo->isChecked());
    EXPECT_EQ(g.DemoMode, 0);
    EXPECT_EQ(window.cmbCommPort->currentText(), QStringLiteral("3"));
    ASSERT_EQ(seams.prompts.messages().size(), 1);
    EXPECT_EQ(seams.prompts.messages()[0].text, QStringLiteral("Quorvel Interface V7.1 Found\r\nGood To Go"));
    EXPECT_EQ(seams.prompts.messages()[0].icon, MsgIcon::Information);
    EXPECT_TRUE(bank.PortOpen());
    EXPECT_TRUE(window.cmdAutoSetCom->isEnabled());

    // Nothing answers: no confirmation, the list keeps its port.
    bank.devices = {{2, {"OK\r\n"}}};
    // Port 3 is gone and port 2 still gives no version. The message count of 1 is the one left
    // from the first search.
    window.cmdAutoSetCom->click();
    EXPECT_EQ(seams.prompts.messages().size(), 1);
    EXPECT_EQ(window.cmbCommPort->currentText(), QStringLiteral("3"));
  }
  setMSComm1(nullptr);
  // The settings are global, so the defaults are put back for tests that run later in the same
  // process.
  appSettings() = AppSettings{};
}

}  // namespace
