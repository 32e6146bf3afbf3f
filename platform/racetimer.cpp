/*
 * Turns a Qt timer, set to 30 ms at first, into handler calls that carry the time really elapsed
 * on the services' clock, so a late event reports its whole delay.
 */
#include "platform/racetimer.h"

#include "platform/services.h"

#include <algorithm>

namespace vyn {

RaceTimer::RaceTimer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(30);
  connect(&timer_, &QTimer::timeout, this, &RaceTimer::fire);
}

void RaceTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) {
    lastMs_ = services().clock().monotonicMs();
    timer_.start();
  } else {
    timer_.stop();
  }
}

void RaceTimer::fire() {
  if (!enabled_) return;
  const int64_t now = services().clock().monotonicMs();
  // A clock that stepped back counts as 0, and the upper limit keeps the cast to int32_t exact.
  const int64_t elapsed = std::clamp<int64_t>(now - lastMs_, 0, INT32_MAX);
  lastMs_ = now;
  if (handler_) handler_(int32_t(elapsed));
}

}  // namespace vyn
