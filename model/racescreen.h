#pragma once
// What the race screen shows, held in the core: the captions and colours of the lane rows, the
// column headers and what they choose, the clock and the state of the start and abort buttons.
// The engine writes it and reads it back (a lane's " Disabled" name, the start button's state,
// the columns' modes); the main window draws it. Colours are &H00BBGGRR values.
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

// The start button: what its next press does. The caption on screen is drawn from it.
enum class StartButton : uint8_t { Start, Pause, Continue, Rotate, AutoDelay, Reset };
// "Start", "Pause", "Continue", "Rotate", "Auto Delay", "Reset".
QString startButtonCaption(StartButton state);

// Label arrays indexed by screen row 1..8 (index 0 unused).
using ScreenRow = std::array<ScreenLabel, 9>;

// What the best column shows: "Best Lap", "MPH", "Median", "T-Laps", "Time Left".
enum class BestColumn : uint8_t { BestLap, Mph, Median, TotalLaps, TimeLeft, Other };
// What the lag column shows: "Lag Behind", "Lag First", "Median", "Best Lap".
enum class LagColumn : uint8_t { LagBehind, LagFirst, Median, BestLap, Other };
// What the lap column shows: "Lap", "T-Laps".
enum class LapColumn : uint8_t { Lap, TotalLaps, Other };

// The captions of each mode, in the order of its enum (Other has none of its own).
const std::array<QString, 5>& columnCaptions(BestColumn);
const std::array<QString, 4>& columnCaptions(LagColumn);
const std::array<QString, 2>& columnCaptions(LapColumn);

// A column header: the mode it chose, drawn as its caption. A saved choice that is none of the
// mode captions (an empty one) is Other: the header shows that text as it was given, it is saved
// back unchanged, and the column shows nothing.
template <typename Mode>
struct ColumnHeader {
  Mode mode{};
  QString otherCaption;  // the text shown for Other

  ColumnHeader() = default;
  ColumnHeader(Mode chosen) : mode(chosen) {}  // NOLINT(google-explicit-constructor): a mode is a header

  QString caption() const {
    const auto& captions = columnCaptions(mode);
    const auto index = size_t(mode);
    return index < captions.size() ? captions[index] : otherCaption;
  }
  // The header that shows caption: matched exactly (case and spaces count), else Other.
  static ColumnHeader fromCaption(const QString& caption) {
    const auto& captions = columnCaptions(Mode{});
    for (size_t index = 0; index < captions.size(); ++index) {
      if (captions[index] == caption) return ColumnHeader(Mode(index));
    }
    ColumnHeader other(Mode::Other);
    other.otherCaption = caption;
    return other;
  }
  bool operator==(const ColumnHeader&) const = default;
};
using BestHeader = ColumnHeader<BestColumn>;
using LagHeader = ColumnHeader<LagColumn>;
using LapHeader = ColumnHeader<LapColumn>;

// The count-downs: the counts of the two one-second timers between heats (race control owns the
// timers) with the count-down window of the next heat, and the count of the start delay before a
// start. Each counts seconds of its own, taken from the delay when it begins: the delays themselves
// (the race format's, the options' start delay) never count down, so what is saved holds the
// options' seconds and nothing that sets a delay changes a count that runs.
struct DelayTimers {
  int16_t ViewLeftSec = 0;    // seconds of results still to show
  int16_t RotateLeftSec = 0;  // seconds to the next heat's start; its window's Skip sets 0
  bool frmRotationCountDownVisible = false;
  QString lblCountDown;      // "M:SS" of the rotate count
  int16_t StartLeftSec = 0;  // the start delay's count: the next second its window shows
};

struct RaceScreen {
  ScreenRow lblName;
  ScreenRow lblLapNum;
  ScreenRow lblLapNumT;
  ScreenRow lblLapTime;
  ScreenRow lblBest;
  ScreenRow lblLagTime;

  // Column headers: what the lap, best and lag columns show.
  LapHeader lblLapNumber = LapColumn::Lap;
  BestHeader lblBestLap = BestColumn::BestLap;
  LagHeader lblLag = LagColumn::LagFirst;
  // Header of the total-laps column of heat races; set by the race format.
  QString lblTlap = QStringLiteral("T-Lap");

  QString lblClock = QStringLiteral("00:00");
  // The clock's colour: green while selling time is on, else white.
  int32_t lblClockForeColor = kColorWhite;
  // The sell-time label beside the clock, shown while selling time is on.
  bool lblSellTimeVisible = false;
  // The "DEMO" label: shown in demo mode from the start-up and after each change of the
  // installation settings, hidden by F12 until then.
  bool lblDemoVisible = false;
  int32_t ClockMinutes = 0;
  int32_t ClockSeconds = 0;

  bool lblRaceOverVisible = false;
  // The racer who enters the track in the next heat; the label stays hidden until a field has
  // waiting racers.
  QString lblOnDeck;
  bool lblOnDeckVisible = false;
  StartButton cmdStartState = StartButton::Start;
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
