#include "engine/columnheaders.h"

#include "common/apperror.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "settings/racescreen.h"

namespace vyn::race {

namespace {

bool raceUnderWay() { return raceScreen.cmdStartCaption != QLatin1String("Start"); }

void redraw() {
  if (g.IsPractice != 0) {
    UpdatePracticeScreen();
  } else {
    UpdateRaceScreen();
  }
}

// Writes the saved choices; a file that cannot be written is reported and the program goes on.
void writeChoices(const char* procedure) {
  try {
    writeRaceLagFile({g.LagColumnCaption, g.BestColumnCaption, g.TimeIncrementIndex});
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QLatin1String(procedure), ObjectKind::Form, QStringLiteral("frmVynTimer")));
  }
}

void takeHeaderCaptions() {
  g.LagColumnCaption = raceScreen.lblLag;
  g.BestColumnCaption = raceScreen.lblBestLap;
}

}  // namespace

void lblBestLap_Click() {
  QString& caption = raceScreen.lblBestLap;
  const bool selling = g.SellTimeEnabled == 1;
  if (g.IsPractice != 0) {
    if (caption == QLatin1String("Best Lap")) {
      caption = QStringLiteral("MPH");
    } else if (caption == QLatin1String("MPH") && selling) {
      caption = QStringLiteral("Time Left");
    } else {
      caption = QStringLiteral("Best Lap");
    }
  } else if (caption == QLatin1String("Best Lap")) {
    caption = QStringLiteral("MPH");
  } else if (caption == QLatin1String("MPH")) {
    caption = QStringLiteral("Median");
  } else if (caption == QLatin1String("Median")) {
    caption = QStringLiteral("T-Laps");
  } else if (caption == QLatin1String("T-Laps")) {
    caption = selling ? QStringLiteral("Time Left") : QStringLiteral("Best Lap");
  } else if (caption == QLatin1String("Time Left")) {
    caption = QStringLiteral("Best Lap");
  }
  if (!raceUnderWay()) return;
  redraw();
  takeHeaderCaptions();
  writeChoices("lblBestLap_Click");
}

void lblLag_Click() {
  QString& caption = raceScreen.lblLag;
  if (g.IsPractice != 0) {
    caption = caption == QLatin1String("Median") ? QStringLiteral("Best Lap") : QStringLiteral("Median");
  } else if (caption == QLatin1String("Lag Behind")) {
    caption = QStringLiteral("Lag First");
  } else if (caption == QLatin1String("Lag First")) {
    caption = QStringLiteral("Median");
  } else {
    caption = QStringLiteral("Lag Behind");
  }
  takeHeaderCaptions();
  writeChoices("lblLag_Click");
  if (!raceUnderWay()) return;
  redraw();
  g.LagColumnCaption = raceScreen.lblLag;
}

void lblLapNumber_Click() {
  const int16_t type = g.RaceFormat.RaceType;
  if (type < 5 || type > 8) return;
  raceScreen.lblLapNumber = raceScreen.lblLapNumber == QLatin1String("Lap") ? QStringLiteral("T-Laps") : QStringLiteral("Lap");
  UpdateRaceScreen();
}

void SaveColumnChoices() {
  takeHeaderCaptions();
  if (g.LagColumnCaption.isEmpty()) g.LagColumnCaption = QStringLiteral("Lag First");
  if (g.BestColumnCaption.isEmpty()) g.BestColumnCaption = QStringLiteral("Best Lap");
  writeRaceLagFile({g.LagColumnCaption, g.BestColumnCaption, g.TimeIncrementIndex});
}

}  // namespace vyn::race
