// Noise, late bytes and reconnects on the track interface's line, end to end: the project's
// interface emulator drives four lanes of known laps through a pseudo-terminal, a seeded noise
// source puts random bytes between its bytes on the way, the way may hold bytes back for a while
// (a converter's buffer, a driver, a busy machine) and then hand them all on at once, and the
// program reads them through its own serial port, line protocol and lap counter, polled every
// 30 ms as the race loop polls. Nothing waits for time to pass: the program's clock and the
// emulator's clock move by the test's ticks. One more test runs a hold in real time.
#include "emulatorsupport.h"

#include "engine/enginefixture.h"
#include "engine/enginesink.h"
#include "platform/serial/serialport.h"
#include "support/noise.h"
#include "track/clsprotocol3.h"
#include "track/opencomport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <ostream>
#include <utility>
#include <vector>

using namespace vyn;
using vyn::emulator::Pty;
using vyn::emulator::TrackEmulator;

namespace {

constexpr int kPort = 4;
constexpr int32_t kTickMs = 30;
// One byte on the wire at 9600 baud, 8N1, in microseconds.
constexpr int64_t kByteUs = 1042;
// The most bytes handed to the port between two reads (a burst is read in many).
constexpr qsizetype kMostPerRead = 2048;

// Four lanes of known laps: 4.000 s; 4.200 and 4.400 s in turn; 5.000 s; 3.700 s.
struct Car {
  int lane;
  int32_t firstMs;
  int32_t lapMs[2];
};
constexpr Car kCars[] = {
    {1, 1000, {4000, 4000}}, {2, 1300, {4200, 4400}}, {3, 1700, {5000, 5000}}, {4, 2100, {3700, 3700}}};
constexpr int32_t kBestLapMs[] = {0, 4000, 4200, 5000, 3700};

// The race engine's link, noting every crossing that counted a lap; a track call is noted and does
// nothing (the interface in this test never sends one).
class NotingEngine final : public TrackSink {
public:
  struct Counted {
    int lane;
    int32_t t;
    int lap;
    float seconds;
  };
  int32_t RaceClock() override { return engine_.RaceClock(); }
  void SetRaceClock(int32_t t) override { engine_.SetRaceClock(t); }
  void CountLap(int16_t lane, int32_t t) override {
    note(lane, [&] { engine_.CountLap(lane, t); });
  }
  void CountDoubtfulLap(int16_t lane, int32_t t) override {
    note(lane, [&] { engine_.CountDoubtfulLap(lane, t); });
  }
  StartButton StartState() override { return engine_.StartState(); }
  void cmdStart_Click() override { ++trackCalls; }
  void PauseButton(float) override { ++trackCalls; }
  void RestartLapTiming() override { engine_.RestartLapTiming(); }

  std::vector<Counted> counted;
  int trackCalls = 0;

private:
  template <typename Count>
  void note(int16_t lane, Count count) {
    const size_t l = size_t(std::clamp<int>(lane, 0, kMaxLanes));
    const int16_t before = g.LapCountByLane[l];
    count();
    const int16_t lap = g.LapCountByLane[l];
    if (lap != before) counted.push_back({lane, g.LapEndMsByLane[l], lap, g.LapTimes[l][size_t(lap)]});
  }
  track::EngineSink engine_;
};

struct NoiseCase {
  const char* name;
  int64_t noiseBytes;  // random bytes in all, spread at random over noiseMs
  int32_t noiseMs;
  int32_t unplugMs;    // before the noise the converter is pulled out for this long (0: never)
  bool noneMadeUp;     // no crossing may be made up
  // What reaches the end of the wire from holdFromMs on for holdMs (0: never) is held back and
  // handed on at the end of the hold, all at once; there are holds of them, holdEveryMs apart.
  int32_t holdFromMs = 0;
  int32_t holdMs = 0;
  int32_t holdEveryMs = 0;
  int holds = 1;
  // The machine stalls for the hold: the race loop does not poll and the driver hands nothing on;
  // the first poll after it comes before the driver has caught up.
  bool stalls = false;
};

// A case by its name in the test's output.
void PrintTo(const NoiseCase& c, std::ostream* os) { *os << c.name; }

// What a case came to, for the report of the test.
struct Outcome {
  int real = 0;
  int madeUp = 0;
  int lost = 0;
  int untimed = 0;
};

class LineTest : public ::testing::Test {
protected:
  void SetUp() override {
    vyntest::clearEngine();
    g.NumLanes = 4;
    g.FirstLapMinus1 = -1;
    race::StartReset();
    g.MinLapTimeSec = 2.0f;
    raceScreen.cmdStartState = StartButton::Pause;
    setMSComm1(&port);
    protocol.setSink(&engine);
    protocol.InitSensorBits();
  }
  void TearDown() override {
    port.setPortOpen(false);
    setMSComm1(nullptr);
    vyntest::clearEngine();
  }

  // A new pseudo-terminal on the port number, opened by the program.
  void plugIn() {
    pty = std::make_unique<Pty>();
    ASSERT_TRUE(pty->ok());
    const QString link = folder.linkTo(pty->devicePath());
    ASSERT_FALSE(link.isEmpty());
    folder.mapPorts({{kPort, link}});
    ASSERT_TRUE(modVynTimer::OpenComPort(kPort));
  }

  // The port opened and the interface started by the program.
  void startInterface() {
    plugIn();
    if (HasFatalFailure()) return;
    protocol.Start();
    ASSERT_TRUE(pty->waitForData(vyntest::kStepLimitMs));
    emu.receive(pty->read());
    ASSERT_TRUE(emu.started());
  }

  // The interface's bytes go on the wire from the moment they are sent, one byte time each.
  void send(int64_t atUs) {
    const QByteArray out = emu.takeOutput();
    int64_t t = std::max(atUs, wireFreeUs);
    for (const char c : out) {
      wire.emplace_back(t, c);
      t += kByteUs;
    }
    wireFreeUs = t;
  }

  // The interface runs up to program time nowMs: cars cross when they are due.
  void runInterface(int32_t nowMs) {
    for (;;) {
      int next = -1;
      for (int i = 0; i < 4; ++i)
        if (nextMs[i] <= nowMs && (next < 0 || nextMs[i] < nextMs[next])) next = i;
      if (next < 0) break;
      emu.advance(nextMs[next] - interfaceMs);
      interfaceMs = nextMs[next];
      emu.cross(kCars[next].lane);
      send(int64_t(interfaceMs) * 1000);
      real[size_t(kCars[next].lane)].push_back(interfaceMs);
      nextMs[next] += kCars[next].lapMs[real[size_t(kCars[next].lane)].size() % 2];
    }
    emu.advance(nowMs - interfaceMs);
    interfaceMs = nowMs;
  }

  // When a byte that reaches the end of the wire at atUs is handed on to the port.
  int64_t handedOnUs(int64_t atUs) const {
    for (const auto& [fromUs, untilUs] : held)
      if (atUs >= fromUs && atUs < untilUs) return untilUs;
    return atUs;
  }

  // What was handed on to the port by nowMs, interface bytes and noise in the order they came.
  QByteArray arrived(int32_t nowMs) {
    QByteArray bytes;
    const int64_t until = int64_t(nowMs) * 1000;
    for (;;) {
      const bool fromWire = !wire.empty() && handedOnUs(wire.front().first) <= until;
      const bool fromNoise = nextNoise < noise.size() && handedOnUs(noise[nextNoise].first) <= until;
      if (!fromWire && !fromNoise) break;
      if (fromWire && (!fromNoise || wire.front().first <= noise[nextNoise].first)) {
        bytes += wire.front().second;
        wire.pop_front();
      } else {
        bytes += noise[nextNoise++].second;
      }
    }
    return bytes;
  }

  // One tick of the race loop: what arrived is read by the program (a burst in several reads).
  void tick(int32_t nowMs, bool plugged) {
    runInterface(nowMs);
    seams.clock.advance(kTickMs);
    const QByteArray bytes = arrived(nowMs);
    if (!plugged) {
      QCoreApplication::processEvents();
      protocol.GetData();
      return;
    }
    qsizetype done = 0;
    do {
      const QByteArray part = bytes.mid(done, kMostPerRead);
      done += part.size();
      if (!part.isEmpty()) {
        ASSERT_TRUE(pty->write(part));
        ASSERT_TRUE(vyntest::waitUntilAtDevice(*pty, part.size()));
      }
      protocol.GetData();
    } while (done < bytes.size());

  }

  // Random bytes at random times from startMs on.
  void addNoise(int64_t count, int32_t startMs, int32_t spanMs, uint32_t seed) {
    vyntest::NoiseSource source(seed);
    for (int64_t i = 0; i < count; ++i) {
      const int64_t at = int64_t(startMs) * 1000 + int64_t(source.uniform() * double(spanMs) * 1000.0);
      noise.emplace_back(at, source.byte());
    }
    std::sort(noise.begin(), noise.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  // Each counted crossing is matched with the real one it stands for (the nearest of its lane
  // within 150 ms, each real one matched once); every lap time stored must be the real time
  // between two real crossings in a row.
  Outcome check(const char* name) {
    Outcome out;
    LaneArray<std::vector<int>> matched;  // per lane: real crossing index of each counted one, or -1
    LaneArray<std::vector<bool>> taken;
    for (int lane = 1; lane <= 4; ++lane) {
      out.real += int(real[size_t(lane)].size());
      taken[size_t(lane)].assign(real[size_t(lane)].size(), false);
    }
    for (const NotingEngine::Counted& k : engine.counted) {
      const auto& times = real[size_t(k.lane)];
      int best = -1;
      for (int j = 0; j < int(times.size()); ++j) {
        if (taken[size_t(k.lane)][size_t(j)] || std::abs(times[size_t(j)] - k.t) > 150) continue;
        if (best < 0 || std::abs(times[size_t(j)] - k.t) < std::abs(times[size_t(best)] - k.t)) best = j;
      }
      if (best >= 0) taken[size_t(k.lane)][size_t(best)] = true;
      if (best < 0) ++out.madeUp;
      if (k.seconds == kNoLapTime) ++out.untimed;
      const std::vector<int>& before = matched[size_t(k.lane)];
      if (k.seconds != kNoLapTime) {
        // A lap time: this crossing and the one before it are real crossings in a row.
        const int previous = before.empty() ? -1 : before.back();
        const bool inRow = best >= 0 && (before.empty() ? best == 0 : previous == best - 1 && previous >= 0);
        EXPECT_TRUE(inRow) << name << ": lane " << k.lane << " lap " << k.lap << " of " << k.seconds << " s";
        if (inRow) {
          const int32_t realMs = times[size_t(best)] - (best == 0 ? 0 : times[size_t(best) - 1]);
          EXPECT_EQ(std::lround(double(k.seconds) * 1000.0), realMs)
              << name << ": lane " << k.lane << " lap " << k.lap;
        }
      }
      matched[size_t(k.lane)].push_back(best);
    }
    for (int lane = 1; lane <= 4; ++lane)
      out.lost += int(std::count(taken[size_t(lane)].begin(), taken[size_t(lane)].end(), false));
    return out;
  }

  ScopedTestServices seams;
  vyntest::PortMapFolder folder;
  SerialPort port;
  clsProtocol3 protocol;
  NotingEngine engine;
  std::unique_ptr<Pty> pty;
  TrackEmulator emu;
  int32_t interfaceMs = 0;
  int32_t nextMs[4] = {kCars[0].firstMs, kCars[1].firstMs, kCars[2].firstMs, kCars[3].firstMs};
  LaneArray<std::vector<int32_t>> real;
  std::deque<std::pair<int64_t, char>> wire;
  int64_t wireFreeUs = 0;
  std::vector<std::pair<int64_t, char>> noise;
  size_t nextNoise = 0;
  std::vector<std::pair<int64_t, int64_t>> held;  // the holds, from and until (us)
};

class LineNoise : public LineTest, public ::testing::WithParamInterface<NoiseCase> {};

// The noise comes 20.5 s into the race, in the middle of the cars' laps; the race goes on for
// 25 s after it (the suspect time after the noise, then laps timed again).
constexpr int32_t kNoiseFromMs = 20500;
constexpr uint32_t kNoiseSeed = 29;
constexpr int32_t kAfterMs = 25000;

TEST_P(LineNoise, NoiseNeverMakesALapTimeOrAClockSecondThatDidNotHappen) {
  const NoiseCase& c = GetParam();
  startInterface();
  if (HasFatalFailure()) return;

  const int32_t unplugUntil = kNoiseFromMs + c.unplugMs;
  addNoise(c.noiseBytes, unplugUntil, c.noiseMs, kNoiseSeed);
  int32_t endMs = unplugUntil + c.noiseMs;
  std::vector<std::pair<int32_t, int32_t>> stalled;  // from and until (ms): no poll in between
  for (int h = 0; c.holdMs > 0 && h < c.holds; ++h) {
    const int32_t from = c.holdFromMs + h * c.holdEveryMs;
    const int32_t until = from + c.holdMs;
    if (c.stalls) stalled.emplace_back(from, until);
    // After a stall the driver hands on what came meanwhile only after the first poll.
    const int64_t handedOnUntilUs = c.stalls ? int64_t(until + kTickMs) * 1000 + 1 : int64_t(until) * 1000;
    held.emplace_back(int64_t(from) * 1000, handedOnUntilUs);
    endMs = std::max(endMs, until);
  }
  endMs += kAfterMs;
  // The operator is told at the latest by the read of the first byte that cannot be the
  // interface's (an increment beyond the bound can tell it before).
  const auto firstNoise =
      std::find_if(noise.begin(), noise.end(), [](const auto& n) { return track::IsNoiseByte(n.second); });
  const int64_t tellBy =
      firstNoise == noise.end() ? 0 : (handedOnUs(firstNoise->first) / 1000 / kTickMs + 1) * kTickMs;
  int32_t toldAt = -1;
  for (int32_t now = kTickMs; now <= endMs || !wire.empty(); now += kTickMs) {
    const auto inStall = [now](const auto& s) { return now > s.first && now <= s.second; };
    if (std::any_of(stalled.begin(), stalled.end(), inStall)) {
      runInterface(now);
      seams.clock.advance(kTickMs);
      continue;
    }
    const bool unplugged = now > kNoiseFromMs && now <= unplugUntil;
    if (unplugged && pty) pty.reset();  // the converter is pulled out: what it sends now is lost
    if (!unplugged && !pty) {
      plugIn();
      if (HasFatalFailure()) return;
    }
    tick(now, !unplugged);
    if (HasFatalFailure()) return;
    if (toldAt < 0 && seams.prompts.messageTexts().contains(track::NoiseNotice())) toldAt = now;
  }
  const Outcome out = check(c.name);
  std::printf("[ %s ] %d real crossings, %d made up, %d lost, %d counted without a time; race clock %d ms, "
              "interface %lld ms (%+lld ms)\n",
              c.name, out.real, out.madeUp, out.lost, out.untimed, g.HwTimeMs,
              static_cast<long long>(emu.reportedMs()), static_cast<long long>(g.HwTimeMs - emu.reportedMs()));
  if (c.noneMadeUp) {
    EXPECT_EQ(out.madeUp, 0) << c.name;
  }
  if (c.noiseBytes == 0) {
    // A clean line, however late its bytes come: every crossing counts its lap with the time the
    // interface timed.
    EXPECT_EQ(out.lost, 0);
    EXPECT_EQ(int(engine.counted.size()), out.real);
    for (const NotingEngine::Counted& k : engine.counted) EXPECT_NE(k.seconds, kNoLapTime) << k.lane << " " << k.lap;
  }
  for (int lane = 1; lane <= 4; ++lane) EXPECT_EQ(g.BestLapMsByLane[size_t(lane)], kBestLapMs[lane]) << c.name;
  EXPECT_LE(std::abs(int64_t(g.HwTimeMs) - emu.reportedMs()), c.noiseBytes == 0 ? 0 : 100) << c.name;
  EXPECT_EQ(engine.trackCalls, 0) << c.name;
  QStringList told = seams.prompts.messageTexts();
  if (c.unplugMs > 0) {
    EXPECT_EQ(told.removeAll(QStringLiteral("Error 57 (Device I/O error) in procedure Iprotocol_GetData of Class "
                                            "Module clsProtocol3")),
              1)
        << c.name;
  }
  EXPECT_EQ(told, c.noiseBytes == 0 ? QStringList{} : QStringList{track::NoiseNotice()}) << c.name;
  if (c.noiseBytes > 0) {
    EXPECT_GE(toldAt, unplugUntil) << c.name;
    EXPECT_LE(toldAt, tellBy) << c.name;
  }
  // The beep for a nearly full receive buffer: at most once a second.
  EXPECT_LE(seams.prompts.beeps(), c.noiseMs / 1000 + 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineNoise,
    ::testing::Values(NoiseCase{"a clean line", 0, 0, 0, true}, NoiseCase{"1 byte/s for 30 s", 30, 30000, 0, false},
                      NoiseCase{"3 bytes/s for 30 s", 90, 30000, 0, false},
                      NoiseCase{"10 bytes/s for 30 s", 300, 30000, 0, false},
                      NoiseCase{"960 bytes/s for 3 s", 2880, 3000, 0, true},
                      NoiseCase{"a 1 MiB burst in 1.5 s", 1 << 20, 1500, 0, true},
                      NoiseCase{"a 30 s unplug, then 960 bytes/s for 3 s", 2880, 3000, 30000, true},
                      // Late bytes on a clean line: once, for 0.07, 0.5, 2 and 10 s; many times; the
                      // machine stalled. The 0.07 s hold keeps the report of lane 1 at 21000 ms back.
                      NoiseCase{"a clean line held back 0.07 s", 0, 0, 0, true, 21000, 70},
                      NoiseCase{"a clean line held back 0.5 s", 0, 0, 0, true, 20500, 500},
                      NoiseCase{"a clean line held back 2 s", 0, 0, 0, true, 20500, 2000},
                      NoiseCase{"a clean line held back 10 s", 0, 0, 0, true, 20500, 10000},
                      NoiseCase{"a clean line held back 0.2 s every 1.1 s, 20 times", 0, 0, 0, true, 20500, 200,
                                1100, 20},
                      NoiseCase{"a clean line, the machine stalled 2 s", 0, 0, 0, true, 20500, 2000, 0, 1, true},
                      // Late bytes and noise: a hold inside the noise; a hold that keeps the report of
                      // lane 2 at 18500 ms back until just before the noise.
                      NoiseCase{"960 bytes/s for 3 s, held back 0.5 s inside it", 2880, 3000, 0, true, 21500, 500},
                      NoiseCase{"held back 2 s until just before 960 bytes/s for 3 s", 2880, 3000, 0, true, 18450,
                                2000}),
    [](const ::testing::TestParamInfo<NoiseCase>& tested) { return std::to_string(tested.index); });

// A hold in real time over a real pseudo-terminal, as a check that the virtual clocks above match
// the serial path: the same cars and wire, but the interface's clock and the program's follow real
// time and the race loop polls as the port brings data or 10 ms pass. What reaches the end of the
// wire from 1 s to 1.5 s into the race (the reports of 1000 and 1300 ms) is held back and then
// written at once; the polls in the hold find the port empty. However busy the machine, the
// interface's time stays within the program's (the interface is started after the program's clock
// began counting), so nothing here depends on speed.
TEST_F(LineTest, AHalfSecondHoldInRealTimeChangesNothing) {
  // The program's clock is the system's from here on; the protocol counts the interface's time from
  // here (the system's clock reads 0 now, as the test clock did when the protocol was made).
  SystemClock realTime;
  services().setClock(&realTime);
  const auto testClock = qScopeGuard([this] { services().setClock(&seams.clock); });
  startInterface();
  if (HasFatalFailure()) return;
  QElapsedTimer interfaceClock;
  interfaceClock.start();
  held.emplace_back(1000000, 1500000);
  constexpr int32_t kRaceMs = 6000;
  QElapsedTimer afterRace;
  for (;;) {
    const auto now = int32_t(std::min<int64_t>(interfaceClock.elapsed(), kRaceMs));
    runInterface(now);
    const QByteArray bytes = arrived(now);
    if (!bytes.isEmpty()) {
      ASSERT_TRUE(pty->write(bytes));
    }
    port.WaitForInput(10);
    protocol.GetData();
    // After the race, the polls go on until every report is read (bounded).
    if (now >= kRaceMs && wire.empty()) {
      if (!afterRace.isValid()) afterRace.start();
      if (int(engine.counted.size()) == 7 || afterRace.elapsed() > vyntest::kStepLimitMs) break;
    }
  }
  const Outcome out = check("real time");
  EXPECT_EQ(out.real, 7);
  EXPECT_EQ(out.lost, 0);
  EXPECT_EQ(int(engine.counted.size()), out.real);
  for (const NotingEngine::Counted& k : engine.counted) EXPECT_NE(k.seconds, kNoLapTime) << k.lane << " " << k.lap;
  EXPECT_EQ(int64_t(g.HwTimeMs), emu.reportedMs());
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{});
}

}  // namespace
