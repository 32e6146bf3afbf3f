#pragma once
// The program's link between the protocol object and the race engine: the time the interface
// reports moves the race clock (g.HwTimeMs) on, crossings are counted by the lap counter, the
// track-call button reads and presses the start button of the race screen.
#include "track/tracksink.h"

namespace vyn::track {

// The track-call button presses race control's start button (the main window drawn again) or asks
// for its delayed pause.
class EngineSink final : public TrackSink {
public:
  int32_t RaceClock() override;
  void SetRaceClock(int32_t t) override;
  void CountLap(int16_t lane, int32_t t) override;
  void CountDoubtfulLap(int16_t lane, int32_t t) override;
  StartButton StartState() override;
  void cmdStart_Click() override;
  void PauseButton(float delay) override;
  void RestartLapTiming() override;
};

// Creates the one protocol object (a clsProtocol3) reporting to the race engine; the race loop reads
// the port through it and the race-state reset clears its sensor bits.
void InstallProtocol();

}  // namespace vyn::track
