#include "engine/racecontrol.h"
#include "engine/startsequence.h"
#include "platform/clocktimer.h"

#include "common/textformat.h"
#include "settings/captions.h"
#include "model/enginetables.h"
#include "engine/finishrules.h"
#include "engine/raceengine.h"
#include "engine/raceover.h"
#include "platform/racetimer.h"
#include "engine/unsaved.h"
#include "model/mainmenus.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/modsound.h"
#include "setup/lateracer.h"
#include "setup/raceformatdialog.h"
#include "setup/rotation.h"
#include "setup/rotationtable.h"
#include "track/iprotocol.h"
#include "track/opencomport.h"

#include <algorithm>

namespace vyn::race {

namespace {

constexpr int kYellowFlagSound = 8;
constexpr int32_t kColorYellow = 0x00FFFF;  // &H00BBGGRR

// True while a pause waits for the coast; presses then are ignored, so that a continue never
// runs before the interface has been paused.
bool pausing = false;

void setLoop(bool on) { Timer1().setEnabled(on); }

void setState(StartButton state) { raceScreen.cmdStartState = state; }
bool stateIs(StartButton state) { return raceScreen.cmdStartState == state; }

// The busy pointer from construction to every way out of the scope.
class BusyPointer {
public:
  BusyPointer() { set(true); }
  ~BusyPointer() { set(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

private:
  static void set(bool on) {
    if (raceControlCalls().BusyPointer) raceControlCalls().BusyPointer(on);
  }
};

// Outside demo mode the port must be open for a start or a continue to count anything: a closed
// port (a converter that was unplugged, or an open that failed) is opened again. False when that
// fails; the open has told the operator why.
bool portReady(bool* reopened) {
  *reopened = false;
  if (g.DemoMode != 0 || MSComm1().PortOpen()) return true;
  if (!modVynTimer::OpenComPort(g.CommPort)) return false;
  *reopened = true;
  return true;
}

// The names of the lanes as compared: without the blank the label writers put before or after.
QString laneName(int lane) { return raceScreen.lblName[size_t(lane)].Caption.trimmed(); }

// The first lane still to be named, or 0.
int laneWithoutName() {
  const int lanes = lanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    if (laneName(lane) == QLatin1String("Select Name")) return lane;
  }
  return 0;
}

bool countsAsName(const QString& trimmed) {
  return !trimmed.isEmpty() && trimmed != QLatin1String("Disabled") && trimmed != QLatin1String("Empty");
}

// One question per pair of lanes with the same racer; false when the operator does not go on.
bool sameNamesAccepted() {
  const int lanes = lanesInUse();
  for (int i = 1; i <= lanes; ++i) {
    const QString a = laneName(i);
    if (!countsAsName(a)) continue;
    for (int j = i + 1; j <= lanes; ++j) {
      if (laneName(j) != a) continue;
      const QString text = QStringLiteral("Warning, names in Lanes %1 and %2 are the same\r\nDo you want to continue race?")
                               .arg(i)
                               .arg(j);
      if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Same Names"), 1) != MsgResult::Yes) {
        return false;
      }
    }
  }
  return true;
}

void startPressed() {
  bool reopened = false;
  if (!portReady(&reopened)) return;
  if (Protocol) Protocol->InitHardware();
  if (modRotation::CurHeat == 1) {
    g.RaceFileName = formatDate(services().clock().now(), QStringLiteral("YYMMDD-HHMM"));
  }
  {
    BusyPointer busy;
    appSettings().ApplyFirstLap();
    if (g.DemoMode == 0) {
      // No answer: the request has told the operator.
      if (!Protocol || Protocol->GetVersion(true).isEmpty()) return;
    }
  }
  if (const int lane = laneWithoutName()) {
    MsgBox(QStringLiteral("Please select name for Lane %1").arg(lane), MsgButtons::Ok, MsgIcon::None,
           QStringLiteral("Select Name"));
    return;
  }
  g.DateStamp.clear();
  if (g.IsPractice == 0 && !sameNamesAccepted()) {
    tmrDelayRotate().setEnabled(false);
    Reset();
    return;
  }
  // Only a start that goes ahead leaves results to save.
  g.SummaryNotSaved = -1;
  g.LapsNotSaved = -1;
  flagDisplay.FlagState = FlagPicture::None;
  DisableMenus();
  ResetLapTimesArray();
  ResetSortedLapTimesArray();
  StartReset();
  if (modRotation::CurHeat == 1) ResetRacerArrays();
  StartMethod();
}

void pausePressed() {
  raceScreen.cmdStartEnabled = false;
  setState(StartButton::Continue);
  flagDisplay.RaceOverForeColor = kColorYellow;
  raceScreen.lblRaceOverCaption = QStringLiteral("Paused");
  raceScreen.lblRaceOverVisible = true;
  flagDisplay.Picture = FlagPicture::Yellow;
  g.TrackCallActive = -1;
  if (ModSound::RaceSoundOn[kYellowFlagSound] != 0) ModSound::PlayRaceWav(QStringLiteral("Yellow Flag.wav"));
  if (Protocol) Protocol->SendRelayON(false);
  if (g.DemoMode != 0) setLoop(false);
  // The coast: crossings that come while the cars roll out are still counted.
  pausing = true;
  Delay(g.CoastTimeMs);
  pausing = false;
  // The race may have ended during the coast: its end stands, and an ended heat cannot be aborted.
  const bool ended = g.RaceOverState == RaceOver::Over || !stateIs(StartButton::Continue);
  if (!ended) {
    if (Protocol) Protocol->Pause();
    g.RaceStartMs += g.CoastUncountedMs;
    raceScreen.cmdAbortEnabled = true;
  }
  raceScreen.cmdStartEnabled = true;
}

void continuePressed() {
  bool reopened = false;
  if (!portReady(&reopened)) return;
  // An interface that was away has lost its configuration.
  if (reopened && Protocol) Protocol->InitHardware();
  DisableMenus();
  // A pause taken while coasting goes on coasting.
  if (g.RaceOverState != RaceOver::Coasting) g.RaceOverState = RaceOver::Running;
  raceScreen.cmdAbortEnabled = false;
  g.TrackCallActive = 0;
  RaceControlCalls& calls = raceControlCalls();
  // An open race-format dialog with neither a time nor a lap count chosen holds the race.
  if (frmVynRaceFormat::LimitsUnset()) {
    MsgBox(QStringLiteral("Please select Time or Laps "));
    if (calls.ShowRaceFormat) calls.ShowRaceFormat();
    return;
  }
  raceScreen.lblRaceOverVisible = false;
  StartMethod();
  flagDisplay.FlagState = FlagPicture::None;
}

void rotatePressed() {
  using namespace modRotation;
  const bool next = CurHeat < NumHeats;
  // "Practice with Round Robin" runs its heats in a cycle: after the last comes heat 1 again.
  const bool wrap = !next && g.RaceFormat.RaceType == RaceTypes::PracticeRoundRobin;
  if (next || wrap) {
    CurHeat = next ? int16_t(CurHeat + 1) : int16_t(1);
    Reset();
    StartReset();
    ShowRotation();
    LoadHeatNames();
  }
  modVynTimer::UpdateCaptions();
  ShowOnDeck();
}

void resetPressed() {
  using namespace modRotation;
  // The results of the event are thrown away: asked first when files are not saved.
  if (!UnsavedFilesAccepted(UnsavedQuestion::Reset)) return;
  g.SummaryNotSaved = 0;
  g.LapsNotSaved = 0;
  MasterReset();
  if (CurHeat == NumHeats || g.RaceFormat.HeatRace == 0) flagDisplay.Picture = FlagPicture::Idle;
  EnableMenu();
  CurHeat = 1;
  setState(StartButton::Start);
  Reset();
  StartReset();
  ResetLapTimesArray();
  ResetSortedLapTimesArray();
  ResetPointsArray();
  if (raceControlCalls().UnloadNextHeat) raceControlCalls().UnloadNextHeat();
}

}  // namespace

RaceControlCalls& raceControlCalls() {
  static RaceControlCalls calls;
  return calls;
}

void cmdStart_Click() {
  // A pause by hand while a penalty delay runs: the delayed pause is not needed any more.
  if (raceScreen.cmdStartState == StartButton::Pause) tmrPenaltyDelay().setEnabled(false);
  if (pausing) return;
  modRotation::ShowOnDeck();
  switch (raceScreen.cmdStartState) {
    case StartButton::Start:
      startPressed();
      break;
    case StartButton::Pause:
      pausePressed();
      break;
    case StartButton::Continue:
      continuePressed();
      break;
    case StartButton::Rotate:
      rotatePressed();
      break;
    case StartButton::Reset:
      resetPressed();
      break;
    case StartButton::AutoDelay:
      // The delay timers between heats press the button themselves.
      break;
  }
}

void PauseButton(float delay) {
  const double ms = roundHalfEven(double(delay) * 1000.0);
  ClockTimer& timer = tmrPenaltyDelay();
  timer.setEnabled(false);
  timer.setInterval(ms <= 0 ? 1 : int(std::min(ms, 2147483647.0)));
  timer.setEnabled(true);
}

ClockTimer& tmrPenaltyDelay() {
  // Never destroyed: it may be asked for until the process ends.
  static ClockTimer* const timer = [] {
    auto* made = new ClockTimer;
    made->setHandler(&tmrPenaltyDelay_Timer);
    return made;
  }();
  return *timer;
}

RaceTimer& Timer1() {
  // Never destroyed: it may be asked for until the process ends.
  static RaceTimer* const timer = [] {
    auto* made = new RaceTimer;
    made->setInterval(30);
    made->setHandler([](int32_t Milliseconds) {
      Timer1_Timer(Milliseconds);
      startseq::RedrawMainWindow();
    });
    return made;
  }();
  return *timer;
}

void StopTimers() {
  Timer1().setEnabled(false);
  tmrPenaltyDelay().setEnabled(false);
  tmrDelayView().setEnabled(false);
  tmrDelayRotate().setEnabled(false);
}

void tmrPenaltyDelay_Timer() {
  if (raceScreen.cmdStartState == StartButton::Pause && raceScreen.cmdStartEnabled) {
    cmdStart_Click();
    startseq::RedrawMainWindow();
  }
  tmrPenaltyDelay().setEnabled(false);
}

void StartMethod() {
  const RaceControlCalls& calls = raceControlCalls();
  if (g.RaceFormat.RaceType == RaceTypes::Practice) {
    InstantStart();
    return;
  }
  if (stateIs(StartButton::Start) && g.StartDelaySec >= 1 && g.TrackCallActive == 0 && calls.ShowCountdown) {
    calls.ShowCountdown();
  }
  if (stateIs(StartButton::Continue) && g.RaceFormat.TrackCallInstant == 1) {
    InstantStart();
    return;
  }
  switch (appSettings().startMethod()) {
    case StartMethods::Drag:
      if (calls.ShowDragRacing) {
        calls.ShowDragRacing();
        return;
      }
      break;
    case StartMethods::Formula1:
      if (calls.ShowFormula1) {
        calls.ShowFormula1();
        return;
      }
      break;
    default:
      // The instant start, also when no method is chosen.
      break;
  }
  InstantStart();
}

void InstantStart() {
  ModSound::PlayRaceWav(QStringLiteral("Go.wav"));
  if (flagDisplay.FlagState != FlagPicture::None) {
    flagDisplay.Picture = flagDisplay.FlagState;
    flagDisplay.FlagState = FlagPicture::None;
  } else {
    flagDisplay.Picture = FlagPicture::Green;
  }
  raceScreen.lblRaceOverVisible = false;
  setState(StartButton::Pause);
  setLoop(true);
  if (Protocol) {
    Protocol->Start();
    // The end of the race was reached before the pause: the coast goes on without power.
    if (g.RaceOverState != RaceOver::Coasting) Protocol->SendRelayON(true);
  }
  raceScreen.cmdStartEnabled = true;
}

void cmdAbort_Click() {
  if (g.RaceFormat.HeatRace != 0 && raceControlCalls().ShowAbortDialog) {
    raceControlCalls().ShowAbortDialog();
    return;
  }
  if (g.RaceOverState == RaceOver::Over) return;
  if (g.RaceOverState == RaceOver::Running &&
      MsgBox(QStringLiteral("Are you sure you want to abort?\r\nAll Data will be lost"), MsgButtons::YesNo,
             MsgIcon::Question, QStringLiteral("Abort")) != MsgResult::Yes) {
    return;
  }
  setLoop(false);
  setState(StartButton::Start);
  flagDisplay.Picture = FlagPicture::Idle;
  flagDisplay.FlagState = FlagPicture::None;
  g.LapsNotSaved = 0;
  g.SummaryNotSaved = 0;
  Reset();
  StartReset();
  ResetLapTimesArray();
  ResetSortedLapTimesArray();
  ResetPointsArray();
  g.TrackCallActive = 0;
  g.RaceOverState = RaceOver::Running;
  // A heat race aborted without its dialog ends the event's lock on the menus, as its Abort Race does.
  if (g.RaceFormat.HeatRace != 0) EnableMenu();
}

void DisableMenus() {
  MainMenus& m = mainMenus;
  m.mnuFile = false;
  m.mnuRaceFormat = false;
  m.mnuRaceSetting = false;
  m.mnuInstallation = false;
  m.mnuDiagnostic = false;
  m.mnuSelectRacers = false;
  m.mnuAddRacer = false;
  m.mnuHelp = false;
  // Events with waiting racers can take a late racer while they run.
  switch (g.RaceFormat.RaceType) {
    case RaceTypes::PracticeRoundRobin:
    case RaceTypes::Championship:
    case RaceTypes::RoundRobinTimedHeats:
    case RaceTypes::RoundRobinLapHeats:
    case RaceTypes::RoundRobinTimeTrials:
    case RaceTypes::QualifyTimed:
      if (g.RaceFormat.HeatRace != 0) m.mnuLateRacer = true;
      break;
    default:
      break;
  }
}

void EnableMenu() {
  MainMenus& m = mainMenus;
  m.mnuHelp = true;
  m.mnuFile = true;
  m.mnuRaceFormat = true;
  m.mnuRaceSetting = true;
  m.mnuInstallation = true;
  m.mnuDiagnostic = true;
  m.mnuAddRacer = true;
  m.mnuSelectRacers = true;
  m.mnuLateRacer = false;
}

bool CanAddLateRacer() {
  return modRotation::CurHeat <= modRotation::NumHeats - modRotation::UsedLanes();
}

bool LateRacerAllowed() {
  if (!frmVynLateRacer::CheckLateRacerFits()) return false;
  if (CanAddLateRacer() && frmVynLateRacer::LateRacerKeepsHeatsRun()) return true;
  MsgBox(frmVynLateRacer::tooLateMessage());
  return false;
}

}  // namespace vyn::race
