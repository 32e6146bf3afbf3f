/*
 * Keeps the state of the race screen and derives its texts: the captions of modes and buttons, the
 * sell-time indicator and the race clock. Nothing is drawn here; the functions write to raceScreen
 * or return text.
 */
#include "model/racescreen.h"

#include "common/textformat.h"
#include "model/racestate.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace vyn {

RaceScreen raceScreen;

const std::array<QString, 5>& columnCaptions(BestColumn) {
  static const std::array<QString, 5> captions{QStringLiteral("Best Lap"), QStringLiteral("MPH"), QStringLiteral("Median"),
                                               QStringLiteral("T-Laps"), QStringLiteral("Time Left")};
  // Other must directly follow the last captioned mode, because ColumnHeader uses the mode as an
  // index and shows otherCaption for one past the array. A mode added without its caption stops
  // the build here.
  static_assert(size_t(BestColumn::Other) == std::tuple_size_v<std::remove_reference_t<decltype(captions)>>);
  return captions;
}

const std::array<QString, 4>& columnCaptions(LagColumn) {
  static const std::array<QString, 4> captions{QStringLiteral("Lag Behind"), QStringLiteral("Lag First"),
                                               QStringLiteral("Median"), QStringLiteral("Best Lap")};
  static_assert(size_t(LagColumn::Other) == std::tuple_size_v<std::remove_reference_t<decltype(captions)>>);
  return captions;
}

const std::array<QString, 2>& columnCaptions(LapColumn) {
  static const std::array<QString, 2> captions{QStringLiteral("Lap"), QStringLiteral("T-Laps")};
  static_assert(size_t(LapColumn::Other) == std::tuple_size_v<std::remove_reference_t<decltype(captions)>>);
  return captions;
}

QString startButtonCaption(StartButton state) {
  switch (state) {
    case StartButton::Start: return QStringLiteral("Start");
    case StartButton::Pause: return QStringLiteral("Pause");
    case StartButton::Continue: return QStringLiteral("Continue");
    case StartButton::Rotate: return QStringLiteral("Rotate");
    case StartButton::AutoDelay: return QStringLiteral("Auto Delay");
    case StartButton::Reset: return QStringLiteral("Reset");
  }
  return QString();
}

void ShowSellTimeIndicator(bool on) {
  raceScreen.lblSellTimeVisible = on;
  raceScreen.lblClockForeColor = on ? kColorGreen : kColorWhite;
}

namespace race {

void clock() {
  int64_t s = 0;
  // A timed race counts down from its start: 2 minutes with RaceStartMs 5000 and HwTimeMs 65500
  // leave 59500 ms, shown as 00:59.
  if (g.RaceFormat.RaceType != 0 && g.RaceFormat.RaceEndBy == QLatin1String("Number of Minutes")) {
    const double left = double(g.RaceFormat.RaceMinutes) * 60 * 1000 - g.HwTimeMs + g.RaceStartMs;
    // Once the time is used up the clock stays at 0. The cap keeps the double within the range of
    // int64_t before the cast.
    s = left > 0 ? int64_t(std::min(roundHalfEven(left), 1e15)) / 1000 : 0;
  } else {
    s = g.HwTimeMs / 1000;
  }
  raceScreen.ClockMinutes = int32_t(s / 60);
  raceScreen.ClockSeconds = int32_t(s % 60);
  // Two digits are a minimum: 100 minutes show as 100:00.
  raceScreen.lblClock = QStringLiteral("%1:%2")
                            .arg(raceScreen.ClockMinutes, 2, 10, QLatin1Char('0'))
                            .arg(raceScreen.ClockSeconds, 2, 10, QLatin1Char('0'));
}

}  // namespace race
}  // namespace vyn
