#pragma once
// The reader of the interface's line protocol, one byte at a time: decimal digits ended by CR are
// a millisecond increment of the clock, "A".."H" a crossing of lane 1..8, "W" the track-call
// button; every other byte means nothing to it. Digits that arrive without their CR wait for it
// (the protocol clears them when the port is opened again or noise comes between them).
//
// The reader only says what it read; the protocol decides what an increment is worth.
#include <cstdint>

namespace vyn::track {

class LineReader {
public:
  enum class Item {
    None,       // nothing to do (a digit, a byte that means nothing)
    Increment,  // a CR: increment() milliseconds, or a digit run too long for any clock
    Crossing,   // a crossing of lane()
    TrackCall,  // the track-call button
  };

  Item read(char c) {
    lastChar_ = c;
    if (c >= '0' && c <= '9') {
      if (!tooLong_) {
        pending_ = pending_ * 10 + (c - '0');
        if (pending_ > kMaxClock) tooLong_ = true;
      }
      return Item::None;
    }
    if (c == '\r') {
      increment_ = pending_;
      clearPending();
      return Item::Increment;
    }
    if (c >= 'A' && c <= 'H') {
      lane_ = int16_t(c - 'A' + 1);
      return Item::Crossing;
    }
    return c == 'W' ? Item::TrackCall : Item::None;
  }

  // Forgets digits still waiting for their CR.
  void clearPending() {
    pending_ = 0;
    tooLong_ = false;
  }

  // The lane of the last crossing, 1..8.
  int16_t lane() const { return lane_; }
  char lastChar() const { return lastChar_; }
  // The digits read since the last CR, as a number (kMaxClock + 1 or more when too long).
  int64_t pending() const { return pending_; }
  // The increment of the last CR as a number (above kMaxClock when it had too many digits).
  int64_t increment() const { return increment_; }
  bool incrementTooLong() const { return increment_ > kMaxClock; }

  static constexpr int64_t kMaxClock = 2147483647;

private:
  int64_t pending_ = 0;
  bool tooLong_ = false;
  int64_t increment_ = 0;
  int16_t lane_ = 0;
  char lastChar_ = 0;
};

}  // namespace vyn::track
