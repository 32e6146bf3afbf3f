// Opening the port, its recovery dialog, the one write path, and the port-number map.
#include "engine/programstate.h"
#include "model/racestate.h"
#include "platform/serial/portmap.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/modfiles.h"
#include "track/modcommands.h"
#include "track/opencomport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <support/tempfolder.h>

using namespace vyn;

namespace {

// Opens a port on an in-memory link, with the windows around it replaced by hooks that log their
// calls. Each test acts on that link and then reads three records: what the link did, which hooks
// ran, and which messages were prompted. The fixture resets the program state before and after
// each test, because the link pointer, the hooks and the flags are shared by the whole program.
// The port map test at the end needs none of this and works on a map file in a temporary folder.
class OpenComPortTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetProgramState();
    setMSComm1(&link);
    // The second hook is a question and leaves no entry in calls; it reads installationShown when
    // it is called, so a test can change the answer halfway.
    modVynTimer::comPortCalls() = {[this] { calls << "refresh"; }, [this] { return installationShown; },
                                    [this] { calls << "show installation"; }, [this] { calls << "unload installation"; }};
  }
  void TearDown() override {
    // The link is a member of the fixture, so the program has to let go of its address before the
    // fixture is destroyed.
    setMSComm1(nullptr);
    ResetProgramState();
  }

  ScopedTestServices seams;
  MemoryLink link;
  bool installationShown = false;
  QStringList calls;
};

TEST_F(OpenComPortTest, PortOutsideTheRangeTouchesNothing) {
  // A port is opened first so that a refused number has something to disturb: still open, still 5
  // and still one open afterwards.
  ASSERT_TRUE(modVynTimer::OpenComPort(5));
  for (int16_t port : {0, 17, -1}) EXPECT_FALSE(modVynTimer::OpenComPort(port));
  EXPECT_EQ(seams.prompts.messageTexts(),
            QStringList(3, QStringLiteral("Invalid Com port selected in Installation settings")));
  EXPECT_TRUE(link.PortOpen());
  EXPECT_EQ(link.CommPort(), 5);
  EXPECT_EQ(link.opens(), 1);
}

TEST_F(OpenComPortTest, OpeningTheOpenPortOpensItAfresh) {
  ASSERT_TRUE(modVynTimer::OpenComPort(2));
  // Unread bytes tell a real reopen from a call that leaves the open port as it is.
  link.feed("waiting");
  EXPECT_TRUE(modVynTimer::OpenComPort(2));
  EXPECT_EQ(link.opens(), 2);
  EXPECT_EQ(link.InBufferCount(), 0);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

TEST_F(OpenComPortTest, FailedOpenAsksWhatToDo) {
  const QString text = QStringLiteral("Com Port ERROR!\r\nTo Select a Different PORT click \"Yes\"\r\nTo exit, click \"No\"");
  // No: a beep, the main window refreshed, the installation window unloaded.
  link.failNextOpen(AppError(ErrorNo::InvalidPortNumber));
  seams.prompts.answerMessage(MsgResult::No);
  EXPECT_FALSE(modVynTimer::OpenComPort(4));
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  const MessageRequest& m = seams.prompts.messages()[0];
  EXPECT_EQ(m.text, text);
  EXPECT_EQ(m.title, QStringLiteral("Com Port"));
  EXPECT_EQ(m.buttons, MsgButtons::YesNo);
  EXPECT_EQ(m.icon, MsgIcon::Critical);
  EXPECT_EQ(seams.prompts.beeps(), 1);
  EXPECT_EQ(calls, (QStringList{"refresh", "unload installation"}));
  EXPECT_FALSE(link.PortOpen());

  // Yes with the installation window closed: it is shown to pick another port.
  calls.clear();
  link.failNextOpen(AppError(ErrorNo::PortAlreadyOpen));
  seams.prompts.answerMessage(MsgResult::Yes);
  EXPECT_FALSE(modVynTimer::OpenComPort(4));
  EXPECT_EQ(calls, QStringList{"show installation"});
  EXPECT_EQ(g.ComPortOpenFailed, 0);

  // Yes from the installation window's own OK: it stays, and is told that the open failed.
  calls.clear();
  installationShown = true;
  link.failNextOpen(AppError(ErrorNo::PortAlreadyOpen));
  seams.prompts.answerMessage(MsgResult::Yes);
  EXPECT_FALSE(modVynTimer::OpenComPort(4));
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(g.ComPortOpenFailed, -1);
  // Only calls is cleared between the parts, so this counts one message for each of the three
  // failed opens.
  EXPECT_EQ(seams.prompts.messages().size(), 3);
}

TEST_F(OpenComPortTest, SendToPortOnlyWithAnOpenPortOutsideDemoMode) {
  modCommands::SendToPort(QStringLiteral("R\n"));
  link.setPortOpen(true);
  g.DemoMode = 1;
  modCommands::SendToPort(QStringLiteral("R\n"));
  g.DemoMode = 0;
  // The only send that meets both conditions; its different text shows which of the three got
  // through.
  modCommands::SendToPort(QStringLiteral("E\n"));
  EXPECT_EQ(link.writes(), QVector<QByteArray>{"E\n"});
}

TEST(PortMap, TheMapFileNamesTheDeviceOfAPort) {
  QTemporaryDir dir;
  const QString saved = SettingsFolder;
  // The slash is needed because file names are appended directly to the folder.
  SettingsFolder = dir.path() + QLatin1Char('/');
  // Port 16 is the last one accepted and 17 is left out. Nothing from the "four" line onwards is
  // taken, so port 5 is missing from the map.
  vyntest::writeFile(SettingsFolder + QLatin1String("serialports.txt"),
                     "3,\"/tmp/track-interface\"\r\n16,\"/dev/ttyS9\"\r\n17,\"/dev/null\"\r\nfour,\"x\"\r\n5,\"/y\"\r\n");
  const QMap<int, QString> map = serialports::ReadPortMap(SettingsFolder);
  EXPECT_EQ(map, (QMap<int, QString>{{3, "/tmp/track-interface"}, {16, "/dev/ttyS9"}}));
  EXPECT_EQ(serialports::DevicePath(3), QStringLiteral("/tmp/track-interface"));
  EXPECT_EQ(serialports::DevicePath(0), QString());
  EXPECT_EQ(serialports::DevicePath(17), QString());
  // A port without a line in the map takes the system device at its number minus one, so port 5
  // takes entry 4 even though port 3 is mapped. value() gives an empty string past the end, so the
  // test holds however many devices the machine has.
  const QStringList system = serialports::SystemDevices();
  EXPECT_EQ(serialports::DevicePath(1), system.value(0));
  // The whole list at once: the same devices port by port.
  const QStringList all = serialports::DevicePaths();
  ASSERT_EQ(all.size(), 16);
  EXPECT_EQ(all.at(0), system.value(0));
  EXPECT_EQ(all.at(2), QStringLiteral("/tmp/track-interface"));
  EXPECT_EQ(all.at(4), system.value(4));  // its line came after the damaged one
  EXPECT_EQ(all.at(15), QStringLiteral("/dev/ttyS9"));
  SettingsFolder = saved;
}

}  // namespace
