#include "engine/raceover.h"

#include "common/apperror.h"
#include "common/textformat.h"
#include "engine/finishrules.h"
#include "engine/racecontrol.h"
#include "engine/raceengine.h"
#include "engine/startsequence.h"
#include "model/mainmenus.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/clock.h"
#include "platform/clocktimer.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "results/heatfiles.h"
#include "results/qualify.h"
#include "results/resultgrids.h"
#include "results/savecommands.h"
#include "settings/appsettings.h"
#include "settings/modsound.h"
#include "setup/rotation.h"

#include <algorithm>

namespace vyn::race {

namespace {

constexpr int kHeatOverSound = 16;
constexpr int kRaceOverSound = 17;

bool raceSoundOn(int k) { return ModSound::RaceSoundOn[size_t(k)] != 0; }

// Holds a flag for the life of the scope: a tick that is running is not run again from inside.
class Running {
public:
  explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
  ~Running() { flag_ = false; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

private:
  bool& flag_;
};

bool inViewTick = false;
bool inRotateTick = false;
// The notice that a modal window holds up the start, and an error box, each once per spell.
bool modalNoticeShown = false;
bool viewErrorShown = false;
bool rotateErrorShown = false;

// One step of the end of a heat: a failure is reported and the end goes on.
void step(const std::function<void()>& work) {
  try {
    work();
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("RaceOrHeatOver"), ObjectKind::Form, QStringLiteral("frmVynTimer")));
  }
}

template <typename... Args, typename F>
void call(const F& f, Args... args) {
  if (f) f(args...);
}

// The error of a delay tick, shown once with its timer held off while the box is up.
void tickError(const AppError& e, ClockTimer& timer, bool& shown) {
  if (shown) return;
  shown = true;
  const bool was = timer.isEnabled();
  timer.setEnabled(false);
  MsgBox(e.description());
  timer.setEnabled(was);
}

// A one-second delay timer whose events run tick, then draw the main window.
ClockTimer* delayTimer(void (*tick)()) {
  auto* made = new ClockTimer;
  made->setInterval(1000);
  made->setHandler([tick] {
    tick();
    startseq::RedrawMainWindow();
  });
  return made;
}

void armView() {
  raceScreen.delay.ViewLeftSec = g.RaceFormat.DelayViewSec;
  viewErrorShown = false;
  tmrDelayView().setEnabled(true);
}

void armRotate() {
  raceScreen.delay.RotateLeftSec = g.RaceFormat.DelayRotateSec;
  rotateErrorShown = false;
  modalNoticeShown = false;
  tmrDelayRotate().setEnabled(true);
}

QString countDownText(int seconds) {
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The announcement of the count-down at the seconds shown, if any, and the race sound it needs.
void announce(int seconds) {
  struct Announcement {
    int seconds;
    int sound;
    const char* file;
  };
  static constexpr Announcement kAnnouncements[] = {
      {301, 0, "Race Starts in 5 min.wav"}, {121, 1, "Race Starts in 2 min.wav"}, {61, 2, "Race Starts in 1 min.wav"},
      {41, 3, "Race Starts in 40 sec.wav"}, {21, 4, "Race Starts in 20 sec.wav"}, {6, 5, "Race Starts in 5 sec.wav"},
  };
  for (const Announcement& a : kAnnouncements) {
    if (a.seconds == seconds && raceSoundOn(a.sound)) ModSound::PlayRaceWav(QString::fromLatin1(a.file));
  }
}

}  // namespace

RaceOverCalls& raceOverCalls() {
  static RaceOverCalls calls;
  return calls;
}

ClockTimer& tmrDelayView() {
  // Never destroyed: it may be asked for until the process ends.
  static ClockTimer* const timer = delayTimer(&tmrDelayView_Timer);
  return *timer;
}

ClockTimer& tmrDelayRotate() {
  // Never destroyed: it may be asked for until the process ends.
  static ClockTimer* const timer = delayTimer(&tmrDelayRotate_Timer);
  return *timer;
}

bool HeatEnded() {
  using namespace modRotation;
  return g.RaceFormat.HeatRace != 0 &&
         (CurHeat < NumHeats || g.RaceFormat.RaceType == RaceTypes::PracticeRoundRobin);
}

void RaceOrHeatOver() {
  const RaceOverCalls& calls = raceOverCalls();
  const RaceFormatRecord& rf = g.RaceFormat;
  // The end announced and the next action on the start button. The automatic delay is armed last,
  // once this heat is written and shown: its press would move on to the next heat.
  const bool heat = HeatEnded();
  bool autoDelay = false;
  flagDisplay.RaceOverForeColor = kColorRed;
  if (heat) {
    if (raceSoundOn(kHeatOverSound)) ModSound::PlayRaceWav(QStringLiteral("Heat Over.wav"));
    raceScreen.lblRaceOverCaption = QStringLiteral("Heat Over");
    autoDelay = appSettings().autoDelay() == 1;
    raceScreen.cmdStartState = autoDelay ? StartButton::AutoDelay : StartButton::Rotate;
  } else {
    if (raceSoundOn(kRaceOverSound)) ModSound::PlayRaceWav(QStringLiteral("Race Over.wav"));
    raceScreen.lblRaceOverCaption = QStringLiteral("Race Over");
    raceScreen.cmdStartState = StartButton::Reset;
  }
  raceScreen.lblRaceOverVisible = true;
  mainMenus.mnuFile = true;

  // Final ranking, totals and points.
  if (g.IsPractice == 0) step([] { UpdateRaceScreen(); });
  step([] {
    modRotation::ComputeTotalLaps();
    modRotation::ComputePoints();
    MarkResultsChanged();
  });

  // Every heat goes to the event's default result files.
  if (rf.HeatRace != 0) {
    step([] { modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFile.txt")); });
    step([] { modSaveData::SaveHeatResults(QStringLiteral("DefaultRaceFileWithLaps.txt")); });
    step([] { modSaveData::SaveLapTimes(QStringLiteral("DefaultRaceFileWithLaps.txt")); });
  }
  // Spreadsheet, qualifying file or automatic print, text files, as the race format asks.
  if (rf.AutoSaveXls == 1) step([] { resultCommands::SaveLapsToExcel(); });
  if (modRotation::CurHeat == modRotation::NumHeats && rf.RaceType == RaceTypes::QualifyTimed) {
    step([] { modQualify::SaveQualifyResults(); });
  } else if (rf.AutoPrint == 1) {
    // Printouts saved to files for want of a printer are told in one message for the heat.
    const PrintoutNoticeHold oneNotice;
    step([&] { call(calls.AutoPrintSummary, false); });
    step([&] { call(calls.AutoPrintResults, true); });
  }
  if (rf.AutoSaveTxt == 1) {
    if (rf.RaceType == RaceTypes::LapRace || rf.RaceType == RaceTypes::TimedRace) {
      const QString name =
          rf.RaceFormatName + formatDate(services().clock().now(), QStringLiteral("YYMMDD-HHMM")) + QStringLiteral(".txt");
      step([&] { modSaveData::SaveSummaryLaps(name); });
      step([&] { modSaveData::SaveLapTimes(name); });
    } else {
      step([] { modSaveData::SaveHeatResults(g.RaceFileName + QStringLiteral(".txt")); });
    }
  }
  // Result windows: those on screen built again, then the qualifiers or the race results.
  step([&] { call(calls.ReshowResultWindows); });
  if (rf.RaceType == RaceTypes::QualifyTimed) {
    step([&] { call(calls.ShowQualify); });
  } else if (rf.AutoDisplayResults == 1 && rf.HeatRace != 0) {
    step([&] { call(calls.ShowRaceResults); });
  }

  // The next start shows the green flag.
  flagDisplay.FlagState = FlagPicture::None;
  if (autoDelay) armView();
}

void tmrDelayView_Timer() {
  DelayTimers& d = raceScreen.delay;
  ClockTimer& timer = tmrDelayView();
  if (!timer.isEnabled() || inViewTick) return;
  Running running(inViewTick);
  try {
    d.ViewLeftSec = int16_t(d.ViewLeftSec - 1);
    if (d.ViewLeftSec >= 1) return;
    // Off before anything that can open a window; the next heat's count-down follows.
    timer.setEnabled(false);
    call(raceOverCalls().CloseOptions);
    raceScreen.cmdStartState = StartButton::Rotate;
    cmdStart_Click();
    raceScreen.cmdStartState = StartButton::AutoDelay;
    armRotate();
    raceScreen.lblRaceOverCaption = QStringLiteral("Rotate Now");
    raceScreen.lblRaceOverVisible = true;
    d.frmRotationCountDownVisible = true;
    d.lblCountDown = countDownText(d.RotateLeftSec);
  } catch (const AppError& e) {
    tickError(e, timer, viewErrorShown);
  }
}

void tmrDelayRotate_Timer() {
  DelayTimers& d = raceScreen.delay;
  ClockTimer& timer = tmrDelayRotate();
  if (!timer.isEnabled() || inRotateTick) return;
  Running running(inRotateTick);
  try {
    // A modal window is open (the options, a question): neither count nor start until it closes.
    const RaceOverCalls& calls = raceOverCalls();
    if (calls.ModalWindowOpen && calls.ModalWindowOpen()) {
      if (!modalNoticeShown) {
        modalNoticeShown = true;
        timer.setEnabled(false);
        MsgBox(QStringLiteral("Please close \"Option Menu\" to continue Race"), MsgButtons::Ok, MsgIcon::None,
               QStringLiteral("Auto-Delay"));
        timer.setEnabled(true);
      }
      return;
    }
    modalNoticeShown = false;
    d.frmRotationCountDownVisible = true;
    d.lblCountDown = countDownText(std::max<int>(d.RotateLeftSec, 0));
    if (d.RotateLeftSec < 1) {
      // Off, the caption set and the count-down closed before the press, which can open windows.
      timer.setEnabled(false);
      raceScreen.cmdStartState = StartButton::Start;
      d.frmRotationCountDownVisible = false;
      cmdStart_Click();
      return;
    }
    announce(d.RotateLeftSec);
    d.RotateLeftSec = int16_t(d.RotateLeftSec - 1);
  } catch (const AppError& e) {
    tickError(e, timer, rotateErrorShown);
  }
}

}  // namespace vyn::race
