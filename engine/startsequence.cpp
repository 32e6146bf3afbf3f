/*
 * Runs the start sequences as step machines on clock timers: the count-down, the two kinds of
 * lights, and the pause and skip of the delay between heats. Timer events move a sequence one step
 * on and write the outcome into the shared raceScreen and flagDisplay models, which the main
 * window draws on RedrawMainWindow. Lights gives green at step 6, where it starts the race loop
 * and the track interface, and finish then hands the start button back. Load has to come before
 * the timer events, and onUnload tells the owner that a sequence has ended.
 */
#include "engine/startsequence.h"

#include "engine/finishrules.h"
#include "engine/raceengine.h"
#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "platform/clocktimer.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/racetimer.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/modsound.h"
#include "settings/options.h"
#include "setup/raceformatdialog.h"
#include "setup/rotation.h"
#include "track/iprotocol.h"

#include <cmath>

namespace vyn::startseq {

namespace {

// Without a Protocol object the request is dropped, so the sequences run the same with no track
// interface.
void relay(bool on) {
  if (Protocol) Protocol->SendRelayON(on);
}

void playIf(int sound, const QString& file) {
  if (ModSound::RaceSoundOn[size_t(sound)] != 0) ModSound::PlayRaceWav(file);
}

constexpr int kGetReady = 6;
constexpr int kGo = 7;

}  // namespace

MainWindowCalls& mainWindowCalls() {
  static MainWindowCalls calls;
  return calls;
}

void RedrawMainWindow() {
  if (mainWindowCalls().redraw) mainWindowCalls().redraw();
}

// --- Count-down ---

Countdown::Countdown() {
  tmrCountDown.setInterval(1000);
  tmrCountDown.setHandler([this] { tmrCountDown_Timer(); });
}

void Countdown::Load() {
  running_ = true;
  cmdPauseDelayCaption = QStringLiteral("&Pause Delay");
  raceScreen.cmdStartEnabled = false;
  RedrawMainWindow();
  raceScreen.delay.StartLeftSec = appSettings().startDelaySec();
  lblCountDown.clear();
  tmrCountDown.setEnabled(true);
}

// With a delay of 3 the events show 3, 2, 1 and 0; the fifth finds -1 and closes, five seconds
// after Load if nothing paused it. The test comes before the display, so -1 is not shown.
void Countdown::tmrCountDown_Timer() {
  int16_t& left = raceScreen.delay.StartLeftSec;
  if (left < 0) {
    unload();
    return;
  }
  lblCountDown = QString::number(left);
  left = int16_t(left - 1);
}

// The caption itself holds the state, so its text must match the one Load sets, ampersand
// included. Pausing leaves StartLeftSec alone, and the count goes on from there.
void Countdown::cmdPauseDelay_Click() {
  if (cmdPauseDelayCaption == QLatin1String("&Pause Delay")) {
    tmrCountDown.setEnabled(false);
    cmdPauseDelayCaption = QStringLiteral("&Continue Delay");
  } else {
    tmrCountDown.setEnabled(true);
    cmdPauseDelayCaption = QStringLiteral("&Pause Delay");
  }
}

// The running_ test keeps a late call from enabling the start button and running onUnload a second
// time.
void Countdown::cmdSkip_Click() {
  if (!running_) return;
  raceScreen.cmdStartEnabled = true;
  RedrawMainWindow();
  unload();
}

void Countdown::unload() {
  tmrCountDown.setEnabled(false);
  // Cleared before onUnload, so a handler that asks running() gets false and one that loads again
  // is not undone afterwards.
  running_ = false;
  if (onUnload) onUnload();
}

// --- Formula-1 and drag-racing lights ---

Lights::Lights(Kind kind) : kind_(kind) {
  timer.setHandler([this] { Timer(); });
}

bool Lights::Load() {
  if (running_) return false;
  running_ = true;
  continued_ = raceScreen.cmdStartState == StartButton::Continue;
  Shape1.fill(kLampDark);
  raceScreen.cmdStartEnabled = false;
  RedrawMainWindow();
  if (kind_ == Kind::Formula1) {
    Clock& clock = services().clock();
    services().random().seed(uint32_t(clock.now().toMSecsSinceEpoch()));
  }
  poweredAtLoad_ = appSettings().powerBeforeGreen();
  // The option is kept in poweredAtLoad_, so Escape takes back the power switched on here even if
  // the option changes meanwhile.
  if (poweredAtLoad_) relay(true);
  playIf(kGetReady, QStringLiteral("Get Ready.wav"));
  // Step 1 lights nothing. The Formula-1 reds come 2, 3, 4 and 5 seconds after Load; the drag
  // yellows come at 1.5, 2 and 2.5 seconds and green at 3.
  Step = 1;
  timer.setInterval(kind_ == Kind::Formula1 ? 1000 : 500);
  timer.setEnabled(true);
  if (onLampsChanged) onLampsChanged();
  return true;
}

void Lights::lamp(int index, int32_t color) {
  Shape1[size_t(index)] = color;
  if (onLampsChanged) onLampsChanged();
}

void Lights::Timer() {
  const int16_t step = Step;
  // Step moves on before the work is done, so greenDone() is already true while green() runs.
  Step = int16_t(Step + 1);
  if (kind_ == Kind::Formula1) {
    if (step >= 2 && step <= 5) {
      lamp(step - 2, kLampRed);
      ModSound::PlayRaceWav(QStringLiteral("beep.wav"));
    }
    if (step == 5) {
      // A next() of 0.5 gives 2500 ms, used as the interval up to step 6.
      HoldTicks = int16_t(std::floor(services().random().next() * 3000.0 + 1000.0));
      timer.setInterval(HoldTicks);
    } else if (step == 6) {
      green();
      timer.setInterval(500);
    } else if (step == 7) {
      finish();
    }
    return;
  }
  switch (step) {
    case 3:
      // Lamp 0 only while the drag tree is still the chosen start method; the beep in any case.
      if (appSettings().startMethod() == StartMethods::Drag) lamp(0, kLampYellow);
      ModSound::PlayRaceWav(QStringLiteral("beep.wav"));
      break;
    case 4:
    case 5:
      lamp(step - 3, kLampYellow);
      ModSound::PlayRaceWav(QStringLiteral("beep.wav"));
      break;
    case 6:
      green();
      break;
    case 7:
      finish();
      break;
    default:
      break;
  }
}

void Lights::green() {
  const bool powerOn = g.RaceOverState == 0;
  if (kind_ == Kind::Formula1) {
    Shape1.fill(kLampGreen);
    if (onLampsChanged) onLampsChanged();
    playIf(kGo, QStringLiteral("Go.wav"));
  } else {
    // The tree asks for power before its lamp and sound; the Formula-1 lights wait for the request
    // after Protocol->Start(), which the tree then sends as well.
    if (powerOn) relay(true);
    lamp(3, kLampGreen);
    ModSound::PlayRaceWav(ModSound::RaceSoundOn[kGo] != 0 ? QStringLiteral("Go.wav") : QStringLiteral("beep.wav"));
  }
  // Crossings from before the start are not counted: what the port holds now is thrown away,
  // once (an interface that keeps sending cannot hold the start up).
  SerialLink& port = MSComm1();
  if (port.PortOpen()) port.DiscardInput();
  flagDisplay.Picture = FlagPicture::Green;
  modRotation::ShowOnDeck();
  // Switched on after the discard above, so the race loop begins with the old input gone.
  race::Timer1().setEnabled(true);
  if (Protocol) Protocol->Start();
  if (powerOn) relay(true);
  RedrawMainWindow();
}

void Lights::finish() {
  timer.setEnabled(false);
  raceScreen.cmdStartEnabled = true;
  // The automatic delay between heats is on (and the format offers it): the label says so.
  if (g.RaceFormat.AutoDelay == 1 && g.RaceFormat.HeatRace != 0 && optionBoxesEnabled.AutoDelay) {
    raceScreen.lblRaceOverVisible = true;
    raceScreen.lblRaceOverCaption = QStringLiteral("Auto Delay");
    flagDisplay.RaceOverForeColor = kLampGreen;
  }
  StartButton& state = raceScreen.cmdStartState;
  // The tree sets Pause whatever the state was. Formula-1 leaves a state other than Start or
  // Continue as it is.
  if (kind_ == Kind::Drag || state == StartButton::Start || state == StartButton::Continue) {
    state = StartButton::Pause;
  }
  RedrawMainWindow();
  unload();
}

void Lights::RightClick() {
  // After green Step is at least 7, and setting it back to 6 would run green() again. The interval
  // is not shortened: during the Formula-1 hold Step is already 6, so the click changes nothing.
  if (running_ && Step <= 6) Step = 6;
}

void Lights::Escape() {
  if (!running_ || greenDone()) return;
  timer.setEnabled(false);
  unload();
  if (poweredAtLoad_) relay(false);
  if (continued_) {
    // Back to the pause the sequence was to end.
    raceScreen.cmdStartState = StartButton::Continue;
    raceScreen.cmdStartEnabled = true;
    flagDisplay.Picture = FlagPicture::Yellow;
  } else {
    race::Reset();
  }
  RedrawMainWindow();
}

// Does not stop the timer; finish and Escape do that before they call it.
void Lights::unload() {
  running_ = false;
  if (onUnload) onUnload();
}

// --- Rotation count-down ---

void RotationCountdown::Form_Load() { modRotation::ShowOnDeck(); }

void RotationCountdown::cmdPause_Click() {
  const bool pause = cmdPauseCaption == QLatin1String("&Pause");
  race::tmrDelayRotate().setEnabled(!pause);
  cmdPauseCaption = pause ? QStringLiteral("&Continue") : QStringLiteral("&Pause");
}

void RotationCountdown::cmdSkip_Click() {
  race::tmrDelayRotate().setEnabled(true);
  raceScreen.delay.RotateLeftSec = 0;
}

void RotationCountdown::Form_Unload() {
  race::tmrDelayRotate().setEnabled(true);
  // Brings the caption back in line with the running timer, since cmdPause_Click decides by the
  // caption.
  cmdPauseCaption = QStringLiteral("&Pause");
}

}  // namespace vyn::startseq
