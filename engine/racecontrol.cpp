#include "engine/racecontrol.h"

#include "engine/raceengine.h"
#include "engine/racescreen.h"
#include "engine/racestate.h"
#include "engine/racetimer.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "settings/appsettings.h"
#include "settings/modsound.h"
#include "setup/racers.h"
#include "track/iprotocol.h"

namespace vyn::race {

RaceTimer* Timer1 = nullptr;

namespace {

// True while a pause waits for the coast; presses then are ignored, so that a continue never
// runs before the interface has been paused.
bool pausing = false;

void setLoop(bool on) {
  if (Timer1) Timer1->setEnabled(on);
}

void startPressed() {
  if (Protocol) Protocol->InitHardware();
  g.FirstLapMinus1 = int16_t(appSettings().firstLapNumber() - 1);
  ResetLapTimesArray();
  ResetSortedLapTimesArray();
  StartReset();
  if (modRotation::CurHeat == 1) ResetRacerArrays();
  InstantStart();
}

void pausePressed() {
  raceScreen.cmdStartEnabled = false;
  raceScreen.cmdStartCaption = QStringLiteral("Continue");
  raceScreen.lblRaceOverVisible = true;
  g.TrackCallActive = -1;
  if (ModSound::RaceSoundOn[8] != 0) ModSound::PlayRaceWav(QStringLiteral("Yellow Flag.wav"));
  if (Protocol) Protocol->SendRelayON(false);
  if (g.DemoMode != 0) setLoop(false);
  // The coast: crossings that come while the cars roll out are still counted.
  pausing = true;
  Delay(g.CoastTimeMs);
  pausing = false;
  if (Protocol) Protocol->Pause();
  g.RaceStartMs += g.CoastUncountedMs;
  raceScreen.cmdAbortEnabled = true;
  raceScreen.cmdStartEnabled = true;
}

void continuePressed() {
  g.RaceOverState = RaceOver::Running;
  raceScreen.cmdAbortEnabled = false;
  g.TrackCallActive = 0;
  InstantStart();
}

}  // namespace

void cmdStart_Click() {
  if (pausing) return;
  const QString caption = raceScreen.cmdStartCaption;
  if (caption == QLatin1String("Start")) {
    startPressed();
  } else if (caption == QLatin1String("Pause")) {
    pausePressed();
  } else if (caption == QLatin1String("Continue")) {
    continuePressed();
  }
}

void InstantStart() {
  ModSound::PlayRaceWav(QStringLiteral("Go.wav"));
  raceScreen.lblRaceOverVisible = false;
  raceScreen.cmdStartCaption = QStringLiteral("Pause");
  setLoop(true);
  if (Protocol) {
    Protocol->Start();
    Protocol->SendRelayON(true);
  }
  raceScreen.cmdStartEnabled = true;
}

void cmdAbort_Click() {
  if (g.RaceOverState == RaceOver::Over) return;
  if (g.RaceOverState == RaceOver::Running &&
      MsgBox(QStringLiteral("Are you sure you want to abort?\r\nAll Data will be lost"), MsgButtons::YesNo,
             MsgIcon::Question, QStringLiteral("Abort")) != MsgResult::Yes) {
    return;
  }
  setLoop(false);
  raceScreen.cmdStartCaption = QStringLiteral("Start");
  g.LapsNotSaved = 0;
  g.SummaryNotSaved = 0;
  Reset();
  StartReset();
  ResetLapTimesArray();
  ResetSortedLapTimesArray();
  ResetPointsArray();
  g.TrackCallActive = 0;
  g.RaceOverState = RaceOver::Running;
}

}  // namespace vyn::race
