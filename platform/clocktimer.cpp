/*
 * Raises events on the program's clock: enabling sets the due time, arm starts the one-shot Qt
 * timer, and poll raises what is due and arms again.
 */
#include "platform/clocktimer.h"

#include "platform/services.h"

#include <QPointer>
#include <algorithm>

namespace vyn {

ClockTimer::ClockTimer(QObject* parent) : QObject(parent) {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &ClockTimer::poll);
}

int64_t ClockTimer::nowMs() const { return eventMs_ >= 0 ? eventMs_ : services().clock().monotonicMs(); }

void ClockTimer::setInterval(int ms) {
  interval_ = std::max(1, ms);
  if (enabled_) {
    dueMs_ = nowMs() + interval_;
    arm();
  }
}

void ClockTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    dueMs_ = services().clock().monotonicMs() + interval_;
    arm();
  } else {
    wake_.stop();
  }
}

void ClockTimer::poll() {
  QPointer<ClockTimer> alive(this);
  const int64_t now = services().clock().monotonicMs();
  while (alive && enabled_ && now >= dueMs_) {
    eventMs_ = dueMs_;
    // Moved on before the handler runs, so a setInterval inside it can overwrite the due time.
    // With interval 100 and due 1000, a poll at 1250 raises 1000, 1100 and 1200.
    dueMs_ += interval_;
    if (handler_) handler_();
    // The handler may have deleted this timer, so no member may be touched.
    if (!alive) return;
    eventMs_ = -1;
  }
  if (alive && enabled_) arm();
}

void ClockTimer::arm() {
  const int64_t wait = dueMs_ - services().clock().monotonicMs();
  wake_.start(int(std::clamp<int64_t>(wait, 0, 1 << 30)));
}

}  // namespace vyn
