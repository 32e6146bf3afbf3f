// The reader of the line protocol on any byte stream, against a plain model of the protocol: the
// same crossings stamped with the same clock, the same dropped increments, a clock that never goes
// back or past 32 bits, and digits waiting for their CR kept as the model keeps them; then the same
// with an allowance of interface time, which the increments added never overdraw.
#include "track/linereader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Event {
  int kind;  // 1 crossing, 2 track call, 3 dropped increment, 4 noise
  int lane;
  int32_t clock;
  bool operator==(const Event&) const = default;
};

// The protocol as written down: an increment is the decimal number of the digits before a CR.
// With an allowance, an increment above what is left of it (or too long for any clock) is noise:
// not added; each increment added is taken off it.
std::vector<Event> model(const uint8_t* data, size_t size, int32_t start, int64_t* allowance, int32_t* end) {
  std::vector<Event> events;
  std::string digits;
  int64_t clock = start;
  for (size_t i = 0; i < size; ++i) {
    const char c = char(data[i]);
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '\r') {
      const size_t first = digits.find_first_not_of('0');
      const std::string significant = first == std::string::npos ? std::string() : digits.substr(first);
      const int64_t value = significant.size() > 10 ? -1 : (significant.empty() ? 0 : std::stoll(significant));
      if (allowance != nullptr && (value < 0 || value > *allowance)) {
        events.push_back({4, 0, int32_t(clock)});
      } else if (value < 0 || value > 2147483647 || clock + value > 2147483647) {
        events.push_back({3, 0, int32_t(clock)});
      } else {
        clock += value;
        if (allowance != nullptr) *allowance -= value;
      }
      digits.clear();
    } else if (c >= 'A' && c <= 'H') {
      events.push_back({1, c - 'A' + 1, int32_t(clock)});
    } else if (c == 'W') {
      events.push_back({2, 0, int32_t(clock)});
    }
  }
  *end = int32_t(clock);
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // The first four bytes are the clock to start from (not negative), the rest the stream.
  const int32_t start = int32_t((uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3]) &
                                0x7fffffffu);
  data += 4;
  size -= 4;

  // Without an allowance, then with one as large as the start value, from a clock at 0.
  for (const bool limited : {false, true}) {
    vyn::track::LineReader reader;
    int32_t clock = limited ? 0 : start;
    int64_t allowance = start;
    int64_t modelAllowance = start;
    std::vector<Event> events;
    for (size_t i = 0; i < size; ++i) {
      const int32_t before = clock;
      switch (reader.read(char(data[i]), clock, limited ? &allowance : nullptr)) {
        case vyn::track::LineReader::Item::None: break;
        case vyn::track::LineReader::Item::Crossing: events.push_back({1, reader.lane(), clock}); break;
        case vyn::track::LineReader::Item::TrackCall: events.push_back({2, 0, clock}); break;
        case vyn::track::LineReader::Item::ClockError: events.push_back({3, 0, clock}); break;
        case vyn::track::LineReader::Item::Noise: events.push_back({4, 0, clock}); break;
      }
      if (clock < before) std::abort();
      if (reader.lastChar() != char(data[i])) std::abort();
      if (allowance < 0) std::abort();
    }
    int32_t expectedEnd = 0;
    const std::vector<Event> expected =
        model(data, size, limited ? 0 : start, limited ? &modelAllowance : nullptr, &expectedEnd);
    if (expected != events || clock != expectedEnd || allowance != modelAllowance) std::abort();
  }
  return 0;
}
