/*
 * Clears the lane, lap and racer state before a heat, and runs the race loop's tick. Each tick
 * takes in crossings, from the demo simulation or from the protocol object, redraws the lane rows
 * on every sixth tick, then checks for the finish. Crossings only change the shared state in g;
 * the two screen updates turn that state into label texts and colours in raceScreen. Race control
 * calls the resets singly or in sequence, since each clears a different part.
 */
#include "engine/raceengine.h"

#include "common/apperror.h"
#include "common/itemform.h"
#include "common/textformat.h"
#include "settings/captions.h"
#include "model/enginetables.h"
#include "engine/finishrules.h"
#include "engine/lapcount.h"
#include "engine/racecontrol.h"
#include "model/racescreen.h"
#include "engine/ranking.h"
#include "model/lapstats.h"
#include "results/livelaps.h"
#include "results/qualify.h"
#include "results/resultgrids.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/modfiles.h"
#include "settings/options.h"
#include "settings/modsound.h"
#include "setup/rotation.h"
#include "track/iprotocol.h"
#include "track/selltime.h"

#include <cmath>

namespace vyn {

namespace race {

namespace {

// The five lane labels that a reset empties, and the six that take the lane colour.
std::array<ScreenRow*, 5> valueRows() {
  // The name row is not among these because Reset empties them after LoadNames has run.
  return {&raceScreen.lblLapTime, &raceScreen.lblLapNum, &raceScreen.lblLapNumT, &raceScreen.lblBest,
          &raceScreen.lblLagTime};
}
std::array<ScreenRow*, 6> allRows() {
  return {&raceScreen.lblName, &raceScreen.lblLapTime, &raceScreen.lblLapNum, &raceScreen.lblLapNumT,
          &raceScreen.lblBest, &raceScreen.lblLagTime};
}

// A lap time as the lane row shows it: "9.999" below 10 s, "10.50" below a minute, "75" above;
// nothing for a lap without a time.
QString lapTimeText(int32_t ms) {
  // Tested before the division, so that the marker value is never formatted as a time.
  if (ms == kNoLapTimeMs) return QString();
  const double seconds = double(ms) / 1000.0;
  if (ms < 10000) return formatNumber(seconds, QStringLiteral("0.000"));
  if (ms < 60000) return formatNumber(seconds, QStringLiteral("0.00"));
  return formatNumber(seconds, QStringLiteral("00"));
}

QString bestLapText(int lane) {
  const int32_t best = g.BestLapMsByLane[size_t(lane)];
  // A lane without a best lap gets an empty cell instead of the marker value turned into seconds.
  if (best == kNoBestLapMs) return QString();
  return formatNumber(double(best) / 1000.0, QStringLiteral("0.000")) + QLatin1Char(' ');
}

// The median lap once the lane has two laps (subSortLapTimes has run for this redraw).
QString medianText(int lane) {
  return g.LapCountByLane[size_t(lane)] > 1 ? lapStats.MedianLapTextByLane[size_t(lane)] : QString();
}

QString speedText(int lane) {
  // StartReset sets the shown lap time to 0, and a lap may carry no time; both must be kept away
  // from the division below.
  if (g.LapCountByLane[size_t(lane)] <= 1 || g.ShownLapTimeMsByLane[size_t(lane)] <= 0) return QString();
  // The speed of the lap now shown, not of the best lap: a multiplier of 36 and a lap of 6000 ms
  // give 36 / 6 = "6.0 ".
  const double speed = double(g.SpeedMultiplierByLane[size_t(lane)]) /
                       (double(g.ShownLapTimeMsByLane[size_t(lane)]) / 1000.0);
  return formatNumber(speed, QStringLiteral("0.0")) + QLatin1Char(' ');
}

QString timeLeftText(int lane) {
  const int32_t left = g.SellRemainingByLane[size_t(lane)];
  // Sold time that has run out, even below zero, stays at "00:00".
  return left <= 0 ? QStringLiteral("00:00") : SecondsToMinSec(left);
}

// The lane's lap time is hidden: a disabled lane, or a lane whose sold time is not running.
bool lapTimeHidden(int lane, const QString& nameCaption) {
  // A disabled lane is recognised by the text in its name cell, so the caller must have that
  // caption up to date first.
  return nameCaption == kDisabled ||
         (appSettings().installation.SellTimeEnabled == 1 && g.SellRunningByLane[size_t(lane)] == 0);
}

// The lap time label of a lane that is not on a short lap: the row colour with black text.
void plainLapTimeLook(ScreenLabel& label, int lane) {
  label.BackColor = g.RowColorByLane[size_t(lane)];
  label.ForeColor = kColorBlack;
}

}  // namespace

// Brings the screen, the race clock and the start button back to before the start. The lap counts
// and lap timing are left to StartReset, which race control calls after it when a heat is rotated,
// aborted or reset.
void Reset() {
  if (Protocol) Protocol->InitSensorBits();
  raceScreen.mnuSellTimeVisible = appSettings().installation.SellTimeEnabled != 0;
  FrmViewlaps2::Reset();
  LoadNames();
  g.RaceStartMs = 0;
  g.MaxLapCount = 0;
  const int lanes = lanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    for (ScreenRow* row : valueRows()) (*row)[size_t(lane)].Caption.clear();
    // The race clock goes back to 0 below, so a crossing stamp of the previous heat must not be
    // held against the first crossing of the next one.
    g.LastTriggerMsByLane[size_t(lane)] = kNoCrossingSeenMs;
  }
  for (int lane = 1; lane <= lanes; ++lane) {
    g.ShortLapFlagByLane[size_t(lane)] = 0;
    for (ScreenRow* row : allRows()) (*row)[size_t(lane)].BackColor = appSettings().laneColor(lane);
  }
  if (appSettings().installation.SellTimeEnabled == 1) frmTime::ColorLaneLabels(lanes);
  // Rows beyond the lanes in use go black, also those that were in use before the lane count was
  // lowered.
  for (int lane = lanes + 1; lane <= kMaxLanes; ++lane) {
    for (ScreenRow* row : allRows()) (*row)[size_t(lane)].BackColor = kColorBlack;
  }
  raceScreen.lblRaceOverVisible = false;
  g.CheckeredShown = 0;
  g.WhiteFlagShown = 0;
  g.TrackCallActive = 0;
  g.HwTimeMs = 0;
  raceScreen.cmdStartEnabled = true;
  raceScreen.cmdStartState = StartButton::Start;
  raceScreen.cmdAbortEnabled = false;
  // In a heat race the menus stay locked from one heat to the next; the Reset button or the end of
  // an abort switches them on.
  if (g.RaceFormat.HeatRace == 0) EnableMenu();
  modVynTimer::UpdateCaptions();
}

// Prepares the lanes in use for a new count and draws a fresh set of demo driving figures for
// each. It runs at every start from "Start", but not on a continue, which has to keep the laps.
void StartReset() {
  const double minLapSec = listNumber(appSettings().minLapTimeText());
  const int lanes = lanesInUse();
  Random& random = services().random();
  for (int lane = 1; lane <= lanes; ++lane) {
    const size_t l = size_t(lane);
    // This start value means no crossing yet: the screens compare the count with it to decide
    // whether a lap number is shown.
    g.LapCountByLane[l] = g.FirstLapMinus1;
    g.LapEndMsByLane[l] = 0;
    g.LapStartMsByLane[l] = 0;
    g.LapRestartByLane[l] = 0;
    g.ShownLapTimeMsByLane[l] = 0;
    g.LagBehindTextByLane[l].clear();
    g.LagFirstTextByLane[l].clear();
    g.FinishLapByLane[l] = kFinishLapNotAssigned;
    // The four draws are separate statements so that their order is fixed; the same random
    // sequence then gives the same demo race.
    const double r1 = random.next();
    const double r2 = random.next();
    const double r3 = random.next();
    const double r4 = random.next();
    // First demo crossing: a draw of 0.5 gives 0.5 * 600 + 100 = 400 ms on the race clock.
    g.DemoNextMsByLane[l] = int32_t(std::floor(r1 * 600 + 100));
    // With a minimum lap of 3 s and draws of 0.5, the range is 300 + 625 = 925 ms and the shortest
    // demo lap below is 3000 + 375 + 1000 = 4375 ms, so demo laps stay above the minimum lap time.
    g.DemoRangeMsByLane[l] = int32_t(std::floor(minLapSec * 1000 / 10 + r2 * 1250));
    g.DemoMinMsByLane[l] = int32_t(std::floor(minLapSec * 1000 + r3 * 750 + 1000));
    g.DemoSlowByLane[l] = int16_t(std::floor(r4 * 18 + 1));
  }
  g.RaceEndMs = kNoDeadlineMs;
  ResetBestLaps();
  ModSound::ResetSoundFlags();
  g.RaceOverState = RaceOver::Running;
  appSettings().ApplyDelays();
  // Comes last, so that the lanes are ranked on the cleared counts.
  ComputePosition();
}

void ResetLapTimesArray() {
  // Goes over all lanes the tables hold, not just those in use, so no times remain in a lane that
  // is switched on later.
  for (int lane = 1; lane <= kMaxLanes; ++lane) g.LapTimes[size_t(lane)].fill(0.0f);
  lapstats::ResetAll();
}

void ResetSortedLapTimesArray() {
  for (int lane = 1; lane <= kMaxLanes; ++lane) g.SortedLapTimes[size_t(lane)].fill(0.0f);
  // The lap statistics of the previous race or heat go with its sorted tables.
  lapstats::ResetAll();
}

// Clears the whole racer table, entry 0 included, whatever the number of racers. Race control runs
// it only at the start of heat 1, because later heats add to these totals.
void ResetRacerArrays() {
  const int lanes = lanesInUse();
  for (int racer = 0; racer <= kMaxRacers; ++racer) {
    RacerRecord& r = modRotation::Racers(racer);
    for (int lane = 1; lane <= lanes; ++lane) {
      r.BestLapByLane(lane) = kNoBestLapMs;
      r.LapsByLane(lane) = 0;
      r.PointsAdjustByLane(lane) = 0;
      for (int run = 0; run <= kMaxRuns; ++run) r.LapsByRun(run, lane) = 0;
    }
    // The run times and best laps of an earlier event would count in this one's totals.
    r.TimeByRun.fill(0);
    r.BestLapByRun.fill(0);
    r.TotalLaps = 0;
    r.TotalPoints = 0;
    r.BestLap = kNoBestLapMs;
  }
}

void ResetPointsArray() {
  const int lanes = lanesInUse();
  // Held to the table's size, so that a count out of range cannot index past the records.
  const int racers = std::clamp<int>(modRotation::NumRacers, 0, kMaxRacers);
  for (int racer = 1; racer <= racers; ++racer) {
    RacerRecord& r = modRotation::Racers(racer);
    for (int lane = 1; lane <= lanes; ++lane) {
      r.BestLapByLane(lane) = 0;
      r.LapsByLane(lane) = 0;
      r.PointsAdjustByLane(lane) = 0;
    }
    r.TotalLaps = 0;
    r.TotalPoints = 0;
  }
}

void ResetPointsRL() {
  for (int racer = 0; racer <= kMaxRacers; ++racer) modRotation::Racers(racer).PointsByRun.fill(0);
}

void RotationReset() {
  for (int racer = 0; racer <= kMaxRacers; ++racer) modRotation::Racers(racer).TotalLaps = 0;
}

// Clears the points by run and the total laps of the whole table; the tallies by lane are left to
// ResetPointsArray.
void MasterReset() {
  ResetPointsRL();
  RotationReset();
}

// Sets the lane's next crossing first, then counts the present one at the current clock. With a
// range of 925, a minimum of 4375 and a draw of 0.5, the next is due floor(462.5 + 4375) = 4837 ms
// from now.
void SimulateCrossing(int16_t lane) {
  const size_t l = size_t(lane);
  Random& random = services().random();
  const double r1 = random.next();
  // In 64 bits, kept in the clock's range: a demo running for weeks never wraps.
  const double next = std::floor(double(g.DemoRangeMsByLane[l]) * r1 + double(g.DemoMinMsByLane[l])) + g.HwTimeMs;
  g.DemoNextMsByLane[l] = clockMs(next);
  const double r2 = random.next();
  // The lane's slow figure sets how often a lap is delayed: with 3, a draw below 0.3 does it; from
  // 10 up, practically every lap is. The delay is 1000 ms plus up to 3000, so 2500 ms for a draw
  // of 0.5.
  if (double(g.DemoSlowByLane[l]) > r2 * 10) {
    const double r3 = random.next();
    g.DemoNextMsByLane[l] = clockMs(roundHalfEven(double(g.DemoNextMsByLane[l]) + r3 * 3000 + 1000));
  }
  CountLap(lane, g.HwTimeMs);
}

void Timer1_Timer(int32_t Milliseconds) {
  // Counts 5, 4, 3, 2, 1, 0 and round again; the screen is drawn at 0, about every 180 ms with a
  // 30 ms timer.
  if (--g.ScreenDivider < 0) g.ScreenDivider = 5;
  clock();
  if (g.DemoMode == 1) {
    g.HwTimeMs = clockMs(double(g.HwTimeMs) + double(Milliseconds));
    const int lanes = lanesInUse();
    for (int lane = 1; lane <= lanes; ++lane) {
      // A crossing is counted on the first tick past its due time: due at 400 with ticks of 30 ms,
      // it counts at 420.
      if (laneActive(lane) && g.DemoNextMsByLane[size_t(lane)] < g.HwTimeMs) SimulateCrossing(int16_t(lane));
    }
  } else if (Protocol) {
    Protocol->GetData();
  }
  if (g.ScreenDivider == 0) {
    if (g.IsPractice != 0) {
      UpdatePracticeScreen();
    } else {
      UpdateRaceScreen();
    }
  }
  // Runs on every tick, not just on redraws, and after the tick's crossings have been counted.
  if (g.RaceFormat.RaceType != 0) CheckFinish();
}

// Ranks first, then writes each lane into the row of its position. The rankings must come before
// the row loop, which reads the positions and totals they leave behind.
void UpdateRaceScreen() {
  switch (g.RaceFormat.RaceType) {
    case 2:
    case 3:
      ComputePosition();
      break;
    case 4:
      ComputePosition();
      modRotation::ComputePoints();
      modLapCount::RankByScore();
      break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      ComputePosition();
      ComputePositionBasedOnTotal();
      modLapCount::RankByLapsThenTime();
      break;
    case 10:
      // The rows keep the order of the last lane ranking.
      modQualify::SortQualifyOrder();
      break;
    default:
      break;
  }
  ComputeInterval();

  // The lanes' laps are sorted once for the medians of this redraw.
  if (raceScreen.lblBestLap.mode == BestColumn::Median || raceScreen.lblLag.mode == LagColumn::Median) subSortLapTimes();

  const int lanes = lanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    const size_t l = size_t(lane);
    const int row = g.PositionByLane[l];
    // A lane without a valid position has no row to go to and is skipped.
    if (!isLane(row)) continue;
    const size_t r = size_t(row);
    const RacerRecord* racer = racerRecordInLane(lane);
    const bool active = laneActive(lane);
    const int16_t count = g.LapCountByLane[l];
    const bool crossed = count != g.FirstLapMinus1;

    // The colour belongs to the lane and moves with it from row to row, so it is set again on each
    // redraw.
    for (ScreenRow* cells : allRows()) (*cells)[r].BackColor = g.RowColorByLane[l];
    ScreenLabel& lapTime = raceScreen.lblLapTime[r];
    if (g.ShortLapFlagByLane[l] == 0) {
      plainLapTimeLook(lapTime, lane);
    } else {
      lapTime.BackColor = kColorBlack;
      lapTime.ForeColor = kColorWhite;
    }

    QString& name = raceScreen.lblName[r].Caption;
    if (appSettings().laneDisabled(lane)) {
      name = kDisabled;
    } else if (!active) {
      name.clear();
    } else {
      // Race control trims this leading blank before it compares names.
      name = QStringLiteral(" ") + g.RacerNameByLane[l];
    }

    const QString mark = g.HwTimeMs <= g.LapHoldUntilMsByLane[l] ? QStringLiteral("*") : QString();
    const int totalLaps = racer ? racer->TotalLaps : 0;

    if (g.RaceFormat.HeatRace != 0) {
      raceScreen.lblLapNumT[r].Caption =
          !crossed ? QString()
                   : QString::number(g.RaceFormat.RaceType == 10 ? (racer ? racer->Position : 0) : totalLaps);
    }

    switch (raceScreen.lblLapNumber.mode) {
      case LapColumn::Lap: raceScreen.lblLapNum[r].Caption = crossed ? mark + QString::number(count) : QString(); break;
      case LapColumn::TotalLaps:
        raceScreen.lblLapNum[r].Caption = crossed ? mark + QString::number(totalLaps) : QString();
        break;
      case LapColumn::Other: break;
    }

    // The name caption has to be written by now, since lapTimeHidden reads it to find a disabled
    // lane.
    lapTime.Caption = (lapTimeHidden(lane, name) || !active) ? QString() : lapTimeText(g.ShownLapTimeMsByLane[l]);

    QString& best = raceScreen.lblBest[r].Caption;
    switch (raceScreen.lblBestLap.mode) {
      case BestColumn::BestLap: best = bestLapText(lane); break;
      case BestColumn::Mph: best = speedText(lane); break;
      case BestColumn::TimeLeft: best = timeLeftText(lane); break;
      case BestColumn::TotalLaps: best = crossed ? QString::number(totalLaps) : QString(); break;
      case BestColumn::Median: best = medianText(lane); break;
      case BestColumn::Other: break;
    }

    QString& lag = raceScreen.lblLagTime[r].Caption;
    switch (raceScreen.lblLag.mode) {
      // The gap to the lane ahead needs one counted lap, the gap to the first lane two; before
      // that the cell is emptied.
      case LagColumn::LagBehind: lag = count > 0 ? g.LagBehindTextByLane[l] : QString(); break;
      case LagColumn::LagFirst: lag = count > 1 ? g.LagFirstTextByLane[l] : QString(); break;
      case LagColumn::Median: lag = medianText(lane); break;
      case LagColumn::BestLap:
      case LagColumn::Other: break;
    }
  }
  // The visible result windows follow on the redraw tick.
  if (g.ScreenDivider == 0) results::RefreshResultWindows();
}

// Practice has no ranking: each lane keeps the row of its own number, and the names stay as they
// were last loaded.
void UpdatePracticeScreen() {
  if (raceScreen.lblLag.mode == LagColumn::Median) subSortLapTimes();
  const int lanes = lanesInUse();
  for (int lane = 1; lane <= lanes; ++lane) {
    const size_t l = size_t(lane);
    ScreenLabel& lapTime = raceScreen.lblLapTime[l];
    // Only takes a short lap's look away again; while the flag is set, the label's colours are
    // left alone.
    if (g.ShortLapFlagByLane[l] == 0) plainLapTimeLook(lapTime, lane);
    if (lapTimeHidden(lane, raceScreen.lblName[l].Caption)) {
      lapTime.Caption.clear();
    } else if (g.LapCountByLane[l] != g.FirstLapMinus1) {
      raceScreen.lblLapNum[l].Caption = QString::number(g.LapCountByLane[l]);
      lapTime.Caption = lapTimeText(g.ShownLapTimeMsByLane[l]);
    }
    switch (raceScreen.lblLag.mode) {
      case LagColumn::BestLap: raceScreen.lblLagTime[l].Caption = bestLapText(lane); break;
      case LagColumn::Median: raceScreen.lblLagTime[l].Caption = medianText(lane); break;
      case LagColumn::LagBehind:
      case LagColumn::LagFirst:
      case LagColumn::Other: break;
    }
    switch (raceScreen.lblBestLap.mode) {
      case BestColumn::BestLap: raceScreen.lblBest[l].Caption = bestLapText(lane); break;
      case BestColumn::Mph: raceScreen.lblBest[l].Caption = speedText(lane); break;
      case BestColumn::TimeLeft: raceScreen.lblBest[l].Caption = timeLeftText(lane); break;
      case BestColumn::Median:
      case BestColumn::TotalLaps:
      case BestColumn::Other: break;
    }
  }
  if (g.ScreenDivider == 0) results::RefreshResultWindows();
}

}  // namespace race
}  // namespace vyn
