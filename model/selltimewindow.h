#pragma once
// What the sell-time window "Time" shows, held in the core: the sold and remaining time of each
// lane, the lane boxes, the selling frames and the window's height. The sell-time procedures
// (track/selltime) and the lane names write it; the window draws it.
#include "model/racescreen.h"
#include "model/racestate.h"

#include <cstdint>

namespace vyn {

// What the window shows. Labels are indexed by lane 1..8.
struct SellTimeWindow {
  LaneArray<ScreenLabel> lblTimeSold;       // sold time "hh:mm" (design text "00:00")
  LaneArray<ScreenLabel> lblTimeRemaining;  // time left (design text "0:00:00")
  LaneArray<bool> chkSelect{};              // "Select Lane" ticked
  LaneArray<bool> chkSelectEnabled{};
  LaneArray<bool> RowVisible{};             // rows 1..NumLanes
  int16_t cmbTimeIncrement = -1;            // list position of the step, -1 none
  bool SellingFramesVisible = false;        // Frame1 (Increase, Decrease, By:) and Frame2 (Reset, Select All ...)
  bool cmdSellTimeVisible = true;
  int32_t HeightTwips = 0;
  bool tmrSellTimeEnabled = false;
  bool Visible = false;
  bool Loaded = false;  // the load step has run
  SellTimeWindow();
};

// The one sell-time window of the program.
extern SellTimeWindow sellTimeWindow;

}  // namespace vyn
