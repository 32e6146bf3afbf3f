/*
 * Handles clicks on the race screen's labels and supplies the pointers and tips shown over them.
 * Click handlers change the shared race state g and the captions in raceScreen together, so the
 * cell on screen and the stored value stay in step. The pointer functions only read that state and
 * return a PointerTip for the caller to apply. Screen rows and lanes are separate numberings:
 * during a race, g.LaneByPosition translates a row to its lane.
 */
#include "engine/labelcommands.h"

#include "common/apperror.h"
#include "settings/captions.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/racetimer.h"
#include "engine/racecontrol.h"
#include "platform/prompts.h"
#include "settings/appsettings.h"
#include "settings/modfiles.h"

#include <cmath>

namespace vyn::modVynTimer {

namespace {

bool raceTimerRuns() { return race::Timer1().isEnabled(); }
bool idle() { return raceScreen.cmdStartState == StartButton::Start; }
bool isDisabledCaption(const QString& caption) { return caption.trimmed() == QLatin1String("Disabled"); }

// While the race timer runs, the best lap of the lane on row is forgotten and cell emptied, unless
// the best column shows a median or speeds.
void forgetRaceBestLap(int row, ScreenRow& cells) {
  const BestColumn best = raceScreen.lblBestLap.mode;
  if (best == BestColumn::Median || best == BestColumn::Mph) return;
  if (row < 1 || row > kMaxLanes) return;
  // The row is a position, not a lane. If row 1 shows lane 3, the best lap of lane 3 is reset
  // while the cell of row 1 is emptied. An entry outside 1..NumLanes means there is no lane to
  // reset.
  const int lane = g.LaneByPosition[size_t(row)];
  if (lane < 1 || lane > g.NumLanes || !raceTimerRuns()) return;
  g.BestLapMsByLane[size_t(lane)] = kNoBestLapMs;
  cells[size_t(row)].Caption.clear();
}

}  // namespace

// The practice branch takes the row number as the lane number and does not return, so the
// race-timer reset still gets its turn afterwards with its own row-to-lane lookup.
void lblBest_Click(int row) {
  if (row < 1 || row > kMaxLanes) return;
  if (g.IsPractice != 0) {
    g.BestLapMsByLane[size_t(row)] = kNoBestLapMs;
    raceScreen.lblBest[size_t(row)].Caption.clear();
    ResetLaneLaps(row);
  }
  forgetRaceBestLap(row, raceScreen.lblBest);
}

void lblLagTime_Click(int row) {
  if (row < 1 || row > kMaxLanes) return;
  if (g.IsPractice != 0 && raceScreen.lblLag.mode == LagColumn::BestLap) {
    g.BestLapMsByLane[size_t(row)] = kNoBestLapMs;
    raceScreen.lblLagTime[size_t(row)].Caption.clear();
  }
  forgetRaceBestLap(row, raceScreen.lblLagTime);
}

void lblRaceFormat_Click() {
  QString& title = windowTitles.lblRaceFormat;
  // Any title other than the race title switches back to the race title, so the track name appears
  // only when the race title is showing at the click.
  title = title != g.RaceTitle ? g.RaceTitle : appSettings().installation.TrackName;
}

bool Select_Name_Click(int lane, const QString& chosen) {
  if (lane < 1 || lane > kMaxLanes) return false;
  // Labels are written " name" by the loads and "name " here: names are compared trimmed, and
  // "Empty" is never a duplicate.
  const QString name = chosen.trimmed();
  // Each matching lane brings its own message: a name already on lanes 2 and 4 warns twice when
  // chosen for lane 1.
  for (int other = 1; other <= g.NumLanes; ++other) {
    if (other == lane) continue;
    const QString shown = raceScreen.lblName[size_t(other)].Caption.trimmed();
    if (shown != QLatin1String("Empty") && !name.isEmpty() && name != QLatin1String("Empty") && shown == name) {
      MsgBox(QStringLiteral("Warning, name already exists."), MsgButtons::Ok, MsgIcon::Exclamation,
             QStringLiteral("Racer's Name"));
    }
  }
  raceScreen.lblName[size_t(lane)].Caption = chosen + QLatin1Char(' ');
  QStringList captions;
  for (int k = 1; k <= kMaxLanes; ++k) {
    const QString& caption = raceScreen.lblName[size_t(k)].Caption;
    // A disabled lane keeps its earlier racer name, and lanes above NumLanes are not touched, but
    // the captions of all kMaxLanes lanes go into the saved list so that its order stays lane 1
    // first.
    if (k <= g.NumLanes && !isDisabledCaption(caption)) g.RacerNameByLane[size_t(k)] = caption.trimmed();
    captions << caption;
  }
  // The label and racer names are already changed here; a failed save returns false without
  // undoing them.
  try {
    modFiles::SaveLaneNames(captions);
  } catch (const AppError& e) {
    MsgBox(e.description());
    return false;
  }
  return true;
}

// Rounds before stepping: 16.4 becomes 16, so step -1 gives 15 and no size, while 16.5 becomes 17
// and gives 16.
std::optional<int> StepFontSize(double current, int step) {
  const int size = int(std::lround(current)) + step;
  if (size < 16 || size > 59) return std::nullopt;
  return size;
}

QString DemoRacersTitle() {
  if (g.DemoMode != 1 || g.RaceFormat.HeatRace == 0) return {};
  QString name;
  switch (g.RaceFormat.RaceType) {
    case 4: name = QStringLiteral("Championship"); break;
    case 5: name = QStringLiteral("Round Robin"); break;
    case 6: name = QStringLiteral("Rotation Race"); break;
    case 7: name = QStringLiteral("Round Robin Laps"); break;
    case 8: name = QStringLiteral("Rotation Laps"); break;
    case 10: name = QStringLiteral("Round Robin"); break;
    default: break;
  }
  return QStringLiteral("Demo - ") + name;
}

PointerTip lblBestLapPointer() {
  PointerTip p{Pointer::Hand, QStringLiteral("Click to toggle between \"Best Lap\", \"MPH\" & \"Median\"")};
  if (g.IsPractice != 0) p.tip = QStringLiteral("Click to toggle between \"Best Lap\", \"MPH\"");
  // Checked last, so with sell time enabled this tip also replaces the practice one.
  if (appSettings().installation.SellTimeEnabled == 1) {
    p.tip = QStringLiteral("Click to toggle between \"Best Lap\", \"MPH\", \"Median\" & \"Time Left\"");
  }
  return p;
}

PointerTip lblLagPointer() {
  if (g.IsPractice != 0) return {Pointer::Hand, QStringLiteral("Click to toggle between \"Best Lap\" & \"Median\"")};
  return {Pointer::Hand, QStringLiteral("Click to toggle between \"Lag Behind\", \"Lag First\" & \"Median\"")};
}

PointerTip lblLapNumberPointer() {
  return {Pointer::Hand, QStringLiteral("Click to toggle between \"Lap\" & \"T-Laps\"")};
}

PointerTip lblRaceFormatPointer() {
  return {Pointer::Hand, QStringLiteral("Click to toggle between \"Race Format\" & \"Track Name\"")};
}

PointerTip lblBestPointer(int row) {
  if (!raceTimerRuns() || row < 1 || row > kMaxLanes) return {};
  if (!isDisabledCaption(raceScreen.lblName[size_t(row)].Caption) &&
      raceScreen.lblBestLap.mode == BestColumn::BestLap) {
    return {Pointer::Hand, QStringLiteral("Click to reset \"Best Lap\"")};
  }
  return {};
}

std::optional<PointerTip> lblNamePointer(int row) {
  // A heat format returns a present but empty tip with the default pointer, unlike the nullopt
  // below for a race under way or a row out of range.
  if (g.RaceFormat.HeatRace != 0) return PointerTip{};
  if (!idle() || row < 1 || row > kMaxLanes) return std::nullopt;
  if (appSettings().laneDisabled(row)) return PointerTip{Pointer::Default, QStringLiteral("To enable, go to \"Settings\" menu")};
  return PointerTip{Pointer::Racer,
                    QStringLiteral("Click to select name, or go to Racers menu to add new names.")};
}

}  // namespace vyn::modVynTimer
