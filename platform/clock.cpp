/*
 * Real time is counted on the steady clock from construction, so changing the system time cannot
 * disturb a wait; the manual clock instead adds the wait to its counter.
 */
#include "platform/clock.h"

#include "platform/services.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>

namespace vyn {
namespace {
int64_t steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SystemClock::SystemClock() : start_(steadyMs()) {}

int64_t SystemClock::monotonicMs() const { return steadyMs() - start_; }

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

void SystemClock::waitProcessingEvents(int32_t ms) {
  if (ms <= 0) return;
  const int64_t deadline = monotonicMs() + ms;
  while (deadline > monotonicMs()) {
    if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Gives up the CPU between passes; a slow event handler can make the wait overrun, since the
    // deadline is tested only between them.
    QThread::msleep(1);
  }
}

void ManualClock::waitProcessingEvents(int32_t ms) {
  waits_.push_back(ms);
  if (during_) during_(ms);
  if (ms > 0) ms_ += ms;
}

void Delay(int32_t ms) { services().clock().waitProcessingEvents(ms); }

}  // namespace vyn
