#pragma once
// The one clock of the program. Race time comes from the track interface; this clock serves waits,
// time-outs, elapsed ticks of the race loop and the wall-clock time written into result files.
#include <QDateTime>
#include <QVector>
#include <cstdint>
#include <functional>

namespace vyn {

class Clock {
public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary start; never goes backwards.
  virtual int64_t monotonicMs() const = 0;
  // Local wall-clock date and time.
  virtual QDateTime now() const = 0;
  // Waits ms milliseconds while window events, timers and received data keep being handled.
  // A wait that is not positive returns at once.
  virtual void waitProcessingEvents(int32_t ms) = 0;
};

class SystemClock final : public Clock {
public:
  SystemClock();
  int64_t monotonicMs() const override;
  QDateTime now() const override;
  void waitProcessingEvents(int32_t ms) override;

private:
  int64_t start_;
};

// A clock that moves only when told: tests set and advance it, and a wait advances it at once.
class ManualClock final : public Clock {
public:
  int64_t monotonicMs() const override { return ms_; }
  QDateTime now() const override { return now_.addMSecs(ms_); }
  void waitProcessingEvents(int32_t ms) override;

  void setMs(int64_t ms) { ms_ = ms; }
  void advance(int64_t ms) { ms_ += ms; }
  void setNow(const QDateTime& when) { now_ = when.addMSecs(-ms_); }
  const QVector<int32_t>& waits() const { return waits_; }
  // Runs during each wait, before the clock moves on: what the events of the wait would do.
  void onWait(std::function<void(int32_t)> during) { during_ = std::move(during); }

private:
  std::function<void(int32_t)> during_;
  int64_t ms_ = 0;
  QDateTime now_ = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
  QVector<int32_t> waits_;
};

// ModTimeFuncitons.Delay: waits ms milliseconds on the program's clock, processing events.
void Delay(int32_t ms);

}  // namespace vyn
