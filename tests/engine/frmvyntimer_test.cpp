#include "support/programwindows.h"
#include "platform/clocktimer.h"
#include "engine/racecontrol.h"
#include "engine/ui/frmvyntimer.h"
#include "engine/ui/startupsequence.h"
#include "platform/serial/portmap.h"
#include "platform/serial/seriallink.h"
#include "track/emulator/pty.h"
#include "engine/enginesink.h"
#include "track/iprotocol.h"
#include "platform/ui/racecell.h"
#include "mainwindowfixture.h"
#include "platform/services.h"
#include "settings/defaults.h"
#include "settings/modfiles.h"
#include "support/diskfaults.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vyn;
using vyntest::button;
using vyntest::control;
using vyntest::rowCell;

TEST(MainWindow, ShowsOneRowPerLane) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  modFiles::FileMkDir();  // the shipped settings first, then the lane count under test
  for (int lanes = 1; lanes <= 8; ++lanes) {
    vyntest::writeInstallationLanes(lanes);
    vyntest::ProgramWindows program;
    frmVynTimer& window = program.main;
    ASSERT_TRUE(window.Form_Load());
    window.show();
    EXPECT_EQ(window.numLanes(), lanes);
    for (int row = 1; row <= 8; ++row) {
      EXPECT_EQ(rowCell(window, "lblName", row)->isVisible(), row <= lanes) << lanes << " lanes, row " << row;
      EXPECT_EQ(rowCell(window, "lblLapTime", row)->isVisible(), row <= lanes);
    }
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}

// Whatever an earlier load left (8 lanes in black), a damaged installation file gives the four
// coloured lanes of a new installation, and the message names the file to repair.
TEST(MainWindow, DamagedInstallationFileGivesFourLanes) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  for (const QByteArray& content : {QByteArray("\"x\"\r\n"), QByteArray("12\r\n"), QByteArray("")}) {
    InstallationFile before = defaultInstallation();
    before.LanesIndex = 7;
    before.ColorByLane.fill(0);
    const QString file = folders.dataFolder() + "settings/VynInstallation.dat";
    vyntest::writeFile(file, installationFileText(before).toLatin1());
    {
      vyntest::ProgramWindows program;
      frmVynTimer& earlier = program.main;
      earlier.Form_Load();
      ASSERT_EQ(earlier.numLanes(), 8);
    }
    seams.prompts.clear();
    vyntest::writeFile(file, content);
    vyntest::ProgramWindows program;
    frmVynTimer& window = program.main;
    window.Form_Load();
    window.show();
    EXPECT_EQ(window.numLanes(), 4) << content.constData();
    ASSERT_FALSE(seams.prompts.messages().isEmpty());
    EXPECT_TRUE(seams.prompts.messages()[0].text.startsWith("Error ")) << content.constData();
    EXPECT_TRUE(seams.prompts.messages()[0].text.endsWith("Form_Load of Form frmVynInstallation\r\n" + file))
        << seams.prompts.messages()[0].text.toStdString();
    for (int lane = 1; lane <= 4; ++lane) {
      EXPECT_NE(qobject_cast<RaceCell*>(rowCell(window, "lblName", lane))->backColor(), QColor(Qt::black)) << lane;
    }
    // Demo mode, as a new installation has it: Start runs the race loop.
    button(window, "cmdStart")->click();
    EXPECT_TRUE(race::Timer1().isEnabled()) << content.constData();
    race::Timer1().setEnabled(false);
  }
}

TEST(MainWindow, DemoPracticeRunsFromTheStartButton) {
  vyntest::TempFolders folders;
  ScopedTestServices seams;
  seams.random = SequenceRandom({0.3, 0.6, 0.1, 0.8, 0.45, 0.2, 0.7});
  vyntest::clearEngine();
  vyntest::writeFile(folders.dataFolder() + "settings/VynInstallation.dat", "1,\"COM1\"\r\n");
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  ASSERT_TRUE(window.Form_Load());
  g.DemoMode = 1;
  appSettings().installationControls.TrackBackColor = g.RowColorByLane = {0, 0x0000FF, 0x00FF00, 0, 0, 0, 0, 0, 0};
  g.MinLapTimeSec = 2.0f;
  window.show();
  EXPECT_EQ(rowCell(window, "lblName", 1)->text(), " Racer 1");
  EXPECT_FALSE(race::Timer1().isEnabled());

  button(window, "cmdStart")->click();
  EXPECT_TRUE(race::Timer1().isEnabled());
  EXPECT_EQ(race::Timer1().interval(), 30);
  EXPECT_EQ(button(window, "cmdStart")->text(), "Pause");
  ASSERT_FALSE(seams.sounds.plays.isEmpty());
  EXPECT_TRUE(seams.sounds.plays.last().file.endsWith("Vynsound/Go.wav"));

  // One minute of ticks, each 30 ms apart on the program's clock.
  for (int tick = 0; tick < 2000; ++tick) {
    seams.clock.advance(30);
    race::Timer1().fire();
  }
  EXPECT_EQ(g.HwTimeMs, 60000);
  for (int lane = 1; lane <= 2; ++lane) {
    const int laps = g.LapCountByLane[size_t(lane)];
    EXPECT_GT(laps, 5) << lane;
    EXPECT_EQ(rowCell(window, "lblLapNum", lane)->text(), QString::number(laps)) << lane;
    EXPECT_FALSE(rowCell(window, "lblLapTime", lane)->text().isEmpty()) << lane;
    EXPECT_FALSE(rowCell(window, "lblBest", lane)->text().isEmpty()) << lane;
  }
  EXPECT_EQ(qobject_cast<RaceCell*>(rowCell(window, "lblLapTime", 1))->backColor(), QColor(255, 0, 0));
  EXPECT_EQ(control(window, "lblClock")->text(), "00:59");

  // Pause stops the loop; Continue starts it again; abort brings back "Start".
  button(window, "cmdStart")->click();
  EXPECT_FALSE(race::Timer1().isEnabled());
  EXPECT_EQ(button(window, "cmdStart")->text(), "Continue");
  EXPECT_TRUE(button(window, "cmdAbort")->isEnabled());
  button(window, "cmdStart")->click();
  EXPECT_TRUE(race::Timer1().isEnabled());
  button(window, "cmdStart")->click();
  seams.prompts.answerMessage(MsgResult::Yes);
  button(window, "cmdAbort")->click();
  EXPECT_EQ(seams.prompts.messages().last().title, "Abort");
  EXPECT_EQ(button(window, "cmdStart")->text(), "Start");
  EXPECT_TRUE(rowCell(window, "lblLapNum", 1)->text().isEmpty());
  EXPECT_EQ(control(window, "lblClock")->text(), "00:00");  // the reset redraws the clock
  vyntest::clearEngine();
}

namespace {

// Start-up with installation settings of the test's own: a real port (3) or demo mode, relays
// fitted. The window is made by each test, after what it needs in place.
class StartUp : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    modFiles::FileMkDir();
  }
  void TearDown() override { vyntest::clearEngine(); }
  void writeInstallation(int16_t demoMode) {
    InstallationFile installation = defaultInstallation();
    installation.DemoMode = demoMode;
    installation.CommPort = 3;
    installation.RelayIndex = 2;  // "Normally Open Contacts"
    vyntest::writeFile(folders.dataFolder() + "settings/VynInstallation.dat",
                       installationFileText(installation).toLatin1());
  }
  vyntest::TempFolders folders;
  ScopedTestServices seams;
};

}  // namespace

TEST_F(StartUp, LoadOpensThePortFlashesTheRelaysAndPausesTheInterface) {
  writeInstallation(0);
  emulator::Pty interface;
  ASSERT_TRUE(interface.ok());
  const QString link = folders.documents() + "interface";
  ASSERT_TRUE(QFile::link(interface.devicePath(), link));
  vyntest::writeFile(SettingsFolder + serialports::kPortMapFile, "3,\"" + link.toLocal8Bit() + "\"\r\n");
  track::InstallProtocol();

  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  ASSERT_TRUE(window.Form_Load());
  EXPECT_TRUE(MSComm1().PortOpen());
  EXPECT_TRUE(seams.clock.waits().isEmpty()) << "no flash before the window is shown";
  window.Form_Show();
  EXPECT_TRUE(window.isVisible());
  QByteArray received;
  while (!received.endsWith('P') && interface.waitForData(10000)) received += interface.read();
  EXPECT_EQ(received, QByteArray("R\nE\nR\nE\nP"));
  EXPECT_EQ(seams.clock.waits(), (QVector<int32_t>{200, 200, 200, 200}));
  ShowDemoNotice();
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
  MSComm1().setPortOpen(false);
  Protocol.reset();
}

// A save that a kill cut off left its temporary file in the settings folder: start-up clears it
// away before anything is saved, and the settings file it would have replaced is read as it was.
TEST_F(StartUp, LeftoversOfAnInterruptedSaveAreGoneAfterStartUp) {
  writeInstallation(1);
  const QString options = SettingsFolder + "VynOptions.dat";
  const QByteArray stored = vyntest::readFile(options);
  const QString left = vyntest::interruptedSave(options, "cut off\r\n");
  ASSERT_FALSE(left.isEmpty());
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  ASSERT_TRUE(window.Form_Load());
  EXPECT_FALSE(QFileInfo::exists(SettingsFolder + left));
  EXPECT_EQ(vyntest::readFile(options), stored);
}

TEST_F(StartUp, DemoModeOpensNoPortAndGivesItsNoticeAfterTheWindow) {
  writeInstallation(1);
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  ASSERT_TRUE(window.Form_Load());
  EXPECT_FALSE(MSComm1().PortOpen());
  EXPECT_TRUE(control(window, "lblDemo")->isVisibleTo(&window));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  ShowDemoNotice();
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].text,
            QStringLiteral("To remove Demo mode go to Settings>Installation Settings>Hardware\r\n"));
  EXPECT_EQ(seams.prompts.messages()[0].title, QStringLiteral("DEMO"));
  EXPECT_EQ(seams.prompts.messages()[0].icon, MsgIcon::Exclamation);
}

// The window does not wait for the splash; the demo notice waits for both the lane power flash
// and the splash, whichever ends last, and comes once.
TEST_F(StartUp, TheDemoNoticeComesAfterTheFlashAndTheSplash) {
  writeInstallation(1);
  track::InstallProtocol();
  for (const bool splashFirst : {false, true}) {
    seams.prompts.clear();
    vyntest::ProgramWindows program;
    frmVynTimer& window = program.main;
    vyn::StartUpSequence startUp(window);
    if (splashFirst) startUp.SplashEnded();  // a key on the splash while the window loads
    ASSERT_TRUE(startUp.LoadAndShow());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(seams.prompts.messages().isEmpty());
    startUp.AfterShow();
    if (!splashFirst) {
      EXPECT_TRUE(seams.prompts.messages().isEmpty()) << "the splash is still up";
      startUp.SplashEnded();
    }
    ASSERT_EQ(seams.prompts.messages().size(), 1) << splashFirst;
    EXPECT_EQ(seams.prompts.messages()[0].title, QStringLiteral("DEMO"));
    startUp.SplashEnded();
    EXPECT_EQ(seams.prompts.messages().size(), 1);
  }
  Protocol.reset();
}

TEST_F(StartUp, TrackCallPausesAfterThePenaltyDelayOnce) {
  writeInstallation(1);
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  ASSERT_TRUE(window.Form_Load());
  button(window, "cmdStart")->click();
  ASSERT_EQ(button(window, "cmdStart")->text(), "Pause");

  // The interface's track-call letter while racing asks for the delayed pause.
  struct Case {
    float delay;
    int interval;
  };
  ClockTimer& delay = race::tmrPenaltyDelay();
  for (const Case& c : {Case{0.0f, 1}, Case{1.5f, 1500}, Case{2.0005f, 2000}}) {
    track::EngineSink().PauseButton(c.delay);
    EXPECT_TRUE(delay.isEnabled()) << c.delay;
    EXPECT_EQ(delay.interval(), c.interval) << c.delay;
  }
  seams.clock.advance(1999);
  delay.poll();
  EXPECT_EQ(button(window, "cmdStart")->text(), "Pause");  // nothing before the delay is over
  seams.clock.advance(1);
  delay.poll();
  EXPECT_EQ(button(window, "cmdStart")->text(), "Continue");
  EXPECT_FALSE(delay.isEnabled());
  EXPECT_NE(g.TrackCallActive, 0);

  // A pause by hand during the delay: one pause, the delayed one is dropped.
  button(window, "cmdStart")->click();
  ASSERT_EQ(button(window, "cmdStart")->text(), "Pause");
  track::EngineSink().PauseButton(3.0f);
  button(window, "cmdStart")->click();
  EXPECT_EQ(button(window, "cmdStart")->text(), "Continue");
  EXPECT_FALSE(delay.isEnabled());
}

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

}  // namespace

// Start asks a silent interface for its version and waits its 3 s for the answer: the busy pointer
// shows all the while and the window is drawn meanwhile (here: asked to draw itself again at the
// first wait, as when it is uncovered), but no timer runs, so the race cannot go on inside the wait.
TEST_F(StartUp, StartWaitingForASilentInterfaceShowsTheBusyPointerOverAWindowThatIsDrawn) {
  writeInstallation(0);
  MemoryLink link;
  setMSComm1(&link);
  track::InstallProtocol();
  vyntest::ProgramWindows program;
  frmVynTimer& window = program.main;
  ASSERT_TRUE(window.Form_Load());
  ASSERT_TRUE(link.PortOpen());
  window.show();
  QCoreApplication::processEvents();
  PaintCounter counter;
  window.installEventFilter(&counter);
  bool timerFired = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&timerFired] { timerFired = true; });
  timer.start(0);

  int waits = 0;
  int paintsAtFirstWait = 0;
  bool busyThroughout = true;
  link.onWait([&](int ms) {
    const QCursor* pointer = QApplication::overrideCursor();
    busyThroughout = busyThroughout && pointer != nullptr && pointer->shape() == Qt::WaitCursor;
    if (waits++ == 0) {
      paintsAtFirstWait = counter.paints;
      window.update();
    }
    seams.clock.advance(ms);
  });
  link.clearWrites();
  button(window, "cmdStart")->click();

  EXPECT_TRUE(link.written().endsWith("V\n"));
  EXPECT_GT(waits, 1);
  EXPECT_TRUE(busyThroughout);
  EXPECT_GT(counter.paints, paintsAtFirstWait) << "the window was not drawn while Start waited";
  EXPECT_FALSE(timerFired) << "a timer ran while Start waited";
  QCoreApplication::processEvents();
  EXPECT_TRUE(timerFired);
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{"Quorvel Interface Not Found"});
  EXPECT_EQ(button(window, "cmdStart")->text(), "Start");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  window.removeEventFilter(&counter);
  link.setPortOpen(false);
  setMSComm1(nullptr);
  Protocol.reset();
}
