#pragma once
// Bytes of every value, the same on every run: what a damaged file or a noisy line holds.

#include <QByteArray>
#include <cstdint>

namespace vyntest {

// Noise byte by byte: values 0..255 and uniform numbers in [0, 1) for when they come.
class NoiseSource {
public:
  explicit NoiseSource(uint32_t seed) : state_(seed) {}
  char byte() { return char(next() >> 24); }
  double uniform() { return double(next() >> 8) / double(1u << 24); }

private:
  uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }
  uint32_t state_;
};

inline QByteArray noise(int size, uint32_t seed) {
  QByteArray bytes;
  for (int i = 0; i < size; ++i) {
    seed = seed * 1664525u + 1013904223u;
    bytes += char(seed >> 24);
  }
  return bytes;
}

}  // namespace vyntest
