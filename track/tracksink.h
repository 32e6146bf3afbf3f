#pragma once
// Where the protocol delivers what the track interface reports: crossings go to the lap counter,
// the track-call button presses the start button, and the time the interface reports moves the
// race clock on. The race owns its clock; the protocol reads it and hands back where the reports
// brought it. The race engine implements it (track::EngineSink); tests record.
#include "model/racescreen.h"

#include <cstdint>

namespace vyn {

class TrackSink {
public:
  virtual ~TrackSink() = default;
  // The race clock now (ms): the clock the interface's next reports count on from, and that the
  // crossings read next are stamped with.
  virtual int32_t RaceClock() = 0;
  // The interface's reports brought the race clock to t (ms): told before the crossings and track
  // calls that came with them are handed on; a read that is not believed tells nothing.
  virtual void SetRaceClock(int32_t t) = 0;
  // A car crossed the sensor of lane 1..8 at race clock t.
  virtual void CountLap(int16_t lane, int32_t t) = 0;
  // A crossing read while the line may still carry noise that could not be seen, at about clock
  // t: counted only when a car can have driven a lap since the lane's last counted crossing, and
  // without a lap time.
  virtual void CountDoubtfulLap(int16_t lane, int32_t t) = 0;
  // The state of the start button (what its next press does).
  virtual StartButton StartState() = 0;
  // Presses the start button.
  virtual void cmdStart_Click() = 0;
  // Pauses the race after delay seconds.
  virtual void PauseButton(float delay) = 0;
  // The clock of the crossings so far cannot be held against the next ones (the port was opened
  // again, noise came on the line, or the clock was set from the program's clock): each lane's
  // next crossing starts its lap timing again, without a lap time.
  virtual void RestartLapTiming() {}
};

}  // namespace vyn
