#pragma once
// Bytes of every value, the same on every run: what a damaged file or a noisy line holds.

#include <QByteArray>
#include <cstdint>

namespace vyntest {

inline QByteArray noise(int size, uint32_t seed) {
  QByteArray bytes;
  for (int i = 0; i < size; ++i) {
    seed = seed * 1664525u + 1013904223u;
    bytes += char(seed >> 24);
  }
  return bytes;
}

}  // namespace vyntest
