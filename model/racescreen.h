#pragma once
// What the race screen shows, held in the core: the captions and colours of the lane rows, the
// column headers, the clock and the state of the start and abort buttons. The engine writes it
// and reads it back (a lane's " Disabled" name, the start button's caption); the main window
// draws it. Colours are &H00BBGGRR values.
#include <QString>
#include <array>
#include <cstdint>

namespace vyn {

inline constexpr int32_t kColorBlack = 0x000000;
inline constexpr int32_t kColorWhite = 0xFFFFFF;
inline constexpr int32_t kColorGreen = 0x00FF00;

struct ScreenLabel {
  QString Caption;
  int32_t BackColor = kColorWhite;
  int32_t ForeColor = kColorBlack;
};

// Label arrays indexed by screen row 1..8 (index 0 unused).
using ScreenRow = std::array<ScreenLabel, 9>;

// The two one-second timers between heats and the count-down window of the next start. The
// timers count copies of their delays taken when they are switched on, so nothing else that
// sets the race format's delays changes a count that runs.
struct DelayTimers {
  bool tmrDelayViewEnabled = false;
  bool tmrDelayRotateEnabled = false;
  int16_t ViewLeftSec = 0;
  int16_t RotateLeftSec = 0;
  bool frmRotationCountDownVisible = false;
  QString lblCountDown;  // "M:SS" of the rotate count
};

struct RaceScreen {
  ScreenRow lblName;
  ScreenRow lblLapNum;
  ScreenRow lblLapNumT;
  ScreenRow lblLapTime;
  ScreenRow lblBest;
  ScreenRow lblLagTime;

  // Column headers: their captions choose what the lap, best and lag columns show.
  QString lblLapNumber = QStringLiteral("Lap");
  QString lblBestLap = QStringLiteral("Best Lap");
  QString lblLag = QStringLiteral("Lag First");
  // Header of the total-laps column of heat races; set by the race format.
  QString lblTlap = QStringLiteral("T-Lap");

  QString lblClock = QStringLiteral("00:00");
  // The clock's colour: green while selling time is on, else white.
  int32_t lblClockForeColor = kColorWhite;
  // The sell-time label beside the clock, shown while selling time is on.
  bool lblSellTimeVisible = false;
  int32_t ClockMinutes = 0;
  int32_t ClockSeconds = 0;

  bool lblRaceOverVisible = false;
  // The racer who enters the track in the next heat; the label stays hidden until a field has
  // waiting racers.
  QString lblOnDeck;
  bool lblOnDeckVisible = false;
  QString cmdStartCaption = QStringLiteral("Start");
  bool cmdStartEnabled = true;
  bool cmdAbortEnabled = false;
  bool mnuSellTimeVisible = false;

  QString lblRaceOverCaption = QStringLiteral("Paused");
  DelayTimers delay;
};

// The one race screen of the program.
extern RaceScreen raceScreen;

// The sell-time indicator of the race screen: on, the sell-time label shows and the clock turns
// green; off, the label hides and the clock is white.
void ShowSellTimeIndicator(bool on);

namespace race {
// Redraws the race clock: time left in a timed race, else the elapsed clock.
void clock();
}  // namespace race

}  // namespace vyn
