// The reader of the line protocol on any byte stream, against a plain model of the protocol: the
// same crossings stamped with the same clock, the same dropped increments, a clock that never goes
// back or past 32 bits, and digits waiting for their CR kept as the model keeps them.
#include "track/linereader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Event {
  int kind;  // 1 crossing, 2 track call, 3 dropped increment
  int lane;
  int32_t clock;
  bool operator==(const Event&) const = default;
};

// The protocol as written down: an increment is the decimal number of the digits before a CR.
std::vector<Event> model(const uint8_t* data, size_t size, int32_t start, int32_t* end) {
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
      if (value < 0 || value > 2147483647 || clock + value > 2147483647) {
        events.push_back({3, 0, int32_t(clock)});
      } else {
        clock += value;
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

  vyn::track::LineReader reader;
  int32_t clock = start;
  std::vector<Event> events;
  for (size_t i = 0; i < size; ++i) {
    const int32_t before = clock;
    switch (reader.read(char(data[i]), clock)) {
      case vyn::track::LineReader::Item::None: break;
      case vyn::track::LineReader::Item::Crossing: events.push_back({1, reader.lane(), clock}); break;
      case vyn::track::LineReader::Item::TrackCall: events.push_back({2, 0, clock}); break;
      case vyn::track::LineReader::Item::ClockError: events.push_back({3, 0, clock}); break;
    }
    if (clock < before) std::abort();
    if (reader.lastChar() != char(data[i])) std::abort();
  }
  int32_t expectedEnd = 0;
  if (model(data, size, start, &expectedEnd) != events || clock != expectedEnd) std::abort();
  return 0;
}
