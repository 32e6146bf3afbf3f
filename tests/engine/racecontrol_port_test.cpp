// The start button against the interface emulator program on a pseudo-terminal: a start without an
// interface, a converter unplugged in the middle of a race, a continue while it is away and after
// it is back. Nothing counted before is lost, and "Pause" never shows over a race that counts
// nothing. Waits are bounded loops on data, never fixed sleeps.
#include "engine/racecontrol.h"

#include "platform/racetimer.h"
#include "enginefixture.h"
#include "platform/serial/portmap.h"
#include "settings/appsettings.h"
#include "track/emulatorsupport.h"
#include "engine/enginesink.h"
#include "track/installationtexts.h"
#include "track/opencomport.h"
#include "track/recordingsink.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace vyn;
using vyntest::EmulatorProcess;
using vyntest::kStepLimitMs;

namespace {

constexpr int16_t kPort = 3;

class PortAgain : public vyntest::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    link = dir.path() + QStringLiteral("/interface");
    vyntest::writeFile(SettingsFolder + QLatin1String(serialports::kPortMapFile),
                       QByteArray::number(kPort) + ",\"" + link.toLocal8Bit() + "\"\r\n");
    vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, QStringLiteral("Reed Switches/Dead Strip"));
    g.DemoMode = 0;
    g.CommPort = kPort;
    appSettings().installationControls.DebounceIndex = 1;  // debounce 2
    appSettings().installation.TrackNumber = QStringLiteral("03");
    g.RaceFormat.RaceType = RaceTypes::LapRace;
    g.RaceFormat.RaceEndBy = QString::fromLatin1(kRaceEndByLaps);
    g.RaceFormat.NumLaps = 10;
    track::InstallProtocol();
  }
  void TearDown() override {
    MSComm1().setPortOpen(false);
    Protocol.reset();
    EngineTest::TearDown();
  }

  // The emulator program comes up on the link of the port.
  std::unique_ptr<EmulatorProcess> plugIn() {
    auto emu = std::make_unique<EmulatorProcess>(link);
    EXPECT_TRUE(emu->waitForLine([](const QByteArray& l) { return l.startsWith("interface "); }));
    return emu;
  }

  // A lap of the interface: its clock moves on, the program's with it, a car crosses; the race
  // loop reads until the crossing is in (the lane's last crossing seen at clock T).
  void lap(EmulatorProcess& emu, int ms, int lane, int32_t T) {
    seams.clock.advance(ms);
    emu.type("tick " + QByteArray::number(ms));
    emu.type("lap " + QByteArray::number(lane));
    ASSERT_TRUE(readUntil([&] { return g.LastTriggerMsByLane[size_t(lane)] == T; })) << "lane " << lane << " at " << T;
  }

  // The race loop's reads until the condition holds (bounded).
  bool readUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > kStepLimitMs) return false;
      MSComm1().WaitForInput(20);
      QCoreApplication::processEvents();
      Protocol->GetData();
    }
    return true;
  }

  // The "Com Port" dialog of a failed open, answered No.
  bool comPortErrorShown() const {
    return !seams.prompts.messages().isEmpty() && seams.prompts.messages().last().title == QLatin1String("Com Port");
  }

  QTemporaryDir dir;
  QString link;
  // Race control's race loop timer.
  RaceTimer& timer = race::Timer1();
};

}  // namespace

TEST_F(PortAgain, StartAndContinueOpenAClosedPortAgainOrStayWhereTheyWere) {
  // No interface at all: Start tries the port, says why it failed, and nothing starts.
  seams.prompts.answerMessage(MsgResult::No);
  race::cmdStart_Click();
  ASSERT_TRUE(comPortErrorShown());
  EXPECT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Start");
  EXPECT_FALSE(timer.isEnabled());
  EXPECT_EQ(g.SummaryNotSaved, 0);
  EXPECT_TRUE(mainMenus.mnuFile);

  // Plugged in: Start opens the port, configures the interface, asks its version and goes green.
  auto emu = plugIn();
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_TRUE(timer.isEnabled());
  EXPECT_EQ(g.InterfaceVersion, "V3.1");
  ASSERT_TRUE(emu->waitForLine("recv \"R\\n\""));
  EXPECT_EQ(emu->received(), QByteArray("A4\nC0\nD2\nI1\ni03\nW0\nB0\nV\nSR\n"));
  lap(*emu, 1000, 1, 1000);
  lap(*emu, 4000, 1, 5000);
  EXPECT_EQ(g.LapCountByLane[1], 1);
  EXPECT_EQ(g.HwTimeMs, 5000);

  // The converter is pulled out: the next read tells the operator once and the port closes.
  emu.reset();
  ASSERT_TRUE(readUntil([] { return !MSComm1().PortOpen(); }));
  EXPECT_EQ(seams.prompts.messages().size(), 2);
  EXPECT_EQ(seams.prompts.messages().last().text,
            "Error 57 (Device I/O error) in procedure Iprotocol_GetData of Class Module clsProtocol3");
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
  ASSERT_TRUE(raceScreen.cmdAbortEnabled);

  // Continue while it is away: the port cannot be opened, so the race stays paused.
  seams.prompts.answerMessage(MsgResult::No);
  race::cmdStart_Click();
  ASSERT_TRUE(comPortErrorShown());
  EXPECT_EQ(seams.prompts.messages().size(), 3);
  EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
  EXPECT_TRUE(raceScreen.cmdAbortEnabled);
  EXPECT_NE(g.TrackCallActive, 0);
  EXPECT_EQ(g.LapCountByLane[1], 1);

  // Back again: Continue opens the port, configures the interface once more and goes on counting.
  emu = plugIn();
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  EXPECT_FALSE(raceScreen.cmdAbortEnabled);
  ASSERT_TRUE(emu->waitForLine("recv \"R\\n\""));
  EXPECT_EQ(emu->received(), QByteArray("A4\nC0\nD2\nI1\ni03\nW0\nB0\nSR\n"));
  // The race clock goes on from the program's clock (the pause counted nothing); the lap over the
  // gap has no time, the next one is timed as ever.
  lap(*emu, 4500, 1, 9500);
  lap(*emu, 4200, 1, 13700);
  EXPECT_EQ(g.LapCountByLane[1], 3);
  EXPECT_EQ(g.LapTimes[1][2], kNoLapTime);
  EXPECT_EQ(g.LapTimes[1][3], 4.2f);
  EXPECT_EQ(seams.prompts.messages().size(), 3);
}

// The converter pulled out in the middle of a race, the race paused, the converter back and
// Continue: the interface's first report sets the race clock from the program's clock (the pause
// counted nothing), the first crossing of each lane after the port is opened again counts its lap
// without a time and makes no best lap, and the laps after it are timed as ever.
TEST_F(PortAgain, TheFirstCrossingAfterAReconnectMakesNoLapAcrossTheGap) {
  auto emu = plugIn();
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  ASSERT_TRUE(emu->waitForLine("recv \"S\""));
  lap(*emu, 1000, 1, 1000);
  lap(*emu, 4000, 1, 5000);
  lap(*emu, 1000, 2, 6000);
  ASSERT_EQ(g.LapCountByLane[2], 0);
  ASSERT_EQ(g.LapCountByLane[1], 1);
  ASSERT_EQ(g.BestLapMsByLane[1], 4000);

  // Half a second later the converter is pulled out; the operator pauses, waits, plugs it back.
  seams.clock.advance(500);
  emu->type("tick 500");
  emu.reset();
  ASSERT_TRUE(readUntil([] { return !MSComm1().PortOpen(); }));
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Continue");
  seams.clock.advance(120000);
  emu = plugIn();
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  ASSERT_TRUE(emu->waitForLine("recv \"S\""));

  // Lane 1 ends the lap it was on 2.585 s after the continue: the race clock then stands at
  // 6000 + 500 + 2585 = 9085, and the lap counts without a time, not across the gap.
  lap(*emu, 2585, 1, 9085);
  lap(*emu, 4100, 1, 13185);
  lap(*emu, 300, 2, 13485);
  EXPECT_EQ(g.HwTimeMs, 13485);
  EXPECT_EQ(g.LapCountByLane[1], 3);
  EXPECT_EQ(g.LapTimes[1][2], kNoLapTime);
  EXPECT_EQ(g.LapTimes[1][3], 4.1f);
  EXPECT_EQ(g.BestLapMsByLane[1], 4000);
  EXPECT_EQ(g.LapCountByLane[2], 1);
  EXPECT_EQ(g.LapTimes[2][1], kNoLapTime);
  EXPECT_EQ(g.BestLapMsByLane[2], kNoBestLapMs);
  EXPECT_EQ(seams.prompts.messages().size(), 1);  // the unplug, once
}

// A converter unplugged while no race runs, then taken back by opening the port again (as the
// installation settings' OK does): the old failure is not shown at the next Start.
TEST_F(PortAgain, AFailureWhileIdleIsForgottenOnceThePortIsOpenAgain) {
  auto emu = plugIn();
  ASSERT_TRUE(modVynTimer::OpenComPort(g.CommPort));
  emu.reset();
  // Nobody reads the port: the event loop alone finds the device gone and closes it.
  QElapsedTimer t;
  t.start();
  while (MSComm1().PortOpen() && t.elapsed() < kStepLimitMs) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  ASSERT_FALSE(MSComm1().PortOpen());

  emu = plugIn();
  ASSERT_TRUE(modVynTimer::OpenComPort(g.CommPort));
  race::cmdStart_Click();
  ASSERT_EQ(startButtonCaption(raceScreen.cmdStartState), "Pause");
  lap(*emu, 1000, 1, 1000);
  EXPECT_EQ(g.LapCountByLane[1], 0);
  EXPECT_TRUE(seams.prompts.messages().isEmpty()) << seams.prompts.messageTexts().join('\n').toStdString();
}
