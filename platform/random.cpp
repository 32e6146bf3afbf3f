#include "platform/random.h"

#include "platform/services.h"

namespace vyn {

double UniformRandom::next() {
  // 24 random bits give the same [0, 1) grid on every platform.
  return double(engine_() >> 8) / double(1u << 24);
}

double SequenceRandom::next() {
  if (values_.isEmpty()) return 0.0;
  const double v = values_.at(index_);
  index_ = (index_ + 1) % values_.size();
  return v;
}

void seedRandomFromClock() {
  services().random().seed(uint32_t(services().clock().now().toMSecsSinceEpoch() & 0xffffffffu));
}

}  // namespace vyn
