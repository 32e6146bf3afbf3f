#pragma once
// Per-lane values for key tests: every lane at a base value, the listed lanes changed.

#include "model/racestate.h"

#include <initializer_list>
#include <utility>

namespace vyntest {

// Best laps of 5000 ms, the listed lanes changed.
inline vyn::LaneArray<int32_t> bests(std::initializer_list<std::pair<int, int32_t>> changed) {
  vyn::LaneArray<int32_t> values{};
  for (int lane = 1; lane <= 8; ++lane) values[size_t(lane)] = 5000;
  for (auto [lane, value] : changed) values[size_t(lane)] = value;
  return values;
}
inline vyn::LaneArray<int16_t> counts(int16_t base, std::initializer_list<std::pair<int, int16_t>> changed) {
  vyn::LaneArray<int16_t> values{};
  for (int lane = 1; lane <= 8; ++lane) values[size_t(lane)] = base;
  for (auto [lane, value] : changed) values[size_t(lane)] = value;
  return values;
}

}  // namespace vyntest
