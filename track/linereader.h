#pragma once
// The reader of the interface's line protocol, one byte at a time: decimal digits ended by CR are
// a millisecond increment of the clock, "A".."H" a crossing of lane 1..8, "W" the track-call
// button; every other byte means nothing. Digits that arrive without their CR wait for it (the
// protocol clears them when the port is opened again).
//
// Given an allowance (the interface time that can have passed and not been reported yet, as the
// protocol keeps it on the program's clock), an increment above it cannot be the interface's: it
// is noise, and is not added. Each increment added is taken off the allowance.
#include <cstdint>

namespace vyn::track {

class LineReader {
public:
  enum class Item {
    None,        // nothing to do (a digit, an ignored byte, a CR that added its increment)
    Crossing,    // a crossing of lane(), stamped with the clock as it stands
    TrackCall,   // the track-call button
    ClockError,  // a CR whose increment was dropped: past the 32-bit clock, or too many digits
                 // when no allowance is given
    Noise,       // a CR whose increment is above the allowance (or has too many digits): not added
  };

  // Reads one byte; a CR adds its increment to clock (and takes it off *allowance when given).
  Item read(char c, int32_t& clock, int64_t* allowance = nullptr) {
    lastChar_ = c;
    if (c >= '0' && c <= '9') {
      if (digits_ < kMaxCountedDigits) ++digits_;
      if (!tooLong_) {
        pending_ = pending_ * 10 + (c - '0');
        if (pending_ > kMaxClock) tooLong_ = true;
      }
      return Item::None;
    }
    if (c == '\r') {
      const int64_t value = pending_;
      const bool tooLong = tooLong_;
      increment_ = value;
      incrementDigits_ = digits_;
      clearPending();
      if (allowance != nullptr && (tooLong || value > *allowance)) return Item::Noise;
      if (tooLong || int64_t(clock) + value > kMaxClock) return Item::ClockError;
      clock = int32_t(clock + value);
      if (allowance != nullptr) *allowance -= value;
      return Item::None;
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
    digits_ = 0;
  }

  // The lane of the last crossing, 1..8.
  int16_t lane() const { return lane_; }
  char lastChar() const { return lastChar_; }
  // The digits read since the last CR, as a number (kMaxClock + 1 or more when too long).
  int64_t pending() const { return pending_; }
  // The increment of the last CR as a number (above kMaxClock when it had too many digits), and
  // how many digits it had (counted up to kMaxCountedDigits).
  int64_t increment() const { return increment_; }
  int incrementDigits() const { return incrementDigits_; }
  bool incrementTooLong() const { return increment_ > kMaxClock; }

  static constexpr int64_t kMaxClock = 2147483647;
  static constexpr int kMaxCountedDigits = 1000000;

private:
  int64_t pending_ = 0;
  bool tooLong_ = false;
  int digits_ = 0;
  int64_t increment_ = 0;
  int incrementDigits_ = 0;
  int16_t lane_ = 0;
  char lastChar_ = 0;
};

}  // namespace vyn::track
