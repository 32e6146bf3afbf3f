#pragma once
// The program's link between the protocol object and the race engine: crossings are counted by
// the lap counter, the track-call button reads and presses the start button of the race screen.
#include "track/tracksink.h"

#include <functional>

namespace vyn::track {

// The start button's press (the main window's, drawn again) and the delayed track-call pause
// (race control's). The wiring sets them; unset, a track call that needs them does nothing.
struct StartButtonCalls {
  std::function<void()> cmdStart_Click;
  std::function<void(float)> PauseButton;
  // Every slot by name, for the wiring and its test.
  template <typename Visit>
  void forEachSlot(Visit&& visit) {
    visit("cmdStart_Click", cmdStart_Click);
    visit("PauseButton", PauseButton);
  }
};
static_assert(sizeof(StartButtonCalls) == 2 * sizeof(std::function<void()>), "list a new slot in forEachSlot");
StartButtonCalls& startButtonCalls();

class EngineSink final : public TrackSink {
public:
  void CountLap(int16_t lane, int32_t t) override;
  StartButton StartState() override;
  void cmdStart_Click() override;
  void PauseButton(float delay) override;
  void RestartLapTiming() override;
};

// Creates the one protocol object (a clsProtocol3) reporting to the race engine (the wiring lets
// the race loop's reads and the race-state reset reach it).
void InstallProtocol();

}  // namespace vyn::track
