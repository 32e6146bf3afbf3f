// The line protocol against a port in memory: every command byte, the reading of increments,
// crossings and track calls, and what happens when the stream or the port goes wrong.
#include "recordingsink.h"

#include "model/racestate.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "track/clsprotocol3.h"
#include "track/installationtexts.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace vyn;
using vyntest::RecordingSink;
using Crossing = RecordingSink::Crossing;

namespace {

QList<QByteArray> toList(const QVector<QByteArray>& v) { return QList<QByteArray>(v.begin(), v.end()); }

bool noiseByte(int b) { return b >= 0x80 || b == 0x7f || (b < 0x20 && b != '\r' && b != '\n'); }

using Protocol3Test = vyntest::ProtocolFixture<clsProtocol3>;

TEST_F(Protocol3Test, ConfigurationGoesOutInOrderWriteByWrite) {
  g.NumLanes = 4;
  appSettings().installationControls.DebounceIndex = 1;  // debounce 2
  appSettings().installation.TrackNumber = QStringLiteral("03");
  appSettings().installation.WirelessSellTime = 0;
  vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, installationtexts::kSensorInfrared);
  protocol.InitHardware();
  EXPECT_EQ(toList(link.writes()), (QList<QByteArray>{"A", "4", "\n", "C", "1", "\n", "D2\n", "I1\n", "i", "03", "\n",
                                                      "W0\n", "B0\n"}));

  link.clearWrites();
  vyntest::setInstallationTexts(installationtexts::kRelayNormallyClosed, QStringLiteral("Reed Switches/Dead Strip"));
  appSettings().installation.WirelessSellTime = 1;
  g.NumLanes = 8;
  protocol.InitHardware();
  EXPECT_EQ(link.written(), QByteArray("A8\nC0\nD2\nI0\ni03\nW1\nB0\n"));
}

TEST_F(Protocol3Test, SingleByteCommandsHaveNoTerminator) {
  protocol.Start();
  protocol.Pause();
  protocol.SensorVerification();
  EXPECT_EQ(toList(link.writes()), (QList<QByteArray>{"S", "P", "T"}));
}

TEST_F(Protocol3Test, TrackNumberKeepsOnlyPrintableCharacters) {
  protocol.SendTrackNum(QStringLiteral("0\n3\rS\x01\u00e9"));
  EXPECT_EQ(link.written(), QByteArray("i03S\n"));
}

TEST_F(Protocol3Test, NothingIsSentInDemoModeOrOnAClosedPort) {
  g.DemoMode = 1;
  protocol.InitHardware();
  protocol.Start();
  protocol.SendRelayON(true);
  g.DemoMode = 0;
  link.setPortOpen(false);
  protocol.InitHardware();
  protocol.SendRelayON(false);
  EXPECT_TRUE(link.writes().isEmpty());
  EXPECT_EQ(protocol.GetVersion(true), QString());
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

struct RelayCase {
  const char* relay;
  bool sellTime;
  bool on;
  QByteArray expected;
};

TEST_F(Protocol3Test, RelayCommandFollowsContactsPowerAndSoldLanes) {
  const RelayCase cases[] = {
      {"Normally Open Contacts", false, true, "R\n"},
      {"Normally Open Contacts", false, false, "E\n"},
      {"Normally Closed Contacts", false, true, "E\n"},
      {"Normally Closed Contacts", false, false, "R\n"},
      {"None", false, true, ""},
      {"None", true, false, ""},
      {"", false, true, "E\n"},
      {"", false, false, "E\n"},
      {"Normally Open Contacts", true, true, "n5\n"},
      {"Normally Open Contacts", true, false, "E\n"},
      {"Normally Closed Contacts", true, true, "f5\n"},
      {"Normally Closed Contacts", true, false, "R\n"},
      {"", true, true, "f5\n"},
  };
  for (const RelayCase& c : cases) {
    link.clearWrites();
    vyntest::setInstallationTexts(QString::fromLatin1(c.relay), QString());
    appSettings().installation.SellTimeEnabled = c.sellTime ? 1 : 0;
    appSettings().installation.SellTimeHardware = c.sellTime ? 1 : 0;
    g.SellRunningByLane = {};
    g.SellRunningByLane[1] = -1;
    g.SellRunningByLane[3] = -1;
    protocol.SendRelayON(c.on);
    EXPECT_EQ(link.written(), c.expected) << c.relay << " sell " << c.sellTime << " on " << c.on;
    EXPECT_LE(link.writes().size(), 1);
  }
  // No sold lane running: the mask 0; lane 8 alone: 128, whatever the number of lanes.
  vyntest::setInstallationTexts(installationtexts::kRelayNormallyOpen, QString());
  appSettings().installation.SellTimeEnabled = appSettings().installation.SellTimeHardware = 1;
  g.SellRunningByLane = {};
  link.clearWrites();
  protocol.SendRelayON(true);
  g.SellRunningByLane[8] = -1;
  protocol.SendRelayON(true);
  EXPECT_EQ(toList(link.writes()), (QList<QByteArray>{"n0\n", "n128\n"}));
}

struct StreamCase {
  QByteArray input;
  QVector<Crossing> crossings;
  int32_t clock;
};

TEST_F(Protocol3Test, IncrementsStampTheCrossingsThatFollowThem) {
  const StreamCase cases[] = {
      {"125\rB", {{2, 125}}, 125},
      {"12A5\r", {{1, 0}}, 125},
      {"\r\r", {}, 0},
      {"100\rA\r250\rAH", {{1, 100}, {1, 350}, {8, 350}}, 350},
      {"aIZz\n-7\r.H", {{8, 7}}, 7},
      {"0000000000000000000042\rC", {{3, 42}}, 42},
  };
  for (const StreamCase& c : cases) {
    g.HwTimeMs = 0;
    sink.crossings.clear();
    arrive(c.input);
    EXPECT_EQ(sink.crossings, c.crossings) << c.input.toStdString();
    EXPECT_EQ(g.HwTimeMs, c.clock) << c.input.toStdString();
    EXPECT_EQ(link.InBufferCount(), 0);
  }
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

// The race clock is the race's: the protocol counts on from the clock its sink holds at each read
// (the race may have reset it meanwhile), tells it where a believed read brought it before handing
// on that read's crossings, and leaves the race state's own clock alone.
TEST_F(Protocol3Test, TheRaceClockIsTheSinksAndMovesOnlyByAReadThatIsBelieved) {
  class ClockSink final : public TrackSink {
  public:
    int32_t RaceClock() override { return clock; }
    void SetRaceClock(int32_t t) override {
      clock = t;
      log << QStringLiteral("clock %1").arg(t);
    }
    void CountLap(int16_t lane, int32_t t) override { log << QStringLiteral("lap %1 at %2").arg(lane).arg(t); }
    void CountDoubtfulLap(int16_t lane, int32_t t) override {
      log << QStringLiteral("doubtful %1 at %2").arg(lane).arg(t);
    }
    StartButton StartState() override { return StartButton::Pause; }
    void cmdStart_Click() override {}
    void PauseButton(float) override {}
    int32_t clock = 5000;
    QStringList log;
  } race;
  protocol.setSink(&race);
  g.HwTimeMs = 777;

  arrive("100\rA");
  EXPECT_EQ(race.log, (QStringList{"clock 5100", "lap 1 at 5100"}));
  // The race starts its clock again: the next reports count on from there.
  race.clock = 0;
  race.log.clear();
  arrive("40\rB60\r");
  EXPECT_EQ(race.log, (QStringList{"clock 100", "lap 2 at 40"}));
  // A crossing without time: stamped with the clock as it stands, which is not told again.
  race.log.clear();
  arrive("D");
  EXPECT_EQ(race.log, QStringList{"lap 4 at 100"});
  // A read holding noise is not believed: neither its time nor its crossing reaches the race.
  race.log.clear();
  arrive(QByteArray("30\r\x01") + 'C');
  EXPECT_TRUE(race.log.isEmpty()) << race.log.join(", ").toStdString();
  EXPECT_EQ(race.clock, 100);
  EXPECT_EQ(g.HwTimeMs, 777);
}

TEST_F(Protocol3Test, EveryByteMeansOnlyWhatTheProtocolSays) {
  // Each byte value after a counted increment of 7 ms and before a crossing of lane 1: digits wait
  // for their CR, a CR alone adds nothing, "A".."H" cross, "W" is a track call; the printable rest
  // is nothing. A byte the interface cannot send (0x80 and above, a control byte but CR and LF)
  // is noise: nothing of the read is used, and the operator is told.
  g.PenaltyDelaySec = 0.5f;
  int noisy = 0;
  for (int b = 0; b < 256; ++b) {
    const char c = char(b);
    clsProtocol3 fresh;
    RecordingSink recorder;
    fresh.setSink(&recorder);
    g.HwTimeMs = 0;
    link.feed(QByteArray("7\r") + c + 'A');
    fresh.GetData();
    const bool digit = c >= '0' && c <= '9';
    const bool lane = c >= 'A' && c <= 'H';
    QVector<Crossing> expected;
    if (noiseByte(b)) {
      ++noisy;
    } else {
      if (lane) expected.push_back({c - 'A' + 1, 7});
      expected.push_back({1, 7});
    }
    EXPECT_EQ(recorder.crossings, expected) << b;
    EXPECT_EQ(g.HwTimeMs, noiseByte(b) ? 0 : 7) << b;
    EXPECT_EQ(fresh.PendingIncrement(), digit ? c - '0' : 0) << b;
    EXPECT_EQ(recorder.pauseDelays.size(), c == 'W' ? 1 : 0) << b;
    EXPECT_EQ(recorder.presses, 0) << b;
    EXPECT_EQ(fresh.LastChar(), 'A');
    EXPECT_EQ(seams.prompts.messages().size(), noisy) << b;
  }
  // 128 bytes of 0x80 and above, 30 control bytes, DEL.
  EXPECT_EQ(noisy, 159);
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList(noisy, track::NoiseNotice()));
  EXPECT_TRUE(seams.sounds.plays.isEmpty());
}

TEST_F(Protocol3Test, DigitsWithoutTheirReturnWaitForTheNextPoll) {
  read("12");
  EXPECT_EQ(g.HwTimeMs, 0);
  EXPECT_EQ(protocol.PendingIncrement(), 12);
  seams.clock.advance(123);
  read("3\rD");
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{4, 123}}));
  EXPECT_EQ(protocol.LastChar(), 'D');
}

// Digits of the old connection are forgotten when the port opens again, however the close came
// about: they never join an increment of the new one.
TEST_F(Protocol3Test, DigitsOfAnEarlierConnectionAreForgottenAtTheNextOpen) {
  for (const bool failed : {false, true}) {
    read("12");
    ASSERT_EQ(protocol.PendingIncrement(), 12);
    if (failed) {
      link.fail(AppError(ErrorNo::DeviceIoError));
      protocol.GetData();  // reports the failure
      seams.prompts.clear();
    } else {
      link.setPortOpen(false);
    }
    link.setPortOpen(true);
    protocol.GetData();
    EXPECT_EQ(protocol.PendingIncrement(), 0) << failed;
  }
}

TEST_F(Protocol3Test, TrackCallFollowsTheStartButton) {
  // "Pause": the penalty sound only above one second, then the delayed pause; reading goes on.
  g.PenaltyDelaySec = 1.0f;
  read("WA");
  EXPECT_EQ(sink.pauseDelays, QVector<float>{1.0f});
  EXPECT_TRUE(seams.sounds.plays.isEmpty());
  EXPECT_EQ(sink.crossings.size(), 1);
  g.PenaltyDelaySec = 1.5f;
  read("W");
  EXPECT_EQ(sink.pauseDelays, (QVector<float>{1.0f, 1.5f}));
  ASSERT_EQ(seams.sounds.plays.size(), 1);
  EXPECT_TRUE(seams.sounds.plays[0].file.endsWith(QLatin1String("TrackCallButton.wav")));

  // "Continue": the button is pressed and the rest waits for the next poll.
  sink.state = StartButton::Continue;
  read("WC");
  EXPECT_EQ(sink.presses, 1);
  EXPECT_EQ(link.InBufferCount(), 1);
  sink.state = StartButton::Pause;
  protocol.GetData();
  EXPECT_EQ(sink.crossings.back(), (Crossing{3, 0}));

  // Any other state: the press is ignored.
  for (const StartButton state : {StartButton::Start, StartButton::Reset, StartButton::Rotate, StartButton::AutoDelay}) {
    sink.state = state;
    read("W");
  }
  EXPECT_EQ(sink.presses, 1);
  EXPECT_EQ(sink.pauseDelays.size(), 2);
}

TEST_F(Protocol3Test, AClockValueThatCannotBeKeptIsDroppedAndReportedOnce) {
  const QString overflow =
      QStringLiteral("Error 6 (Overflow) in procedure Iprotocol_GetData of Class Module clsProtocol3");
  // An increment past the 32-bit clock: dropped, not reported again on later ticks.
  g.HwTimeMs = std::numeric_limits<int32_t>::max() - 5;
  for (int tick = 0; tick < 5; ++tick) arrive("10\rB");
  EXPECT_EQ(g.HwTimeMs, std::numeric_limits<int32_t>::max() - 5);
  EXPECT_EQ(sink.crossings.size(), 5);
  arrive("5\r");
  EXPECT_EQ(g.HwTimeMs, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{overflow});

  // The reset of the race state arms the report again.
  protocol.InitSensorBits();
  arrive("1\r");
  EXPECT_EQ(seams.prompts.messageTexts(), (QStringList{overflow, overflow}));
}

// The interface's clock cannot run ahead of real time: it began timing no earlier than the program
// told it to, and a report is never read before it was sent, so the increments taken in can hold no
// more than the time the program's clock saw pass while the interface was timing, with 0.2 per
// thousand for clocks that run apart and 50 ms to spare. A read that brings more is noise, and
// nothing of it is used.
TEST_F(Protocol3Test, AnIncrementBeyondTheTimeThatCanHavePassedIsNoise) {
  struct Case {
    const char* what;
    int64_t timingMs;  // the program's clock while the interface times
    int64_t pausedMs;  // then while it is paused
    QByteArray input;
    QVector<Crossing> crossings;  // empty: noise
  };
  const Case cases[] = {
      {"the margin alone", 0, 0, "50\rA", {{1, 50}}},
      {"past the margin", 0, 0, "51\rA", {}},
      // 60000 ms and 0.2 per thousand of it, 60012, and the margin.
      {"a minute of timing", 60000, 0, "60062\rA", {{1, 60062}}},
      {"past a minute of timing", 60000, 0, "60063\rA", {}},
      {"a paused interface's clock stands", 0, 60000, "51\rA", {}},
      {"the increments of a read add up", 0, 0, "30\rA21\rB", {}},
      {"digits past any clock", 0, 0, "123456789012345678901234567890\rC", {}},
  };
  for (const Case& c : cases) {
    clsProtocol3 fresh;
    RecordingSink recorder;
    fresh.setSink(&recorder);
    seams.prompts.clear();
    g.HwTimeMs = 0;
    fresh.GetData();
    seams.clock.advance(c.timingMs);
    fresh.Pause();
    seams.clock.advance(c.pausedMs);
    fresh.Start();
    link.feed(c.input);
    fresh.GetData();
    const bool noise = c.crossings.isEmpty();
    EXPECT_EQ(recorder.crossings, c.crossings) << c.what;
    EXPECT_EQ(g.HwTimeMs, noise ? 0 : c.crossings.last().t) << c.what;
    EXPECT_EQ(seams.prompts.messageTexts(), noise ? QStringList{track::NoiseNotice()} : QStringList{}) << c.what;
    EXPECT_EQ(recorder.restarts, noise ? 1 : 0) << c.what;
    if (!noise) continue;
    // For a while after the noise a crossing is only doubtful.
    seams.clock.advance(1000);
    link.feed("1000\rD");
    fresh.GetData();
    EXPECT_TRUE(recorder.crossings.isEmpty()) << c.what;
    EXPECT_EQ(recorder.doubtful.size(), 1) << c.what;
  }
}

// A report can reach the program long after it was sent (a converter's buffer, a driver, a busy
// machine): a poll that found the port empty says nothing of the reports still on the way. The bound
// rests only on what no delay can break (the interface began timing no earlier than the program
// told it to, and a report is never read before it was sent): the interface time taken in may not
// pass the time the program's clock saw the interface timing, with 0.2 per thousand for the clocks
// and 50 ms, however late and however bunched the reports came.
TEST_F(Protocol3Test, ReportsThatComeLateAreNeverHeldAgainstTheOnesAfterThem) {
  struct Read {
    int64_t atMs;  // the program's clock since the protocol began; polls find nothing every 30 ms before
    QByteArray bytes;
  };
  struct Case {
    const char* what;
    std::vector<Read> reads;
    QVector<Crossing> crossings;
    bool noise;
  };
  const Case cases[] = {
      {"three reports held back 2 s, read at once",
       {{2000, "500\rA700\rB800\rC"}},
       {{1, 500}, {2, 1200}, {3, 2000}},
       false},
      {"a report held back 250 ms, then one on time",
       {{1200, "950\rA"}, {1230, "280\rB"}},
       {{1, 950}, {2, 1230}},
       false},
      {"a report held back 10 s, then one on time", {{10500, "500\rA"}, {10530, "10030\rB"}}, {{1, 500}, {2, 10530}},
       false},
      // 2000 ms and 0.2 per thousand of it (0.4 ms, none whole), and the margin.
      {"the program's clock and the margin", {{2000, "2050\rA"}}, {{1, 2050}}, false},
      {"past them", {{2000, "2051\rA"}}, {}, true},
      {"past them by reports taken in before", {{1000, "1000\rA"}, {2000, "1051\rB"}}, {{1, 1000}}, true},
  };
  for (const Case& c : cases) {
    clsProtocol3 fresh;
    RecordingSink recorder;
    fresh.setSink(&recorder);
    seams.prompts.clear();
    g.HwTimeMs = 0;
    const int64_t start = seams.clock.monotonicMs();
    int64_t polled = 0;
    for (const Read& r : c.reads) {
      for (polled += 30; polled < r.atMs; polled += 30) {
        seams.clock.setMs(start + polled);
        fresh.GetData();
      }
      polled = r.atMs;
      seams.clock.setMs(start + r.atMs);
      link.feed(r.bytes);
      fresh.GetData();
    }
    EXPECT_EQ(recorder.crossings, c.crossings) << c.what;
    EXPECT_EQ(seams.prompts.messageTexts(), c.noise ? QStringList{track::NoiseNotice()} : QStringList{}) << c.what;
    EXPECT_EQ(recorder.restarts, c.noise ? 1 : 0) << c.what;
  }
}

// While the line is suspect after noise, the race clock follows the program's clock as the trusted
// reports put the interface's clock against it: by the report that came least late (a late one
// only shows the delay of its way), allowed to drift apart by the clocks' spread, 0.2 per thousand,
// since it came. The same holds when the line is trusted again and the next report sets the clock.
TEST_F(Protocol3Test, TheClockSetFromTheProgramsClockTakesTheReportThatCameLeastLate) {
  protocol.GetData();
  arrive("1000\rA");  // at 1000 ms, on time: the interface's clock is the program's
  seams.clock.advance(1000);
  read("800\rB");  // at 2000 ms, sent at 1800 ms: 200 ms late
  ASSERT_EQ(g.HwTimeMs, 1800);
  seams.clock.advance(500);
  read("\x80");  // noise at 2500 ms
  seams.clock.advance(1000);
  // 3500 ms, and 2.5 s of drift since the report on time: 0.5 ms, none whole.
  read("1700\rC");
  EXPECT_EQ(sink.doubtful, (QVector<Crossing>{{3, 3500}}));
  // Trusted again long after: 99 s of drift since the report on time, 19.8 ms.
  seams.clock.setMs(100000);
  read("96500\rD");
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{1, 1000}, {2, 1800}, {4, 99981}}));
  arrive("1000\rA");
  EXPECT_EQ(sink.crossings.back(), (Crossing{1, 100981}));
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}

// A block of random bytes, as a loose connector or a bad converter sends, in the middle of a race:
// nothing of it is counted (no crossing, no track call, no time) and the operator is told once.
// The read after it is not believed either; for 5 s after the last noise, crossings are doubtful
// and stamped from the program's clock; then the next report sets the race clock, and the reports
// after it add to it as ever. The reports before the noise came on time (the interface's clock was
// the program's at 5300 ms); the clocks may have run apart by 0.2 per thousand since, so the clock
// set from the program's is 1 ms behind it from 10300 ms on.
TEST_F(Protocol3Test, NoiseIsLeftOutWholeAndTheLineIsSuspectForAWhileAfter) {
  const auto lap = [this](int ms, char lane) { arrive(QByteArray::number(ms) + '\r' + lane); };
  protocol.GetData();
  lap(1000, 'A');
  lap(4000, 'A');
  lap(300, 'B');
  ASSERT_EQ(g.HwTimeMs, 5300);
  seams.clock.advance(1500);
  std::mt19937 random(22);
  for (int chunk = 0; chunk < 512; ++chunk) {
    QByteArray noise(2048, '\0');
    for (char& c : noise) c = char(random() & 0xff);
    read(noise);
    seams.clock.advance(5);
  }
  // The last noise was read at 6800 + 511 x 5 = 9355 ms; the program's clock is at 9360 ms.
  EXPECT_EQ(sink.crossings.size(), 3);
  EXPECT_TRUE(sink.doubtful.isEmpty());
  EXPECT_TRUE(sink.pauseDelays.isEmpty());
  EXPECT_EQ(g.HwTimeMs, 5300);
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{track::NoiseNotice()});
  EXPECT_EQ(sink.restarts, 1);

  // The interface goes on reporting the time since its last report (at 5300 ms).
  seams.clock.advance(1200);
  read("5260\rA");  // 10560 ms: the read right after the noise
  EXPECT_EQ(sink.crossings.size(), 3);
  EXPECT_TRUE(sink.doubtful.isEmpty());
  lap(1000, 'B');  // 11560 ms: suspect
  EXPECT_EQ(sink.doubtful, (QVector<Crossing>{{2, 11559}}));
  EXPECT_EQ(g.HwTimeMs, 11559);
  lap(3100, 'A');  // 14660 ms: more than 5 s after the noise; sets the clock
  lap(3900, 'B');  // 18560 ms: added
  EXPECT_EQ(sink.crossings.mid(3), (QVector<Crossing>{{1, 14659}, {2, 18559}}));
  EXPECT_EQ(sink.restarts, 2);
  EXPECT_EQ(seams.prompts.messages().size(), 1);

  // Noise again in the same race is not told again; after the reset of the race state it is.
  read("\x80");
  EXPECT_EQ(seams.prompts.messages().size(), 1);
  protocol.InitSensorBits();
  read("\x80");
  EXPECT_EQ(seams.prompts.messages().size(), 2);
}

// While the line is suspect a track call is not believed: a stray "W" neither pauses nor continues
// the race.
TEST_F(Protocol3Test, ATrackCallIsNotBelievedWhileTheLineIsSuspect) {
  read("\x90");
  for (const StartButton state : {StartButton::Pause, StartButton::Continue}) {
    sink.state = state;
    seams.clock.advance(1000);
    read("W");
  }
  EXPECT_TRUE(sink.pauseDelays.isEmpty());
  EXPECT_EQ(sink.presses, 0);
  // Once the line is no longer suspect it is.
  sink.state = StartButton::Pause;
  seams.clock.advance(3000);
  read("W");
  EXPECT_EQ(sink.pauseDelays.size(), 1);
}

// After the port is opened again, what the interface reported meanwhile is lost: its next report
// sets the race clock from the program's clock (as the report at 1000 ms put the two clocks, less
// 0.2 per thousand of the 5.5 s since for clocks that run apart: 1 ms), and the crossings before
// cannot be held against the next ones.
TEST_F(Protocol3Test, APortOpenedAgainSetsTheClockAndStartsTheLapTimingAgain) {
  arrive("1000\rA");
  EXPECT_EQ(sink.restarts, 0);  // the first opening read
  link.setPortOpen(false);
  seams.clock.advance(5000);  // the interface times on; its reports are lost
  link.setPortOpen(true);
  seams.clock.advance(500);
  read("500\rA");  // 500 ms since its last report, 5500 ms since the last one read
  EXPECT_EQ(sink.restarts, 2);  // at the opening, and when the report set the clock
  EXPECT_EQ(g.HwTimeMs, 6499);
  arrive("4000\rA");
  EXPECT_EQ(sink.restarts, 2);
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{1, 1000}, {1, 6499}, {1, 10499}}));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

// Reports can wait on the way and come at once when the port is opened again (a converter's
// buffer): the first of them sets the race clock, but by the last of them, the freshest, which
// stands at the program's clock; the ones after the first add to the clock as ever and are not
// noise, however long they waited.
TEST_F(Protocol3Test, ReportsThatComeAtOnceAfterAReopenSetTheClockByTheLastOfThem) {
  arrive("1000\rA");
  link.setPortOpen(false);
  seams.clock.advance(5000);
  link.setPortOpen(true);
  seams.clock.advance(500);
  // At 6500 ms: the reports of 5000, 5800 and 6500 ms (the one of 3000 ms was lost).
  read("2000\rA800\rB700\rC");
  // The last at the program's clock less 1 ms (0.2 per thousand of the 5.5 s since the report on
  // time): 6499; the ones before it by their increments.
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{1, 1000}, {1, 4999}, {2, 5799}, {3, 6499}}));
  EXPECT_EQ(g.HwTimeMs, 6499);
  EXPECT_EQ(sink.restarts, 2);
  arrive("500\rD");
  EXPECT_EQ(sink.crossings.back(), (Crossing{4, 6999}));
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
}

// The installation settings' OK resets the race and opens the port again: a race that has read
// nothing since its reset has no time or lap to lose, and its reports count as ever.
TEST_F(Protocol3Test, APortOpenedAgainBeforeARaceReadsAnythingChangesNothing) {
  arrive("1000\rA");
  protocol.InitSensorBits();  // the reset of the race state
  link.setPortOpen(false);
  link.setPortOpen(true);
  arrive("500\rB");
  arrive("4000\rB");
  EXPECT_EQ(sink.restarts, 0);
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{1, 1000}, {2, 1500}, {2, 5500}}));
}

// A converter unplugged while no race reads the port, then the port opened again (the
// installation settings' OK): the failure belonged to the earlier opening and is not told.
TEST_F(Protocol3Test, AFailureIsForgottenWhenThePortOpensAgain) {
  link.fail(AppError(ErrorNo::DeviceIoError));
  ASSERT_FALSE(link.PortOpen());
  link.setPortOpen(true);
  arrive("100\rA");
  EXPECT_TRUE(seams.prompts.messages().isEmpty());
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{1, 100}}));
  // A failure of this opening is told.
  link.fail(AppError(ErrorNo::DeviceIoError));
  protocol.GetData();
  EXPECT_EQ(seams.prompts.messageTexts(),
            QStringList{QStringLiteral("Error 57 (Device I/O error) in procedure Iprotocol_GetData of Class Module "
                                       "clsProtocol3")});
}

// The beep for a nearly full receive buffer rings at most once a second, however many reads find
// the buffer so.
TEST_F(Protocol3Test, BeepsWhenTheReceiveBufferIsNearlyFull) {
  read(QByteArray(990, 'x'));
  EXPECT_EQ(seams.prompts.beeps(), 0);
  read(QByteArray(991, 'x'));
  EXPECT_EQ(seams.prompts.beeps(), 1);
  for (int tick = 0; tick < 33; ++tick) {
    seams.clock.advance(30);  // 990 ms after the beep at the last
    read(QByteArray(1000, 'x'));
  }
  EXPECT_EQ(seams.prompts.beeps(), 1);
  seams.clock.advance(10);
  read(QByteArray(1000, 'x'));
  EXPECT_EQ(seams.prompts.beeps(), 2);
}

TEST_F(Protocol3Test, AFailedPortIsReportedOnceAndTheLapsStay) {
  arrive("1000\rA2000\rA");
  link.feed("500\rB");
  link.fail(AppError(ErrorNo::DeviceIoError));
  for (int tick = 0; tick < 20; ++tick) protocol.GetData();
  EXPECT_EQ(seams.prompts.messageTexts(),
            QStringList{QStringLiteral("Error 57 (Device I/O error) in procedure Iprotocol_GetData of Class Module "
                                       "clsProtocol3")});
  EXPECT_EQ(sink.crossings, (QVector<Crossing>{{1, 1000}, {1, 3000}}));
  EXPECT_FALSE(link.PortOpen());
  protocol.SendRelayON(false);
  EXPECT_TRUE(link.writes().isEmpty());

  // Opened again, the race goes on where it was.
  link.setPortOpen(true);
  arrive("1500\rA");
  EXPECT_EQ(sink.crossings.back(), (Crossing{1, 4500}));
  EXPECT_EQ(seams.prompts.messages().size(), 1);
}

TEST_F(Protocol3Test, VersionRequest) {
  // An answer: kept without its CR LF.
  link.onWait([this](int ms) {
    seams.clock.advance(ms);
    if (link.written() == "V\n" && link.InBufferCount() == 0) link.feed("V7.1\r\n");
  });
  link.feed("stale bytes");
  EXPECT_EQ(protocol.GetVersion(true), QStringLiteral("V7.1"));
  EXPECT_EQ(g.InterfaceVersion, QStringLiteral("V7.1"));
  EXPECT_EQ(link.written(), QByteArray("V\n"));
  EXPECT_EQ(link.InBufferCount(), 0);

  // No answer: empty after 3 s on the program's clock, with the message when asked for.
  link.clearWrites();
  link.onWait([this](int ms) { seams.clock.advance(ms); });
  const int64_t start = seams.clock.monotonicMs();
  EXPECT_EQ(protocol.GetVersion(true), QString());
  EXPECT_GT(seams.clock.monotonicMs() - start, 3000);
  EXPECT_LE(seams.clock.monotonicMs() - start, 3100);
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{QStringLiteral("Quorvel Interface Not Found")});
  EXPECT_EQ(g.InterfaceVersion, QStringLiteral("V7.1"));
  EXPECT_EQ(protocol.GetVersion(false), QString());
  EXPECT_EQ(seams.prompts.messages().size(), 1);

  // An endless answer without LF is not a version.
  link.onWait([this](int ms) {
    seams.clock.advance(1);
    Q_UNUSED(ms);
    link.feed(QByteArray(10, 'V'));
  });
  EXPECT_EQ(protocol.GetVersion(false), QString());
  EXPECT_LT(seams.clock.monotonicMs() - start, 3100 * 2);

  // A bare LF answers an empty version.
  link.onWait([this](int) { link.feed("\n"); });
  EXPECT_EQ(protocol.GetVersion(true), QString());
  EXPECT_EQ(g.InterfaceVersion, QString());
  EXPECT_EQ(protocol.GetVersion2(), QString());

  // The port search's request: only the LF comes off, the version kept stays, and silence is quiet.
  g.InterfaceVersion = QStringLiteral("V7.1");
  link.clearWrites();
  link.onWait([this](int ms) {
    seams.clock.advance(ms);
    if (link.InBufferCount() == 0) link.feed("V9.2\r\n");
  });
  EXPECT_EQ(protocol.GetVersion2(), QStringLiteral("V9.2\r"));
  EXPECT_EQ(link.written(), QByteArray("V\n"));
  link.onWait([this](int ms) { seams.clock.advance(ms); });
  const qsizetype shown = seams.prompts.messages().size();
  EXPECT_EQ(protocol.GetVersion2(), QString());
  EXPECT_EQ(seams.prompts.messages().size(), shown);
  EXPECT_EQ(g.InterfaceVersion, QStringLiteral("V7.1"));
}

TEST_F(Protocol3Test, SensorTestReadsOneBitPerLane) {
  g.NumLanes = 4;
  link.onWait([](int) {});
  link.feed("9\r");
  protocol.SensorVerification();
  EXPECT_EQ(protocol.SensorStatus(), (std::array<int16_t, 9>{0, 1, 0, 0, 1, 0, 0, 0, 0}));
  appSettings().installationControls.SensorIndex = 1;  // infrared
  link.feed("9\r");
  protocol.SensorVerification();
  EXPECT_EQ(protocol.SensorStatus(), (std::array<int16_t, 9>{0, 0, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(protocol.SensorBit(), (std::array<int16_t, 9>{0, 3, 2, 1, 0, 7, 6, 5, 4}));
}

TEST_F(Protocol3Test, PortSearchTakesTheFirstPortThatAnswers) {
  link.failNextOpen(AppError(ErrorNo::InvalidPortNumber));
  link.onWait([this](int ms) {
    seams.clock.advance(ms);
    if (link.CommPort() == 3 && link.InBufferCount() == 0) link.feed("V3.0\r\n");
  });
  EXPECT_EQ(protocol.AutoDetectComPort(), 3);
  EXPECT_TRUE(link.PortOpen());

  link.onWait([this](int ms) { seams.clock.advance(ms); });
  EXPECT_EQ(protocol.AutoDetectComPort(), 0);
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(seams.prompts.messageTexts(), QStringList{QStringLiteral("Quorvel Hardware Not Found")});
}

}  // namespace
