// The reader of the line protocol on any byte stream, against a plain model of the protocol: the
// same increments (or digit runs too long for any clock), the same crossings and track calls, and
// digits waiting for their CR kept as the model keeps them. Then the protocol itself on the same
// bytes read in pieces, the program's clock moving on between them, the interface paused and
// started and the port opened again as the bytes say: the race clock never goes back, no crossing
// is stamped before the one before it, and noise is told once at most.
#include "engine/programstate.h"
#include "model/racestate.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "track/clsprotocol3.h"
#include "track/linereader.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Event {
  int kind;       // 1 crossing, 2 track call, 3 increment, 4 increment too long for any clock
  int64_t value;  // the lane of a crossing, the milliseconds of an increment
  bool operator==(const Event&) const = default;
};

constexpr int64_t kMaxClock = 2147483647;

// The value of a digit run: -1 when it is past any clock.
int64_t valueOf(const std::string& digits) {
  const size_t first = digits.find_first_not_of('0');
  const std::string significant = first == std::string::npos ? std::string() : digits.substr(first);
  if (significant.size() > 10) return -1;
  const int64_t value = significant.empty() ? 0 : std::stoll(significant);
  return value > kMaxClock ? -1 : value;
}

// The protocol as written down: an increment is the decimal number of the digits before a CR.
std::vector<Event> model(const uint8_t* data, size_t size, std::string* pending) {
  std::vector<Event> events;
  std::string digits;
  for (size_t i = 0; i < size; ++i) {
    const char c = char(data[i]);
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '\r') {
      const int64_t value = valueOf(digits);
      events.push_back(value < 0 ? Event{4, 0} : Event{3, value});
      digits.clear();
    } else if (c >= 'A' && c <= 'H') {
      events.push_back({1, c - 'A' + 1});
    } else if (c == 'W') {
      events.push_back({2, 0});
    }
  }
  *pending = digits;
  return events;
}

// Keeps the stamp of the last crossing and fails on one stamped before it.
class StampSink final : public vyn::TrackSink {
public:
  int32_t RaceClock() override { return vyn::g.HwTimeMs; }
  void SetRaceClock(int32_t t) override { vyn::g.HwTimeMs = t; }
  void CountLap(int16_t, int32_t t) override { stamp(t); }
  void CountDoubtfulLap(int16_t, int32_t t) override { stamp(t); }
  vyn::StartButton StartState() override { return vyn::StartButton::Pause; }
  void cmdStart_Click() override {}
  void PauseButton(float) override {}

private:
  void stamp(int32_t t) {
    if (t < last_) std::abort();
    last_ = t;
  }
  int32_t last_ = 0;
};

void runProtocol(const uint8_t* data, size_t size) {
  vyn::ScopedTestServices seams;
  vyn::ResetProgramState();
  vyn::g.NumLanes = 8;
  vyn::MemoryLink link;
  vyn::setMSComm1(&link);
  link.setPortOpen(true);
  StampSink sink;
  {
    vyn::clsProtocol3 protocol;
    protocol.setSink(&sink);
    // Each piece: a byte of what happens (the clock's step in 8 ms, a pause or start, an opening
    // of the port), a byte of its length, then its bytes.
    size_t i = 0;
    while (i + 1 < size) {
      const uint8_t what = data[i];
      const size_t length = std::min<size_t>(data[i + 1] & 0x3f, size - i - 2);
      i += 2;
      seams.clock.advance((what & 0x1f) * 8);
      if ((what & 0x60) == 0x20) protocol.Pause();
      if ((what & 0x60) == 0x40) protocol.Start();
      if ((what & 0x80) != 0) {
        link.setPortOpen(false);
        link.setPortOpen(true);
      }
      const int32_t before = vyn::g.HwTimeMs;
      link.feed(QByteArray(reinterpret_cast<const char*>(data + i), qsizetype(length)));
      protocol.GetData();
      if (vyn::g.HwTimeMs < before) std::abort();
      i += length;
    }
  }
  if (seams.prompts.messageTexts().count(vyn::track::NoiseNotice()) > 1) std::abort();
  vyn::setMSComm1(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vyn::track::LineReader reader;
  std::vector<Event> events;
  for (size_t i = 0; i < size; ++i) {
    switch (reader.read(char(data[i]))) {
      case vyn::track::LineReader::Item::None: break;
      case vyn::track::LineReader::Item::Crossing: events.push_back({1, reader.lane()}); break;
      case vyn::track::LineReader::Item::TrackCall: events.push_back({2, 0}); break;
      case vyn::track::LineReader::Item::Increment:
        events.push_back(reader.incrementTooLong() ? Event{4, 0} : Event{3, reader.increment()});
        break;
    }
    if (reader.lastChar() != char(data[i])) std::abort();
  }
  std::string pending;
  if (model(data, size, &pending) != events) std::abort();
  // Digits still waiting read as their number, or as past any clock.
  const int64_t value = valueOf(pending);
  if (value < 0 ? reader.pending() <= kMaxClock : reader.pending() != value) std::abort();
  runProtocol(data, size);
  return 0;
}
