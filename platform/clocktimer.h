#pragma once
// A timer on the program's clock: its events are due every interval milliseconds of the clock in
// `vyn::services()`. A Qt timer wakes it when the next event is due; tests move a manual clock
// and call poll(), which raises every event that is due, so no test waits.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace vyn {

class ClockTimer : public QObject {
  Q_OBJECT
public:
  explicit ClockTimer(QObject* parent = nullptr);

  void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  // A new interval counts from now (inside an event: from that event's time).
  void setInterval(int ms);
  int interval() const { return interval_; }
  // Switching on counts the first interval from the clock's now, also inside an event: a timer
  // switched off and on again around a wait in its own event (a message box) raises nothing late
  // for the time it waited.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Raises every event due by the clock now, each at its own time.
  void poll();

private:
  void arm();
  int64_t nowMs() const;
  QTimer wake_;
  std::function<void()> handler_;
  int interval_ = 1000;
  bool enabled_ = false;
  int64_t dueMs_ = 0;
  int64_t eventMs_ = -1;  // the time of the event being raised, -1 outside one
};

}  // namespace vyn
