// The program's own serial port and line protocol against the interface emulator on a
// pseudo-terminal: the emulator program for a whole race, and an interface that goes away in the
// middle of one. Waits are bounded loops on data, never fixed sleeps.
#include "emulatorsupport.h"
#include "recordingsink.h"

#include "engine/enginefixture.h"

#include "engine/lapcount.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/serial/portmap.h"
#include "platform/serial/serialport.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/modfiles.h"
#include "track/clsprotocol3.h"
#include "engine/enginesink.h"
#include "track/emulator/pty.h"
#include "track/emulator/trackemulator.h"
#include "track/installationtexts.h"
#include "track/opencomport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include "platform/clock.h"
#include <functional>
#include <random>
#include <gtest/gtest.h>

using namespace vyn;
using vyn::emulator::Pty;
using vyn::emulator::TrackEmulator;
using vyntest::EmulatorProcess;
using vyntest::kStepLimitMs;
using vyntest::RecordingSink;
using Crossing = RecordingSink::Crossing;

namespace {

constexpr int kPort = 3;
// Maps port kPort to a device path through the map file of a settings folder of the test's own.
class PortMapFolder : public vyntest::PortMapFolder {
public:
  void map(const QString& path) { mapPorts({{kPort, path}}); }
  void mapLink(const QString& device) {
    const QString link = linkTo(device);
    ASSERT_FALSE(link.isEmpty());
    map(link);
  }
};

// The race engine's link with a start button of the test's own: a press and a pause go to the
// test (none set: nothing happens), crossings to the lap counter.
class EngineWithStartButton final : public TrackSink {
public:
  int32_t RaceClock() override { return engine.RaceClock(); }
  void SetRaceClock(int32_t t) override { engine.SetRaceClock(t); }
  void CountLap(int16_t lane, int32_t t) override { engine.CountLap(lane, t); }
  void CountDoubtfulLap(int16_t lane, int32_t t) override { engine.CountDoubtfulLap(lane, t); }
  StartButton StartState() override { return engine.StartState(); }
  void cmdStart_Click() override {
    if (press) press();
  }
  void PauseButton(float delay) override {
    if (pause) pause(delay);
  }
  void RestartLapTiming() override { engine.RestartLapTiming(); }
  std::function<void()> press;
  std::function<void(float)> pause;

private:
  track::EngineSink engine;
};

class TrackFixture : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    g.NumLanes = 4;
    appSettings().installationControls.DebounceIndex = 1;  // debounce 2
    appSettings().installation.TrackNumber = QStringLiteral("03");
    vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, QStringLiteral("Reed Switches/Dead Strip"));
    setMSComm1(&port);
    protocol.setSink(&sink);
    protocol.InitSensorBits();
  }
  void TearDown() override {
    port.setPortOpen(false);
    setMSComm1(nullptr);
    vyntest::clearEngine();
  }

  // Polls the protocol as the race loop does until the condition holds (bounded).
  bool pollUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > kStepLimitMs) return false;
      port.WaitForInput(20);
      QCoreApplication::processEvents();
      protocol.GetData();
    }
    return true;
  }

  ScopedTestServices seams;
  PortMapFolder folder;
  SerialPort port;
  clsProtocol3 protocol;
  RecordingSink sink;
};

TEST_F(TrackFixture, ARaceAgainstTheEmulatorProgram) {
  // A race engine at rest: four lanes, races begin with lap 0, minimum lap time 2 s.
  vyntest::TempFolders folders;
  modFiles::FileMkDir();
  g.FirstLapMinus1 = -1;
  race::Reset();  // the caption update inside re-reads the minimum lap time from the options
  race::StartReset();
  g.MinLapTimeSec = 2.0f;
  EngineWithStartButton engine;
  protocol.setSink(&engine);
  QStringList presses;
  engine.press = [&] {
    presses << startButtonCaption(raceScreen.cmdStartState);
    protocol.Start();
    raceScreen.cmdStartState = StartButton::Pause;
  };
  engine.pause = [&](float delay) {
    presses << QStringLiteral("pause after %1").arg(delay);
    protocol.Pause();
    raceScreen.cmdStartState = StartButton::Continue;
  };

  EmulatorProcess emu(folder.linkPath());
  QByteArray device;
  ASSERT_TRUE(emu.waitForLine([&](const QByteArray& l) {
    if (!l.startsWith("interface ")) return false;
    device = l.mid(10);
    return true;
  }));
  folder.map(QString::fromLocal8Bit(device));
  ASSERT_TRUE(modVynTimer::OpenComPort(kPort));
  ASSERT_TRUE(port.PortOpen());

  // Start-up: the relay flash, then the interface is paused.
  for (bool on : {true, false, true, false}) {
    protocol.SendRelayON(on);
    Delay(200);
  }
  protocol.Pause();
  ASSERT_TRUE(emu.waitForLine("recv \"P\""));
  EXPECT_EQ(emu.received(), QByteArray("R\nE\nR\nE\nP"));
  EXPECT_EQ(seams.clock.waits(), (QVector<int32_t>{200, 200, 200, 200}));

  // A start: the version, the configuration byte for byte, timing on, track power on.
  EXPECT_EQ(protocol.GetVersion(true), QStringLiteral("V3.1"));
  EXPECT_EQ(g.InterfaceVersion, QStringLiteral("V3.1"));
  protocol.InitHardware();
  protocol.Start();
  protocol.SendRelayON(true);
  raceScreen.cmdStartState = StartButton::Pause;
  ASSERT_TRUE(emu.waitForLine("recv \"R\\n\""));
  EXPECT_EQ(emu.received(), QByteArray("R\nE\nR\nE\nPV\nA4\nC0\nD2\nI1\ni03\nW0\nB0\nSR\n"));

  // Crossings become counted laps with the times between them; one too short is not counted. The
  // program's clock runs as the interface's does.
  struct Step {
    int ms;
    int lane;
    int32_t clock;
  };
  for (const Step& step : {Step{1000, 1, 1000}, Step{500, 2, 1500}, Step{3700, 1, 5200}, Step{300, 2, 5500},
                           Step{1200, 2, 6700}}) {
    emu.type("tick " + QByteArray::number(step.ms));
    emu.type("lap " + QByteArray::number(step.lane));
    seams.clock.advance(step.ms);
    ASSERT_TRUE(pollUntil([&] { return g.LastTriggerMsByLane[size_t(step.lane)] == step.clock; })) << step.clock;
  }
  EXPECT_EQ(g.HwTimeMs, 6700);
  EXPECT_EQ(g.LapCountByLane[1], 1);
  EXPECT_EQ(g.LapCountByLane[2], 1);
  EXPECT_EQ(g.LapTimes[1][1], 4.2f);
  EXPECT_EQ(g.LapTimes[2][1], 4.0f);
  EXPECT_EQ(g.BestLapMsByLane[1], 4200);
  EXPECT_EQ(g.BestLapMsByLane[2], 4000);
  EXPECT_EQ(g.ShownLapTimeMsByLane[2], 1200);
  EXPECT_EQ(g.ShortLapFlagByLane[2], 1);

  // A track call pauses the race: the interface is told "P".
  emu.type("call");
  ASSERT_TRUE(pollUntil([&] { return !presses.isEmpty(); }));
  ASSERT_TRUE(emu.waitForLine("recv \"P\""));
  EXPECT_EQ(presses, QStringList{"pause after 0"});

  // While paused nothing is reported; the next call continues, and reports come again.
  emu.type("tick 9999");
  emu.type("lap 1");
  ASSERT_TRUE(emu.waitForLine([](const QByteArray& l) { return l.startsWith("lap 1 not reported"); }));
  emu.type("call");
  ASSERT_TRUE(pollUntil([&] { return presses.size() == 2; }));
  EXPECT_EQ(presses.back(), QStringLiteral("Continue"));
  ASSERT_TRUE(emu.waitForLine("recv \"S\""));
  emu.type("tick 2000");
  emu.type("lap 1");
  seams.clock.advance(2000);
  ASSERT_TRUE(pollUntil([&] { return g.LapCountByLane[1] == 2; }));
  EXPECT_EQ(g.HwTimeMs, 8700);
  EXPECT_EQ(g.LapTimes[1][2], 3.5f);
  EXPECT_EQ(g.LapCountByLane[2], 1);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

// The interface's clock and the program's both follow real time here: its increments stay within
// the time that passed.
TEST_F(TrackFixture, TheEmulatorFromAScriptWithItsClockInRealTime) {
  SystemClock realTime;
  services().setClock(&realTime);
  clsProtocol3 line;
  line.setSink(&sink);
  const QString script = folder.linkPath() + QStringLiteral(".script");
  vyntest::writeFile(script, "# a short try\nversion V4.2\nwait 10\nlap 1\n");
  EmulatorProcess emu(folder.linkPath(), {QStringLiteral("--script"), script});
  ASSERT_TRUE(emu.waitForLine([](const QByteArray& l) { return l.startsWith("lap 1 not reported"); }));
  folder.map(folder.linkPath());
  ASSERT_TRUE(modVynTimer::OpenComPort(kPort));
  EXPECT_EQ(line.GetVersion(true), QStringLiteral("V4.2"));
  const auto readUntil = [&](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() <= kStepLimitMs) {
      port.WaitForInput(20);
      line.GetData();
    }
    return done();
  };
  // Started, its clock runs: increments arrive without any crossing.
  line.Start();
  ASSERT_TRUE(readUntil([&] { return g.HwTimeMs >= 200; }));
  emu.type("3");
  ASSERT_TRUE(readUntil([&] { return sink.crossings.size() == 1; }));
  EXPECT_EQ(sink.crossings[0].lane, 3);
  EXPECT_GE(sink.crossings[0].t, 200);
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  services().setClock(&seams.clock);
}

// The interface in this process, on a port number of the test's own.
class PtyInterface : public vyntest::PtyInterface {
public:
  explicit PtyInterface(PortMapFolder& folder) { folder.mapLink(pty->devicePath()); }
};

TEST_F(TrackFixture, AnInterfaceThatGoesAwayCostsNoLaps) {
  PtyInterface track(folder);
  ASSERT_TRUE(track.pty->ok());
  ASSERT_TRUE(modVynTimer::OpenComPort(kPort));
  protocol.Start();
  track.receive();
  ASSERT_TRUE(track.emu.started());
  track.emu.advance(1000);
  track.emu.cross(1);
  track.emu.advance(4000);
  track.emu.cross(1);
  seams.clock.advance(5000);
  track.send();
  ASSERT_TRUE(pollUntil([&] { return sink.crossings.size() == 2; }));

  // The converter is pulled out in the middle of the race.
  track.pty->close();
  ASSERT_TRUE(pollUntil([&] { return !seams.prompts.messages().isEmpty(); }));
  for (int tick = 0; tick < 50; ++tick) {
    QCoreApplication::processEvents();
    protocol.GetData();
  }
  EXPECT_EQ(seams.prompts.messageTexts(),
            QStringList{QStringLiteral("Error 57 (Device I/O error) in procedure Iprotocol_GetData of Class Module "
                                       "clsProtocol3")});
  EXPECT_FALSE(port.PortOpen());
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{1, 1000}, {1, 5000}}));
  protocol.SendRelayON(false);
  protocol.Pause();
  EXPECT_EQ(protocol.GetVersion(true), QString());
  EXPECT_EQ(seams.prompts.messages().size(), 1);

  // Plugged in again (a new device path for the same port number): the race goes on, its clock
  // set from the program's at the interface's first report.
  PtyInterface again(folder);
  ASSERT_TRUE(modVynTimer::OpenComPort(kPort));
  protocol.Start();
  again.receive();
  again.emu.advance(4500);
  again.emu.cross(1);
  seams.clock.advance(4500);
  again.send();
  ASSERT_TRUE(pollUntil([&] { return sink.crossings.size() == 3; }));
  EXPECT_EQ(sink.crossings.back(), (Crossing{1, 9500}));
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}

TEST_F(TrackFixture, AnInterfaceThatGoesAwayWhileAskedForItsVersion) {
  PtyInterface track(folder);
  ASSERT_TRUE(modVynTimer::OpenComPort(kPort));
  track.pty->close();
  // The wait ends with the port, not after the time-out on a clock that does not move here.
  EXPECT_EQ(protocol.GetVersion(false), QString());
  EXPECT_FALSE(port.PortOpen());
  protocol.GetData();
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}

TEST_F(TrackFixture, AnInterfaceThatGoesAwayBetweenRacesIsNoticedWithoutReads) {
  PtyInterface track(folder);
  ASSERT_TRUE(modVynTimer::OpenComPort(kPort));
  track.pty->close();
  // Nobody reads the port (no race runs); the event loop alone finds the device gone and closes it.
  QElapsedTimer t;
  t.start();
  while (port.PortOpen() && t.elapsed() < kStepLimitMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_FALSE(port.PortOpen());
  // The next read tells the operator once.
  protocol.GetData();
  protocol.GetData();
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}

TEST_F(TrackFixture, AClockValueThatCannotBeKeptOverTheWire) {
  PtyInterface track(folder);
  ASSERT_TRUE(modVynTimer::OpenComPort(kPort));
  g.HwTimeMs = 2147483000;
  // Increments past the 32-bit clock on every tick, then a good one.
  track.pty->write("A");
  ASSERT_TRUE(pollUntil([&] { return sink.crossings.size() == 1; }));
  EXPECT_EQ(sink.crossings[0], (Crossing{1, 2147483000}));
  for (int tick = 0; tick < 10; ++tick) track.pty->write("1000\r");
  track.pty->write("600\rB");
  seams.clock.advance(10600);
  ASSERT_TRUE(pollUntil([&] { return sink.crossings.size() == 2; }));
  EXPECT_EQ(sink.crossings[1], (Crossing{2, 2147483600}));
  // Too many digits for any clock: noise, left out with what comes with it.
  track.pty->write("123456789012345678901234567890\rA");
  ASSERT_TRUE(pollUntil([&] { return seams.prompts.messages().size() == 2; }));
  EXPECT_EQ(sink.crossings.size(), 2);
  EXPECT_EQ(seams.prompts.messageTexts(),
            (QStringList{
                QStringLiteral("Error 6 (Overflow) in procedure Iprotocol_GetData of Class Module clsProtocol3"),
                track::NoiseNotice()}));
}

// A megabyte of random bytes on the line in the middle of a race, as a loose connector or a bad
// converter sends, read through the program's port into the lap counter: nothing of it is counted
// (no crossing, no track call), the operator is told once, the race clock stays on the
// interface's time, the laps after it count without a time until the clock can be trusted again,
// and then come out as the interface timed them.
TEST_F(TrackFixture, NoiseOnTheLineCountsNothingAndTheLapsAfterItComeOutAsSent) {
  EngineWithStartButton engine;
  protocol.setSink(&engine);
  g.MinLapTimeSec = 2.0f;
  race::StartReset();
  raceScreen.cmdStartState = StartButton::Pause;
  int trackCalls = 0;
  engine.pause = [&trackCalls](float) { ++trackCalls; };
  PtyInterface track(folder);
  ASSERT_TRUE(modVynTimer::OpenComPort(kPort));
  protocol.Start();
  track.receive();
  ASSERT_TRUE(track.emu.started());
  // The interface times the race as the program's clock runs.
  const auto run = [&](int ms) {
    seams.clock.advance(ms);
    track.emu.advance(ms);
  };
  // A crossing, read by the race loop once its report is at the port.
  const auto lap = [&](int ms, int lane) {
    run(ms);
    track.emu.cross(lane);
    const QByteArray report = track.emu.takeOutput();
    ASSERT_TRUE(track.pty->write(report));
    ASSERT_TRUE(vyntest::waitUntilAtDevice(*track.pty, report.size()));
    protocol.GetData();
  };
  lap(1000, 1);
  lap(4000, 1);
  ASSERT_TRUE(pollUntil([&] { return g.LapCountByLane[1] == 2; }));
  ASSERT_EQ(g.LapTimes[1][2], 4.0f);

  // 1.5 s into the next lap the noise comes, a chunk at a time (each ends in a byte of its own, so
  // the test knows when it was read).
  run(1500);
  std::mt19937 random(7);
  for (int chunk = 0; chunk < 512; ++chunk) {
    const char end = chunk % 2 == 0 ? '\x7f' : '\x80';
    QByteArray noise(2047, '\0');
    for (char& c : noise) {
      c = char(random() & 0xff);
      if (c == '\x7f' || c == '\x80') c = '?';
    }
    ASSERT_TRUE(track.pty->write(noise + end));
    ASSERT_TRUE(pollUntil([&] { return protocol.LastChar() == end; })) << chunk;
  }
  EXPECT_EQ(g.HwTimeMs, 5000);
  EXPECT_EQ(trackCalls, 0);
  for (int lane = 1; lane <= 4; ++lane) EXPECT_EQ(g.LapCountByLane[size_t(lane)], lane == 1 ? 2 : 0) << lane;
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{track::NoiseNotice()});
  protocol.GetData();  // a poll with nothing more

  // The cars go on: lane 1 ends the lap it was on, lane 2 crosses for the first time. Until 5 s
  // after the noise (11500 ms) a crossing counts its lap without a time; the first report after
  // that sets the race clock, and each lane's next crossing counts without a time too. The clock
  // is set as the last report before the noise put the two clocks (on time, at 5000 ms), less 0.2
  // per thousand of the 8.1 s since for clocks that run apart: 1 ms behind the interface's.
  lap(2500, 1);  // 9000
  lap(1000, 2);  // 10000
  lap(3100, 1);  // 13100: sets the clock, to 13099
  lap(3900, 1);  // 17000
  lap(200, 2);   // 17200
  lap(4300, 1);  // 21500
  lap(4300, 2);  // 25800
  EXPECT_EQ(g.HwTimeMs, 25799);
  EXPECT_EQ(g.LapCountByLane[1], 6);
  EXPECT_EQ(g.LapTimes[1][3], kNoLapTime);  // the lap over the noise
  EXPECT_EQ(g.LapTimes[1][4], kNoLapTime);  // the lap over the setting of the clock
  EXPECT_EQ(g.LapTimes[1][5], 3.9f);
  EXPECT_EQ(g.LapTimes[1][6], 4.5f);
  EXPECT_EQ(g.BestLapMsByLane[1], 3900);
  EXPECT_EQ(g.LapCountByLane[2], 3);
  EXPECT_EQ(g.LapTimes[2][1], kNoLapTime);
  EXPECT_EQ(g.LapTimes[2][2], kNoLapTime);
  EXPECT_EQ(g.LapTimes[2][3], 8.6f);
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}

TEST_F(TrackFixture, OpeningAPortWithoutADeviceAsksForAnotherPort) {
  folder.map(QStringLiteral("/dev/no-such-interface"));
  seams.prompts.answerMessage(MsgResult::No);
  EXPECT_FALSE(modVynTimer::OpenComPort(kPort));
  EXPECT_FALSE(port.PortOpen());
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].title, QStringLiteral("Com Port"));
}

}  // namespace
