#pragma once
// Counts kept in 16 bits (laps, points, their totals and their corrections) follow one rule: a
// count stops at the end of its range. Going up it stays at 32767, going down at -32768; it never
// wraps round to the other end, whether it is counted up one by one, corrected by hand or summed.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace vyn {

// value held within the range of T: its largest value above it, its smallest below it.
template <typename T>
constexpr T heldInRange(int64_t value) {
  return T(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A 16-bit count of value (a sum worked out in a wider type).
constexpr int16_t count16(int64_t value) { return heldInRange<int16_t>(value); }

// Adds step (negative: takes off) to a 16-bit count, which stops at its limits.
constexpr void addToCount(int16_t& count, int64_t step) { count = count16(int64_t(count) + step); }

}  // namespace vyn
