/*
 * Steps the column headers of the race screen through their modes and keeps the Lag and Best
 * choices as captions in g and on disk. A click on Lag or Best first changes the header object in
 * raceScreen; its caption is then copied to g and written from there, so the copy has to come
 * before the write. The two differ in timing: a Lag click is written at once, a Best click only
 * when the start button has left its Start state. SaveColumnChoices picks up what was not written
 * by then.
 */
#include "engine/columnheaders.h"

#include "common/apperror.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "settings/appsettings.h"
#include "settings/racescreen.h"

namespace vyn::race {

namespace {

bool raceUnderWay() { return raceScreen.cmdStartState != StartButton::Start; }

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

// Copies both captions whichever header was clicked, so a Lag click also saves a Best choice made
// before the start.
void takeHeaderCaptions() {
  g.LagColumnCaption = raceScreen.lblLag.caption();
  g.BestColumnCaption = raceScreen.lblBestLap.caption();
}

}  // namespace

void lblBestLap_Click() {
  BestHeader& header = raceScreen.lblBestLap;
  const bool selling = appSettings().installation.SellTimeEnabled == 1;
  if (g.IsPractice != 0) {
    if (header.mode == BestColumn::BestLap) {
      header = BestColumn::Mph;
    } else if (header.mode == BestColumn::Mph && selling) {
      header = BestColumn::TimeLeft;
    } else {
      // Also reached from MPH when time is not sold, and from Median or T-Laps left over from a
      // race, which practice does not offer.
      header = BestColumn::BestLap;
    }
  } else {
    switch (header.mode) {
      case BestColumn::BestLap: header = BestColumn::Mph; break;
      case BestColumn::Mph: header = BestColumn::Median; break;
      case BestColumn::Median: header = BestColumn::TotalLaps; break;
      case BestColumn::TotalLaps: header = selling ? BestColumn::TimeLeft : BestColumn::BestLap; break;
      case BestColumn::TimeLeft: header = BestColumn::BestLap; break;
      case BestColumn::Other: break;  // a caption the clicks never give stays
    }
  }
  if (!raceUnderWay()) return;
  redraw();
  takeHeaderCaptions();
  writeChoices("lblBestLap_Click");
}

void lblLag_Click() {
  LagHeader& header = raceScreen.lblLag;
  if (g.IsPractice != 0) {
    header = header.mode == LagColumn::Median ? LagColumn::BestLap : LagColumn::Median;
  } else if (header.mode == LagColumn::LagBehind) {
    header = LagColumn::LagFirst;
  } else if (header.mode == LagColumn::LagFirst) {
    header = LagColumn::Median;
  } else {
    header = LagColumn::LagBehind;
  }
  takeHeaderCaptions();
  writeChoices("lblLag_Click");
  if (!raceUnderWay()) return;
  redraw();
  // Read again after the redraw, so g holds the caption the header has then; this second value is
  // not written to the file here.
  g.LagColumnCaption = raceScreen.lblLag.caption();
}

void lblLapNumber_Click() {
  const int16_t type = g.RaceFormat.RaceType;
  if (type < 5 || type > 8) return;
  LapHeader& header = raceScreen.lblLapNumber;
  header = header.mode == LapColumn::Lap ? LapColumn::TotalLaps : LapColumn::Lap;
  UpdateRaceScreen();
}

void SaveColumnChoices() {
  takeHeaderCaptions();
  if (g.LagColumnCaption.isEmpty()) g.LagColumnCaption = LagHeader(LagColumn::LagFirst).caption();
  if (g.BestColumnCaption.isEmpty()) g.BestColumnCaption = BestHeader(BestColumn::BestLap).caption();
  writeRaceLagFile({g.LagColumnCaption, g.BestColumnCaption, g.TimeIncrementIndex});
}

}  // namespace vyn::race
