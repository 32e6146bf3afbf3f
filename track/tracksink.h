#pragma once
// Where the protocol delivers what the track interface reports: crossings go to the lap counter,
// the track-call button presses the start button. The main window implements it; tests record.
#include "model/racescreen.h"

#include <cstdint>

namespace vyn {

class TrackSink {
public:
  virtual ~TrackSink() = default;
  // A car crossed the sensor of lane 1..8 at interface clock t (frmVynTimer.CountLap).
  virtual void CountLap(int16_t lane, int32_t t) = 0;
  // A crossing read while the line may still carry noise that could not be seen, at about clock
  // t: counted only when a car can have driven a lap since the lane's last counted crossing, and
  // without a lap time.
  virtual void CountDoubtfulLap(int16_t lane, int32_t t) = 0;
  // The state of the start button (what its next press does).
  virtual StartButton StartState() = 0;
  // Presses the start button (frmVynTimer.cmdStart_Click).
  virtual void cmdStart_Click() = 0;
  // Pauses the race after delay seconds (frmVynTimer.PauseButton).
  virtual void PauseButton(float delay) = 0;
  // The clock of the crossings so far cannot be held against the next ones (the port was opened
  // again, noise came on the line, or the clock was set from the program's clock): each lane's
  // next crossing starts its lap timing again, without a lap time.
  virtual void RestartLapTiming() {}
};

}  // namespace vyn
