#pragma once
// The start sequences: the count-down before a race or heat, the Formula-1 lights (four reds one
// per second, a random hold, green), the drag-racing tree (three yellows every half second, green)
// and the pause and skip of the automatic delay before the next heat. Each is a step machine on a
// timer of the program's clock; the lights give green themselves: the waiting serial input thrown
// away, the race loop on, the interface started, track power on, the start button on "Pause".
// The windows draw these models and forward the operator's clicks and keys.
#include "common/hookslots.h"
#include "platform/clocktimer.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace vyn::startseq {

// Lamp colours (&H00BBGGRR); 0 is a dark lamp.
inline constexpr int32_t kLampDark = 0x000000;
inline constexpr int32_t kLampRed = 0x0000FF;
inline constexpr int32_t kLampYellow = 0x00FFFF;
inline constexpr int32_t kLampGreen = 0x00FF00;

// What the core and the windows below it ask of the main window (the sequences, race control's
// race loop and track-call pause, the sell-time tick, the lap-times window). The wiring sets these
// while the main window lives; unset, nothing is drawn.
#define VYN_MAIN_WINDOW_SLOTS(SLOT)                                      \
  /* Draws the race screen after a change of its model. */               \
  SLOT(void(), redraw)                                                   \
  /* Draws its caption and race title after a change of windowTitles. */ \
  SLOT(void(), showTitles)
struct MainWindowCalls {
  VYN_HOOK_SLOTS(VYN_MAIN_WINDOW_SLOTS)
};
MainWindowCalls& mainWindowCalls();
// The main window draws the race screen (nothing while there is none).
void RedrawMainWindow();

// frmVynCountdown: counts the start delay down, one second a step (the count is the race screen's
// delay.StartLeftSec; the start delay of the options stays as it is).
class Countdown {
public:
  Countdown();
  // Load: the start button disabled, the delay from the options, the count started.
  void Load();
  // One second: shows the count and takes one off; closes on the second after the one that
  // showed 0.
  void tmrCountDown_Timer();
  // "&Pause Delay" / "&Continue Delay".
  void cmdPauseDelay_Click();
  // "&Skip Delay", and the window's close box: the start button enabled again, the window closed.
  void cmdSkip_Click();

  bool running() const { return running_; }
  QString lblCountDown;
  QString cmdPauseDelayCaption = QStringLiteral("&Pause Delay");
  ClockTimer tmrCountDown;
  // Called when the window closes (the start method goes on).
  std::function<void()> onUnload;

private:
  void unload();
  bool running_ = false;
};

// frmVynFormula1 and frmVynDragRacing.
class Lights {
public:
  enum class Kind { Formula1, Drag };
  explicit Lights(Kind kind);

  // Load: a second load while the lights run does nothing (false). Shown on "Continue", the
  // sequence continues a paused race, and Esc gives the pause back.
  bool Load();
  // One timer event: runs the step given by Step, then Step + 1.
  void Timer();
  // Right mouse button: green at the next event, while green has not come yet.
  void RightClick();
  // Esc before green: the start is cancelled (the reset of a start, the pause again of a
  // continue); the track power this window switched on goes off again. Ignored after green.
  void Escape();

  Kind kind() const { return kind_; }
  bool running() const { return running_; }
  bool greenDone() const { return Step > 6; }
  int16_t Step = 0;
  int16_t HoldTicks = 0;
  std::array<int32_t, 4> Shape1{};
  ClockTimer timer;  // tmrRandom (1000 ms) or tmrDragStart (500 ms)
  std::function<void()> onLampsChanged;
  std::function<void()> onUnload;

private:
  void green();
  void finish();
  void unload();
  void lamp(int index, int32_t color);
  Kind kind_;
  bool running_ = false;
  bool continued_ = false;
  bool poweredAtLoad_ = false;
};

// frmRotationCountDown: pauses, continues and skips the count-down to the next heat (race
// control's timer race::tmrDelayRotate).
class RotationCountdown {
public:
  // The window's load: the on-deck label names the racer of the next heat.
  void Form_Load();
  // "&Pause" stops the delay and becomes "&Continue"; "&Continue" starts it again.
  void cmdPause_Click();
  // The delay runs again (if paused) with no seconds left: the next tick starts the heat.
  void cmdSkip_Click();
  // The close box: a paused delay runs again, so the next tick shows the window once more.
  void Form_Unload();
  QString cmdPauseCaption = QStringLiteral("&Pause");
};

}  // namespace vyn::startseq
