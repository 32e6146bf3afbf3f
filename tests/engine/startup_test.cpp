// The program's start-up without a window: the order of its steps, the lane power flash and when
// the demo notice comes.
#include "engine/startup.h"
#include "enginefixture.h"
#include "recordingprotocol.h"
#include "settings/defaults.h"
#include "settings/installation.h"
#include "settings/racescreen.h"
#include "support/diskfaults.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>

using namespace vyn;

namespace {

// A main window that records each step the start-up asks of it, with what the core holds at that
// moment: the race clock (the race reset sets it to 0), the total-laps header (the stored race
// format sets it), the track interface's port and race control's race loop.
class RecordingWindow final : public StartUpWindow {
public:
  explicit RecordingWindow(const MemoryLink& link) : link_(link) {}
  QStringList steps;

  void LayOutLanes(int lanes, int32_t heightTwips) override {
    record(QStringLiteral("lanes %1, height %2").arg(lanes).arg(heightTwips));
  }
  void LoadPlacementWindows() override { record(QStringLiteral("placement")); }
  void ShowRaceScreen() override {
    record(QStringLiteral("race screen, demo %1").arg(raceScreen.lblDemoVisible ? "shown" : "hidden"));
  }

private:
  void record(const QString& step) {
    const QString port = link_.PortOpen() ? QString::number(link_.CommPort()) : QStringLiteral("closed");
    steps << QStringLiteral("%1 | clock %2 | %3 | port %4 | loop %5")
                 .arg(step)
                 .arg(g.HwTimeMs)
                 .arg(raceScreen.lblTlap, port, race::Timer1().isEnabled() ? "on" : "off");
  }
  const MemoryLink& link_;
};

// Prompts that run a look at the start-up's progress when a message comes, then answer as the
// scripted prompts do.
class WatchingPrompts final : public Prompts {
public:
  explicit WatchingPrompts(ScriptedPrompts& scripted) : scripted_(scripted) {}
  std::function<void()> onMessage;

  MsgResult message(const MessageRequest& request) override {
    if (onMessage) onMessage();
    return scripted_.message(request);
  }
  std::optional<QString> input(const InputRequest& request) override { return scripted_.input(request); }
  std::optional<QString> openFile(const FileDialogRequest& request) override { return scripted_.openFile(request); }
  std::optional<QString> saveFile(const FileDialogRequest& request) override { return scripted_.saveFile(request); }

private:
  ScriptedPrompts& scripted_;
};

class StartUpCore : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    setMSComm1(&link);
  }
  void TearDown() override {
    Protocol.reset();
    setMSComm1(nullptr);
    vyntest::clearEngine();
  }
  // The installation settings in the data folder: six lanes on port 3, or demo mode.
  void writeInstallation(int16_t demoMode, const QString& settingsFolder) {
    InstallationFile installation = defaultInstallation();
    installation.LanesIndex = 5;
    installation.DemoMode = demoMode;
    installation.CommPort = 3;
    vyntest::writeFile(settingsFolder + "VynInstallation.dat", installationFileText(installation).toLatin1());
  }

  vyntest::TempFolders folders;
  ScopedTestServices seams;
  MemoryLink link;
};

}  // namespace

// The window's steps come after the settings (its lane count and height), the race reset and the
// stored race format come before the race screen is drawn with its demo label, and the port is
// opened before that, outside demo mode only. The running race file is missing, so putting it aside fails: the step is skipped in
// silence and the start-up goes on.
TEST_F(StartUpCore, RunsItsStepsInOrder) {
  struct Case {
    int16_t demoMode;
    QStringList steps;
  };
  const Case cases[] = {
      {0,
       {"lanes 6, height 5490 | clock 777 | before | port closed | loop on",
        "placement | clock 777 | before | port closed | loop on",
        "race screen, demo hidden | clock 0 | T-Lap | port 3 | loop off"}},
      {1,
       {"lanes 6, height 5490 | clock 777 | before | port closed | loop on",
        "placement | clock 777 | before | port closed | loop on",
        "race screen, demo shown | clock 0 | T-Lap | port closed | loop off"}},
  };
  for (const Case& c : cases) {
    vyntest::clearEngine();
    seams.prompts.clear();
    MemoryLink port;
    setMSComm1(&port);
    modFiles::FileMkDir();
    writeInstallation(c.demoMode, SettingsFolder);
    // The height of five lanes, where six lanes would be drawn without the file.
    vyntest::writeFile(SettingsFolder + kFormHeightFileName, formHeightFileText(5370).toLatin1());
    QFile::remove(DataFolder + "DefaultRaceFile.txt");
    g.HwTimeMs = 777;
    g.ResizeEnabled = -1;
    raceScreen.lblTlap = QStringLiteral("before");
    // A race loop left running: the start-up switches it off once the window is placed.
    race::Timer1().setEnabled(true);

    RecordingWindow window(port);
    RunStartUp(window);
    EXPECT_EQ(window.steps, c.steps) << c.demoMode;
    EXPECT_EQ(port.opens(), c.demoMode == 0 ? 1 : 0) << c.demoMode;
    EXPECT_EQ(g.ResizeEnabled, 0) << "no rescaling until the window is on screen";
    EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
    setMSComm1(&link);
  }
}

// From a data folder holding only its settings: the other folders are made and the leftover of a
// save that a kill cut off is gone before the settings are read (here: when the damaged
// installation file is reported), and no window step has come yet.
TEST_F(StartUpCore, MakesTheFoldersAndRemovesLeftoversBeforeTheSettings) {
  const QString settings = folders.dataFolder() + "settings/";
  QDir().mkpath(settings);
  for (const QString& file : QDir(folders.install() + "VynDat").entryList(QDir::Files)) {
    QFile::copy(folders.install() + "VynDat/" + file, settings + file);
  }
  vyntest::writeFile(settings + "VynInstallation.dat", "12\r\n");
  const QString left = vyntest::interruptedSave(settings + "VynOptions.dat", "cut off\r\n");
  ASSERT_FALSE(left.isEmpty());
  ASSERT_FALSE(QDir(folders.dataFolder() + "racers").exists());

  RecordingWindow window(link);
  WatchingPrompts prompts(seams.prompts);
  QStringList seen;
  prompts.onMessage = [&] {
    seen << QStringLiteral("racers %1, LapSound %2, leftover %3, window steps %4")
                .arg(QDir(folders.dataFolder() + "racers").exists())
                .arg(QDir(folders.dataFolder() + "LapSound").exists())
                .arg(QFileInfo::exists(settings + left))
                .arg(window.steps.size());
  };
  services().setPrompts(&prompts);
  RunStartUp(window);
  services().setPrompts(&seams.prompts);

  ASSERT_FALSE(seams.prompts.messages().isEmpty());
  EXPECT_TRUE(seams.prompts.messages()[0].text.endsWith("Form_Load of Form frmVynInstallation\r\n" + settings +
                                                        "VynInstallation.dat"))
      << seams.prompts.messages()[0].text.toStdString();
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_EQ(seen[0], "racers 1, LapSound 1, leftover 0, window steps 0");
  // The damaged file gives the four lanes of a new installation.
  ASSERT_FALSE(window.steps.isEmpty());
  EXPECT_TRUE(window.steps[0].startsWith("lanes 4, ")) << window.steps[0].toStdString();
}

// A heat block that a kill cut short is taken out of both running result files before the running
// race file, grown past 50000 bytes, is put aside: the archive ends with the last whole heat.
TEST_F(StartUpCore, TheRunningResultFilesLoseABlockCutShortBeforeOneIsPutAside) {
  modFiles::FileMkDir();
  const QByteArray heat =
      "Heat 2 of 3\tDec-17-2026\t9:05\r\n"
      "Racers         \tLane 1\tLane 2\tAvg\tTotal\tBest Lap\r\n"
      "Al             \t10\t9\t9.5\t19\t5.000\r\n"
      "Bo             \t8\t12\t10\t20\t4.321\r\n";
  const QByteArray laps = "\tLane 1\tLane 2\r\nLap\tAl\tBo\r\n1\t5.000\t4.321\t\r\n\r\n\r\n\r\n\r\n";
  QByteArray whole;
  while (whole.size() <= 50000) whole += heat;
  vyntest::writeFile(DataFolder + "DefaultRaceFile.txt", whole + heat.left(heat.size() - 7));
  vyntest::writeFile(DataFolder + "DefaultRaceFileWithLaps.txt", heat + laps + heat + laps.left(20));

  RecordingWindow window(link);
  RunStartUp(window);

  const QStringList archives = QDir(DataFolder).entryList({"DefaultRaceFile2*.txt"}, QDir::Files);
  ASSERT_EQ(archives.size(), 1);
  EXPECT_EQ(vyntest::readFile(DataFolder + archives[0]), whole);
  EXPECT_FALSE(QFileInfo::exists(DataFolder + "DefaultRaceFile.txt"));
  EXPECT_EQ(vyntest::readFile(DataFolder + "DefaultRaceFileWithLaps.txt"), heat + laps);
}

// Once the window is shown: relay on, off, on, off, 200 ms apart, the interface paused after the
// last wait, and only then is start-up over.
TEST_F(StartUpCore, TheLanePowerFlashesTwiceThenTheInterfacePausesAndStartUpEnds) {
  auto protocol = std::make_unique<vyntest::RecordingProtocol>();
  QStringList& calls = protocol->calls;
  Protocol = std::move(protocol);
  seams.clock.onWait([&calls](int32_t ms) { calls << QStringLiteral("wait %1, ready %2").arg(ms).arg(g.InstallationReady); });
  g.ResizeEnabled = 0;
  EndStartUp();
  EXPECT_EQ(calls, (QStringList{"relay on", "wait 200, ready 0", "relay off", "wait 200, ready 0", "relay on",
                                "wait 200, ready 0", "relay off", "wait 200, ready 0", "pause"}));
  EXPECT_EQ(seams.clock.waits(), (QVector<int32_t>{200, 200, 200, 200}));
  EXPECT_EQ(g.InstallationReady, -1);
  EXPECT_EQ(g.ResizeEnabled, -1);
}

// What reaches the interface, on an open port with normally open relay contacts: the flash's
// bytes outside demo mode, nothing in demo mode (the flash still takes its time), and neither
// bytes nor waits without a protocol object.
TEST_F(StartUpCore, TheFlashReachesTheInterfaceOutsideDemoModeOnly) {
  struct Case {
    int16_t demoMode;
    bool protocol;
    QByteArray written;
    QVector<int32_t> waits;
  };
  const Case cases[] = {
      {0, true, "R\nE\nR\nE\nP", {200, 200, 200, 200}},
      {1, true, "", {200, 200, 200, 200}},
      {0, false, "", {}},
  };
  for (const Case& c : cases) {
    vyntest::clearEngine();
    vyntest::InterfaceInMemory interface;
    appSettings().installationControls.RelayIndex = 2;  // "Normally Open Contacts"
    g.DemoMode = c.demoMode;
    if (!c.protocol) Protocol.reset();
    const qsizetype waitsBefore = seams.clock.waits().size();
    FlashLanePower();
    EXPECT_EQ(interface.link.written(), c.written) << c.demoMode << c.protocol;
    EXPECT_EQ(seams.clock.waits().mid(waitsBefore), c.waits) << c.demoMode << c.protocol;
  }
}

// The demo notice waits for both the flash and the splash, whichever ends last, comes once, and
// only in demo mode.
TEST_F(StartUpCore, TheDemoNoticeComesOnceAfterTheFlashAndTheSplash) {
  struct Case {
    int16_t demoMode;
    QString events;          // f: the flash is done, s: the splash has ended
    QVector<int> shownAfter;  // messages after each event
  };
  const Case cases[] = {
      {1, "fs", {0, 1}},
      {1, "sf", {0, 1}},
      {1, "fssf", {0, 1, 1, 1}},
      {1, "ssf", {0, 0, 1}},
      {0, "fs", {0, 0}},
  };
  for (const Case& c : cases) {
    seams.prompts.clear();
    g.DemoMode = c.demoMode;
    DemoNoticeTiming timing;
    QVector<int> shown;
    for (const QChar event : c.events) {
      if (event == 'f') timing.FlashDone();
      if (event == 's') timing.SplashEnded();
      shown << int(seams.prompts.messages().size());
    }
    EXPECT_EQ(shown, c.shownAfter) << c.events.toStdString() << " demo " << c.demoMode;
  }
  g.DemoMode = 1;
  ShowDemoNotice();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text, "To remove Demo mode go to Settings>Installation Settings>Hardware\r\n");
  EXPECT_EQ(seams.prompts.messages()[0].title, "DEMO");
  EXPECT_EQ(seams.prompts.messages()[0].icon, MsgIcon::Exclamation);
}
