#pragma once
// The race loop's periodic timer: a precise Qt timer that, on each event, hands its handler the
// milliseconds elapsed since the previous event (or since it was switched on), measured on the
// program's clock.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace vyn {

class RaceTimer : public QObject {
  Q_OBJECT
public:
  explicit RaceTimer(QObject* parent = nullptr);

  // The event handler; gets the elapsed milliseconds.
  void setHandler(std::function<void(int32_t)> handler) { handler_ = std::move(handler); }

  void setInterval(int ms) { timer_.setInterval(ms); }
  int interval() const { return timer_.interval(); }

  // Switching on starts the elapsed count afresh; switching off stops the events.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // One event now, as the timer raises it (tests and the timer itself).
  void fire();

private:
  QTimer timer_;
  std::function<void(int32_t)> handler_;
  int64_t lastMs_ = 0;
  bool enabled_ = false;
};

}  // namespace vyn
