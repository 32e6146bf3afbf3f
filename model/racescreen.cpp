#include "model/racescreen.h"

#include "common/textformat.h"
#include "model/racestate.h"

#include <algorithm>

namespace vyn {

RaceScreen raceScreen;

void ShowSellTimeIndicator(bool on) {
  raceScreen.lblSellTimeVisible = on;
  raceScreen.lblClockForeColor = on ? kColorGreen : kColorWhite;
}

namespace race {

void clock() {
  int64_t s = 0;
  if (g.RaceFormat.RaceType != 0 && g.RaceFormat.RaceEndBy == QLatin1String("Number of Minutes")) {
    const double left = double(g.RaceFormat.RaceMinutes) * 60 * 1000 - g.HwTimeMs + g.RaceStartMs;
    s = left > 0 ? int64_t(std::min(roundHalfEven(left), 1e15)) / 1000 : 0;
  } else {
    s = g.HwTimeMs / 1000;
  }
  raceScreen.ClockMinutes = int32_t(s / 60);
  raceScreen.ClockSeconds = int32_t(s % 60);
  raceScreen.lblClock = QStringLiteral("%1:%2")
                            .arg(raceScreen.ClockMinutes, 2, 10, QLatin1Char('0'))
                            .arg(raceScreen.ClockSeconds, 2, 10, QLatin1Char('0'));
}

}  // namespace race
}  // namespace vyn
