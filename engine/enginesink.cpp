/*
 * Passes what the protocol object reports or asks for on to the race engine without keeping state
 * of its own: the clock lives in g.HwTimeMs, the button state in raceScreen.
 */
#include "engine/enginesink.h"

#include "engine/lapcount.h"
#include "engine/racecontrol.h"
#include "engine/raceengine.h"
#include "engine/startsequence.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "track/clsprotocol3.h"

namespace vyn::track {

int32_t EngineSink::RaceClock() { return g.HwTimeMs; }

void EngineSink::SetRaceClock(int32_t t) { g.HwTimeMs = t; }

void EngineSink::CountLap(int16_t lane, int32_t t) { race::CountLap(lane, t); }

void EngineSink::CountDoubtfulLap(int16_t lane, int32_t t) { race::CountDoubtfulLap(lane, t); }

StartButton EngineSink::StartState() { return raceScreen.cmdStartState; }

void EngineSink::cmdStart_Click() {
  race::cmdStart_Click();
  startseq::RedrawMainWindow();
}

void EngineSink::PauseButton(float delay) { race::PauseButton(delay); }

void EngineSink::RestartLapTiming() { race::RestartLapTiming(); }

void InstallProtocol() {
  // Static because setSink is given its address, which must stay valid after this call; a second
  // call would reuse the same sink.
  static EngineSink sink;
  Protocol = std::make_unique<clsProtocol3>();
  Protocol->setSink(&sink);
}

}  // namespace vyn::track
