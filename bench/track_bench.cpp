// Bytes per second through the track interface reader: the line protocol's GetData reading a
// recorded-like stream (increments, lane letters) from a port in memory, into a counting sink and
// into the race engine's lap counter. The wire brings at most 960 bytes per second.
#include "engine/lapcount.h"
#include "model/racestate.h"
#include "platform/audio.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "track/clsprotocol3.h"
#include "track/clsprotocol10.h"
#include "track/linereader.h"
#include "engine/enginesink.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using namespace vyn;

class CountingSink final : public TrackSink {
public:
  int32_t RaceClock() override { return g.HwTimeMs; }
  void SetRaceClock(int32_t t) override { g.HwTimeMs = t; }
  void CountLap(int16_t lane, int32_t t) override {
    ++crossings;
    last = lane + t;
  }
  void CountDoubtfulLap(int16_t lane, int32_t t) override { CountLap(lane, t); }
  StartButton StartState() override { return StartButton::Start; }
  void cmdStart_Click() override {}
  void PauseButton(float) override {}
  int64_t crossings = 0;
  int64_t last = 0;
};

// About 64 KiB of what an interface sends during a race on eight lanes: clock increments every
// few tens of milliseconds, and crossings stamped with them.
QByteArray lineStream() {
  QByteArray s;
  int lane = 0;
  while (s.size() < 64 * 1024) {
    s += "37\r";
    s += "512\r";
    s += char('A' + lane);
    lane = (lane + 1) % 8;
  }
  return s;
}

QByteArray packetStream() {
  QByteArray s;
  int t = 0;
  while (s.size() < 64 * 1024) {
    t += 549;
    s += "@,time,0," + QByteArray::number(t) + "\r\n";
    s += "@,LT," + QByteArray::number(t % 8 + 1) + "," + QByteArray::number(t) + "\r\n";
  }
  return s;
}

// The interface time a stream of the line protocol brings: the sum of its increments.
int64_t lineStreamMs(const QByteArray& stream) {
  int64_t total = 0;
  track::LineReader reader;
  for (const char c : stream)
    if (reader.read(c) == track::LineReader::Item::Increment) total += reader.increment();
  return total;
}

// Reads the stream through the protocol once per iteration; before each read, prepare() puts the
// sink's side back to its start (outside the timing when it is given). The program's clock moves
// on by the stream's time before each read, as it does while an interface sends it.
template <typename ProtocolT>
void readThrough(benchmark::State& state, const QByteArray& stream, TrackSink& sink,
                 const std::function<void()>& prepare = {}) {
  const int64_t streamMs = lineStreamMs(stream);
  ScopedTestServices seams;
  // Lap sounds go to a player that keeps nothing: a recording one would hold every play.
  SilentWavePlayer silent;
  services().setWavePlayer(&silent);
  MemoryLink link;
  setMSComm1(&link);
  link.setPortOpen(true);
  ProtocolT protocol;
  protocol.setSink(&sink);
  protocol.InitSensorBits();
  protocol.Start();  // the interface times from here on
  for (auto _ : state) {
    if (prepare) {
      state.PauseTiming();
      prepare();
      state.ResumeTiming();
    }
    g.HwTimeMs = 0;
    seams.clock.advance(streamMs);
    link.feed(stream);
    protocol.GetData();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * stream.size());
  setMSComm1(nullptr);
}

// Crossings in a stream of the line protocol (one lane letter each).
int64_t lineCrossings(const QByteArray& stream) {
  int64_t n = 0;
  for (const char c : stream) n += c >= 'A' && c <= 'H' ? 1 : 0;
  return n;
}

void BM_GetDataCountingSink(benchmark::State& state) {
  CountingSink sink;
  readThrough<clsProtocol3>(state, lineStream(), sink);
  benchmark::DoNotOptimize(sink.last);
}
BENCHMARK(BM_GetDataCountingSink);

// Every crossing of the stream is a lap of 4.392 s on its lane, so each one is counted when the
// lanes start every iteration afresh; the counters show how many were.
void BM_GetDataLapCounter(benchmark::State& state) {
  auto fresh = std::make_unique<RaceState>();
  g = *fresh;
  g.NumLanes = 8;
  g.FirstLapMinus1 = -1;
  g.MinLapTimeSec = 1.0f;
  int64_t counted = 0;
  const auto countAndReset = [&counted] {
    for (int lane = 1; lane <= kMaxLanes; ++lane) {
      const size_t l = size_t(lane);
      counted += g.LapCountByLane[l] - g.FirstLapMinus1;
      g.LapCountByLane[l] = g.FirstLapMinus1;
      g.FinishLapByLane[l] = kFinishLapNotAssigned;
      g.LastTriggerMsByLane[l] = kNoCrossingSeenMs;
      g.LapStartMsByLane[l] = 0;
      g.LapEndMsByLane[l] = 0;
      g.BestLapMsByLane[l] = kNoBestLapMs;
    }
  };
  countAndReset();
  counted = 0;
  const QByteArray stream = lineStream();
  track::EngineSink sink;
  readThrough<clsProtocol3>(state, stream, sink, countAndReset);
  countAndReset();
  const double iterations = double(state.iterations());
  state.counters["crossings"] = double(lineCrossings(stream));
  state.counters["counted"] = iterations > 0 ? double(counted) / iterations : 0.0;
}
BENCHMARK(BM_GetDataLapCounter);

void BM_GetDataPackets(benchmark::State& state) {
  CountingSink sink;
  readThrough<clsProtocol10>(state, packetStream(), sink);
  benchmark::DoNotOptimize(sink.last);
}
BENCHMARK(BM_GetDataPackets);

}  // namespace

BENCHMARK_MAIN();
