// The installation window's logic: OK, Cancel, the lane-count change and the click rules, with the
// port in memory and the interface's configuration read back from it.
#include "common/textfile.h"
#include "engine/programstate.h"
#include "engine/startup.h"
#include "settings/captions.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/defaults.h"
#include "engine/installationwindow.h"
#include "settings/modfiles.h"
#include "settings/passwordhash.h"
#include "settings/racescreen.h"
#include "support/tempfolder.h"
#include "track/portbank.h"
#include "engine/enginesink.h"
#include "track/iprotocol.h"
#include "track/opencomport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vyn;
using namespace vyn::installationwindow;

namespace {

// The shipped settings loaded (4 lanes, demo mode, no port), the port in memory, the program's
// calls recorded.
class InstallationOk : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    modFiles::FileMkDir();
    LoadSettingsAtStartUp();
    g.InstallationReady = -1;
    setMSComm1(&link);
    track::InstallProtocol();
    programCalls() = {[this] { calls << "refresh"; }, [this] { calls << "restore"; }, [this] { calls << "end"; }};
    modVynTimer::comPortCalls() = {nullptr, [] { return true; }, nullptr, nullptr};
  }
  void TearDown() override {
    ResetProgramState();
    setMSComm1(nullptr);
  }
  QString installationFile() const { return readAnsiFile(SettingsFolder + kInstallationFileName); }
  // A real interface on port 3.
  InstallationForm realPort() const {
    InstallationForm f = Form_Load();
    f.Demo = 0;
    f.controls.CommPortText = "3";
    return f;
  }

  vyntest::TempFolders folders;
  ScopedTestServices seams;
  MemoryLink link;
  QStringList calls;
};

}  // namespace

TEST_F(InstallationOk, StoresWritesAndConfiguresTheInterfaceAtOnce) {
  InstallationForm f = realPort();
  f.controls.ScaleIndex = 9;  // 1:32
  f.controls.RelayIndex = 2;
  f.controls.SensorIndex = 1;
  f.controls.DebounceIndex = 2;
  f.controls.TrackLengthText[1] = " 60 ";
  f.controls.TrackLengthText[2] = "25.5";
  f.controls.Disable[3] = 1;
  cmbLane_Click(f, 2, 6);  // Red
  f.TrackName = "Raceway";
  f.TrackNumber = "05";
  f.PassWord = 1;
  f.PassWordTyped = "Pit$top";

  ASSERT_EQ(cmdOk_Click(f).result, OkResult::Saved);
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
  // Shared values and live settings.
  EXPECT_EQ(g.DemoMode, 0);
  EXPECT_EQ(g.CommPort, 3);
  EXPECT_EQ(appSettings().debounceShown(), 3);
  EXPECT_EQ(appSettings().sensorType(), 1);
  EXPECT_EQ(g.ScaleText, "1:32");
  EXPECT_EQ(g.ScaleFactor, 32);
  EXPECT_EQ(appSettings().laneColor(2), 0xFF);
  EXPECT_TRUE(appSettings().laneDisabled(3));
  EXPECT_EQ(appSettings().relayTypeText(), "Normally Open Contacts");
  EXPECT_EQ(appSettings().laneColorName(2), "Red");
  // 60 / 5280 * 3600 * 32 = 1309.0909...; 25.5 / 5280 * 3600 * 32 = 556.3636...
  EXPECT_FLOAT_EQ(g.SpeedMultiplierByLane[1], 1309.0909f);
  EXPECT_FLOAT_EQ(g.SpeedMultiplierByLane[2], 556.36365f);
  const QStringList written = readAnsiFile(SettingsFolder + kSpeedMultiplierFileName).split(',');
  ASSERT_EQ(written.size(), 8);
  EXPECT_FLOAT_EQ(written[0].toFloat(), 1309.0909f);
  EXPECT_FLOAT_EQ(written[1].toFloat(), 556.36365f);
  // The file: one line of 46 items, the password hashed.
  const QString file = installationFile();
  EXPECT_TRUE(file.startsWith("3,9,2,1,3,6,6,2,")) << file.toStdString();
  EXPECT_TRUE(file.contains(",\"Raceway\",2,1,\"$pbkdf2-sha256$"));
  EXPECT_TRUE(file.endsWith(",0,0,0,\"05\"\r\n")) << file.toStdString();
  EXPECT_FALSE(file.contains("Pit$top"));
  EXPECT_TRUE(passwordMatches("Pit$top", appSettings().installation.SettingsPassword));
  // The lane names with the disabled lane, and the port opened with the configuration sent.
  EXPECT_EQ(readAnsiFile(DataFolder + "racers/Racers.txt").split("\r\n").value(2), " Disabled");
  EXPECT_TRUE(link.PortOpen());
  EXPECT_EQ(link.CommPort(), 3);
  EXPECT_TRUE(link.written().contains("A4\n")) << link.written().constData();
  EXPECT_TRUE(link.written().contains("D3\n"));
  EXPECT_TRUE(calls.contains("refresh"));

  // An empty password box keeps the stored password.
  const QString stored = appSettings().installation.SettingsPassword;
  ASSERT_EQ(cmdOk_Click(FormFromSettings(appSettings())).result, OkResult::Saved);
  EXPECT_EQ(appSettings().installation.SettingsPassword, stored);
}

TEST_F(InstallationOk, ANonNumericLengthOfAShownLaneChangesNothing) {
  const QString before = installationFile();
  InstallationForm f = realPort();
  f.controls.TrackLengthText[3] = "3O";
  f.controls.RelayIndex = 1;
  const OkOutcome outcome = cmdOk_Click(f);
  EXPECT_EQ(outcome.result, OkResult::LengthRefused);
  EXPECT_EQ(outcome.refusedLane, 3);
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "Value must be numeric");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Track Length");
  EXPECT_EQ(seams.prompts.messages()[0].icon, MsgIcon::Information);
  // Not even the demo switch: the settings, the file and the port are as they were.
  EXPECT_EQ(g.DemoMode, 1);
  EXPECT_EQ(appSettings().relayTypeText(), "None");
  EXPECT_EQ(installationFile(), before);
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(link.opens(), 0);
}

TEST_F(InstallationOk, AHiddenLanesDamagedLengthKeepsItsPreviousValue) {
  InstallationForm f = Form_Load();
  f.controls.TrackLengthText[7] = "abc";
  f.controls.TrackLengthText[1] = "40";
  ASSERT_EQ(cmdOk_Click(f).result, OkResult::Saved);
  EXPECT_FLOAT_EQ(appSettings().installation.TrackLengthByLane[7], 30.0f);
  EXPECT_FLOAT_EQ(appSettings().installation.TrackLengthByLane[1], 40.0f);
}

TEST_F(InstallationOk, FromDemoToARealInterfaceAndBackAndAgainAfterAnUnplug) {
  ASSERT_EQ(cmdOk_Click(realPort()).result, OkResult::Saved);
  EXPECT_TRUE(link.PortOpen());

  // Back to demo mode: the port is let go and nothing reaches the interface.
  InstallationForm demo = FormFromSettings(appSettings());
  chkDemo_Click(demo, 1);
  link.clearWrites();
  ASSERT_EQ(cmdOk_Click(demo).result, OkResult::Saved);
  EXPECT_FALSE(link.PortOpen());
  EXPECT_TRUE(link.writes().isEmpty());

  // The real interface again, then the converter is unplugged: OK opens the port once more.
  ASSERT_EQ(cmdOk_Click(realPort()).result, OkResult::Saved);
  link.fail(AppError(ErrorNo::DeviceIoError));
  EXPECT_FALSE(link.PortOpen());
  const int opens = link.opens();
  ASSERT_EQ(cmdOk_Click(FormFromSettings(appSettings())).result, OkResult::Saved);
  EXPECT_TRUE(link.PortOpen());
  EXPECT_EQ(link.opens(), opens + 1);
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}

TEST_F(InstallationOk, APortThatWillNotOpenKeepsTheWindowForAnotherWhenTheOperatorSaysSo) {
  link.failNextOpen(AppError(ErrorNo::InvalidPortNumber));
  seams.prompts.answerMessage(MsgResult::Yes);
  EXPECT_EQ(cmdOk_Click(realPort()).result, OkResult::PortFailed);
  EXPECT_EQ(g.ComPortOpenFailed, -1);
  EXPECT_TRUE(link.writes().isEmpty());  // no configuration for a port that is not open
  EXPECT_TRUE(installationFile().startsWith("3,7,0,0,3,"));  // the settings are saved
}

TEST_F(InstallationOk, CancelPutsBackTheLastOk) {
  InstallationForm f = Form_Load();
  f.controls.Disable[3] = 1;
  chkDemo_Click(f, 0);
  EXPECT_EQ(g.DemoMode, 0);  // the demo switch acts at once
  const InstallationForm back = cmdCancel_Click();
  EXPECT_EQ(back, Form_Load());
  EXPECT_EQ(back.controls.Disable[3], 0);
  EXPECT_FALSE(appSettings().laneDisabled(3));
  EXPECT_EQ(g.DemoMode, 1);
  EXPECT_TRUE(calls.contains("refresh"));
}

TEST_F(InstallationOk, LaneCountChangeEndsTheProgramOnlyWhenSaved) {
  // Cancel: nothing changes.
  InstallationForm f = Form_Load();
  seams.prompts.answerMessage(MsgResult::Cancel);
  EXPECT_EQ(cmbNoOfLanes_Click(f, 5), 3);
  EXPECT_EQ(g.NumLanes, 4);
  EXPECT_EQ(f.controls.LanesIndex, 3);
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text,
            "In order for this setting to take effect you will have to restart the application");
  EXPECT_EQ(seams.prompts.messages()[0].title, "Change number of Lanes");
  EXPECT_EQ(seams.prompts.messages()[0].buttons, MsgButtons::OkCancel);

  // OK with a damaged length of a lane shown: not saved, the program goes on with 4 lanes and
  // the height of 4 lanes.
  f.controls.TrackLengthText[5] = "x";
  seams.prompts.answerMessage(MsgResult::Ok);
  EXPECT_EQ(cmbNoOfLanes_Click(f, 5), 3);
  EXPECT_FALSE(calls.contains("end"));
  EXPECT_EQ(g.NumLanes, 4);
  EXPECT_EQ(appSettings().laneCountShown(), 4);
  EXPECT_EQ(g.FormHeight, modVynTimer::FormHeightFor(4));
  EXPECT_EQ(readFormHeightFile(0), modVynTimer::FormHeightFor(4));
  EXPECT_TRUE(installationFile().startsWith("3,"));

  // OK with every length a number: saved for 6 lanes, then the program ends.
  f.controls.TrackLengthText[5] = "30";
  seams.prompts.answerMessage(MsgResult::Ok);
  EXPECT_EQ(cmbNoOfLanes_Click(f, 5), 5);
  EXPECT_EQ(calls.filter("end").size(), 1);
  EXPECT_TRUE(installationFile().startsWith("5,"));
  EXPECT_EQ(readFormHeightFile(0), modVynTimer::FormHeightFor(6));
  EXPECT_EQ(calls.first(), "restore");
}

// The sell-time indicator of the main window follows the sell-time boxes while the window is
// open, and the saved switches at load, OK and Cancel.
TEST_F(InstallationOk, TheSellTimeBoxesShowTheMainWindowsSellTimeIndicator) {
  const auto shown = [] { return raceScreen.lblSellTimeVisible; };
  InstallationForm f = Form_Load();
  EXPECT_FALSE(shown());
  EXPECT_EQ(raceScreen.lblClockForeColor, kColorWhite);
  struct Step {
    const char* box;
    int16_t value;
    bool shown;
  } steps[] = {{"hardware", 1, false}, {"sell", 1, true},     {"wireless", 1, true}, {"sell", 0, true},
               {"wireless", 0, false}, {"sell", 1, true},     {"hardware", 0, false}};
  for (const Step& s : steps) {
    calls.clear();
    if (QLatin1String(s.box) == "hardware") chkSellTimeHardwareInstalled_Click(f, s.value);
    if (QLatin1String(s.box) == "sell") chkSellTime_Click(f, s.value);
    if (QLatin1String(s.box) == "wireless") chkWirelessSellTime_Click(f, s.value);
    EXPECT_EQ(shown(), s.shown) << s.box << " " << s.value;
    EXPECT_EQ(raceScreen.lblClockForeColor, s.shown ? 0x00FF00 : 0xFFFFFF) << s.box << " " << s.value;
  }
  EXPECT_TRUE(calls.contains("refresh"));

  // Cancel puts back the saved switches (off), OK shows the saved ones, and so does the next load.
  chkSellTimeHardwareInstalled_Click(f, 1);
  chkSellTime_Click(f, 1);
  cmdCancel_Click();
  EXPECT_FALSE(shown());
  chkSellTimeHardwareInstalled_Click(f, 1);
  chkSellTime_Click(f, 1);
  ASSERT_EQ(cmdOk_Click(f).result, OkResult::Saved);
  EXPECT_TRUE(shown());
  EXPECT_EQ(raceScreen.lblClockForeColor, kColorGreen);
  ShowSellTimeIndicator(false);
  appSettings() = AppSettings{};
  LoadSettingsAtStartUp();
  Form_Load();
  EXPECT_TRUE(shown());
  ShowSellTimeIndicator(false);
}

// The port search turns demo mode off before it writes to any port, whether it finds the
// interface or not; only a found one is confirmed.
TEST_F(InstallationOk, ThePortSearchTurnsDemoModeOffFirstAndConfirmsAFoundInterface) {
  vyntest::PortBank bank;
  setMSComm1(&bank);
  struct Case {
    QMap<int, vyntest::PortBank::Device> devices;
    int16_t port;  // what the search gives; 0 or below: none
    QStringList messages;
  };
  const Case cases[] = {
      {{{2, {"OK\r\n"}}, {3, {"V7.1\r\n"}}}, 3, {"Quorvel Interface V7.1 Found\r\nGood To Go"}},
      {{{2, {"OK\r\n"}}}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    InstallationForm f = Form_Load();
    chkDemo_Click(f, 1);
    ASSERT_TRUE(raceScreen.lblDemoVisible);
    calls.clear();
    seams.prompts.clear();
    bank.devices = c.devices;
    bank.log.clear();
    const int16_t port = cmdAutoSetCom_Click(f);
    EXPECT_EQ(port > 0 ? port : 0, c.port);
    EXPECT_EQ(f.Demo, 0);
    EXPECT_EQ(g.DemoMode, 0);
    EXPECT_FALSE(raceScreen.lblDemoVisible);
    EXPECT_EQ(calls, QStringList{"refresh"});
    EXPECT_FALSE(bank.log.isEmpty()) << "the ports were searched";
    if (port > 0) ConfirmInterfaceFound();
    EXPECT_EQ(seams.prompts.messageTexts(), c.messages);
  }
  setMSComm1(nullptr);
}

TEST(InstallationRules, ClickRulesOfTheWindow) {
  InstallationForm f;
  f.controls.DebounceIndex = 2;
  cmbSensorType_Click(f, 1);
  EXPECT_EQ(f.controls.DebounceIndex, 2);
  cmbSensorType_Click(f, 0);
  EXPECT_EQ(f.controls.DebounceIndex, 0);
  f.SellTime = 1;
  chkSellTimeHardwareInstalled_Click(f, 1);
  EXPECT_EQ(f.SellTime, 1);
  chkSellTimeHardwareInstalled_Click(f, 0);
  EXPECT_EQ(f.SellTime, 0);
  cmbLane_Click(f, 4, 2);
  EXPECT_EQ(f.controls.TrackBackColor[4], 0xFF8080);
  cmbLane_Click(f, 4, -1);  // no colour chosen: the swatch keeps its colour
  EXPECT_EQ(f.controls.TrackBackColor[4], 0xFF8080);
  float feet = 0;
  for (const char* number : {"25.3", " 30 ", "-2", "1e2"}) EXPECT_TRUE(laneLength(number, &feet)) << number;
  for (const char* text : {"", "abc", "3O", "1e60", "nan", "inf"}) EXPECT_FALSE(laneLength(text, &feet)) << text;
}

TEST(InstallationRules, DamagedFileValuesStayWithinTheirLists) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  modFiles::FileMkDir();
  InstallationFile damaged = defaultInstallation();
  damaged.LanesIndex = 12;
  damaged.RelayIndex = -4;
  damaged.CommPort = 40;
  damaged.ColorIndexByLane[2] = 99;
  writeFileBytes(SettingsFolder + kInstallationFileName, installationFileText(damaged).toLatin1());
  AppSettings& s = appSettings();
  s.LoadInstallation();
  const InstallationForm f = Form_Load();
  EXPECT_EQ(f.controls.LanesIndex, 3);
  EXPECT_EQ(f.controls.RelayIndex, 0);
  EXPECT_EQ(f.controls.CommPortText, "");
  EXPECT_EQ(g.CommPort, 0);
  EXPECT_EQ(f.controls.LaneColorIndex[2], -1);
  s = AppSettings{};
}
