#include "engine/enginesink.h"

#include "engine/lapcount.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "track/clsprotocol3.h"

namespace vyn::track {

StartButtonCalls& startButtonCalls() {
  static StartButtonCalls calls;
  return calls;
}

void EngineSink::CountLap(int16_t lane, int32_t t) { race::CountLap(lane, t); }

StartButton EngineSink::StartState() { return raceScreen.cmdStartState; }

void EngineSink::cmdStart_Click() {
  if (startButtonCalls().cmdStart_Click) startButtonCalls().cmdStart_Click();
}

void EngineSink::PauseButton(float delay) {
  if (startButtonCalls().PauseButton) startButtonCalls().PauseButton(delay);
}

void EngineSink::RestartLapTiming() { race::RestartLapTiming(); }

void InstallProtocol() {
  static EngineSink sink;
  Protocol = std::make_unique<clsProtocol3>();
  Protocol->setSink(&sink);
}

}  // namespace vyn::track
