/*
 * Holds the sell-time window's state; lanes 1..8 start with zero-time captions, while index 0
 * stays untouched.
 */
#include "model/selltimewindow.h"

namespace vyn {

SellTimeWindow sellTimeWindow;

SellTimeWindow::SellTimeWindow() {
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    lblTimeSold[size_t(lane)].Caption = QStringLiteral("00:00");
    lblTimeRemaining[size_t(lane)].Caption = QStringLiteral("0:00:00");
  }
}

}  // namespace vyn
