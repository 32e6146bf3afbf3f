#pragma once
// Selling track time per lane: the procedures of the sell-time window "Time" (its model is
// model/selltimewindow).
//
// The operator sells minutes to the ticked lanes, OK starts each sold lane's count-down, and a
// 500 ms tick counts it down. While a lane's time runs it is in the lane mask of the relay command
// that the tick sends during a race, so the lane has power while its bought minutes run.
//
// The sold minutes live in SellMinutesByLane; the labels only show them. Seconds are 32-bit, and
// the count-down is measured on the program's monotonic clock, so a rental of many hours counts
// right and a change of the wall clock (daylight saving, a time server) neither adds nor takes
// rented time. A late tick catches up.
#include "common/hookslots.h"
#include "model/racestate.h"
#include "model/selltimewindow.h"

#include <QStringList>
#include <cstdint>
#include <functional>

namespace vyn {
namespace frmTime {

inline constexpr int kTickMs = 500;
inline constexpr int32_t kRowTwips = 580;
// The largest number of minutes a lane can hold: its seconds still fit in 32 bits.
inline constexpr int32_t kMaxSellMinutes = 2147483647 / 60;

// The step list, in its order.
const QStringList& TimeIncrements();

// What the window asks of others. Unset calls do nothing.
#define VYN_SELL_TIME_SLOTS(SLOT)                                                  \
  /* Shows the settings login modally; a right password opens the selling controls \
     (OpenSellingControls). */                                                     \
  SLOT(void(), ShowLogin)
struct Calls {
  VYN_HOOK_SLOTS(VYN_SELL_TIME_SLOTS)
};
Calls& calls();

// The load step (only while selling time is enabled): lane colours, rows, heights, the step list
// at the step saved in the race format.
void Form_Load();
// Puts the selling controls away: lane boxes unticked and disabled, the step kept in
// TimeIncrementIndex, both selling frames hidden, "Sell Time" shown.
void HideSell();
// Minutes of the chosen step; 0 when none is chosen.
int32_t fIncrementValue();
// Clears the lane: not running, no minutes, nothing left; its labels "00:00" and "0:00:00".
void fResetRelay(int lane);
void cmbTimeIncrement_Click(int16_t index);
// "Sell Time": the login when the settings are password protected, else the selling controls.
void cmdSellTime_Click();
// Both selling frames shown, "Sell Time" hidden, 1200 twips taller, the lane boxes of lanes that
// are not disabled in the installation settings enabled.
void OpenSellingControls();
void cmdSelectAll_Click();
void cmdDeSelectAll_Click();
// Adds the step to every ticked lane that is not disabled, restarting its lap count.
void cmdIncrease_Click();
// Digit keys 1..NumLanes add the step to that lane (a disabled lane ignores its key).
void Form_KeyPress(int key);
void cmdDecrease_Click();
void cmdReset_Click();
// OK (also F2): starts the count-down of every sold lane that is not running, keeps the step in
// the race format file, puts the selling controls away and hides the window.
void cmdOK_Click();
// The 500 ms tick.
void tmrSellTime_Timer();
// Closing the window: while selling time is enabled it is only hidden (true: the close is
// cancelled); otherwise it unloads (false).
bool Form_Unload();
// Help: the user manual, as Help > User Manual opens it (not while a race runs).
void cmdHelp_Click();

// The lane colours on the sold and remaining labels of lanes 1..lanes (the race reset does this
// while selling time is enabled).
void ColorLaneLabels(int lanes);

}  // namespace frmTime
}  // namespace vyn
