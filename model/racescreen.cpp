#include "model/racescreen.h"

namespace vyn {

RaceScreen raceScreen;

void ShowSellTimeIndicator(bool on) {
  raceScreen.lblSellTimeVisible = on;
  raceScreen.lblClockForeColor = on ? kColorGreen : kColorWhite;
}

}  // namespace vyn
