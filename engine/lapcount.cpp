#include "engine/lapcount.h"

#include "common/counts.h"
#include "common/textformat.h"
#include "model/enginetables.h"
#include "engine/raceengine.h"
#include "model/racescreen.h"
#include "platform/services.h"
#include "model/lapstats.h"
#include "results/livelaps.h"
#include "results/resultgrids.h"
#include "settings/appsettings.h"
#include "settings/modsound.h"

#include <algorithm>

namespace vyn::race {

namespace {

const QString kMinLapWav = QStringLiteral("MinLap.wav");

// Milliseconds as seconds in the shortest plain decimal form ("1.999", "2", "0.15").
QString plainSeconds(int32_t ms) {
  QString text = QString::number(double(ms) / 1000.0, 'g', 12);
  return text.replace(QLatin1Char('.'), displayLocale().decimalPoint());
}

// The minimum lap time of the options in whole milliseconds.
double minLapMs() { return roundHalfEven(double(g.MinLapTimeSec) * 1000.0); }

// True in the formats limited by a number of laps (not the practice types).
bool lapLimited() {
  return g.RaceFormat.RaceType != 0 && g.RaceFormat.RaceType != 1 &&
         g.RaceFormat.RaceEndBy == QLatin1String("Number of Laps");
}

}  // namespace

void CountLap(int16_t lane, int32_t T) {
  // Only lanes of the track.
  if (lane < 1 || lane > lanesInUse()) return;
  const size_t l = size_t(lane);
  int16_t& count = g.LapCountByLane[l];

  // A lap race lane that has driven its laps.
  if (count == g.RaceFormat.NumLaps && g.RaceFormat.RaceType == 2) return;
  // A finished lane (the open finish lap also stops a lane at the last lap of the lap tables).
  // At or past: a heat racer's first crossing may jump from no crossing to lap 1, past a finish
  // lap of 0 given at the checkered flag, and must not count on from there.
  if (count >= g.FinishLapByLane[l]) return;

  // Debounce: every crossing that gets here restarts the window.
  const int64_t sinceLast = int64_t(T) - g.LastTriggerMsByLane[l];
  g.LastTriggerMsByLane[l] = T;
  if (sinceLast < kDebounceMs) return;

  // The lap time since the lane's last counted crossing (or the start of its timing).
  const int32_t lapTime = int32_t(int64_t(T) - g.LapStartMsByLane[l]);

  // The lap limit of a lap-limited format.
  if (lapLimited() && count >= g.RaceFormat.NumLaps) return;

  // The first crossing of a race, or the first after the lap timing was started again: it is
  // never too short and never a best lap. After a restart the lap began where the race clock
  // cannot be held against this crossing: it has no lap time at all.
  const bool restarted = g.LapRestartByLane[l] != 0;
  const bool timingStarts = count == g.FirstLapMinus1 || restarted;
  const double shortestMs = minLapMs();

  // Break-out mode: every crossing restarts the lap clock.
  if (g.MinLapBreakOut == 1) {
    g.LapStartMsByLane[l] = T;
    if (lapTime < shortestMs && !timingStarts) ModSound::PlayRaceWav(kMinLapWav);
  }

  // A lap not longer than the minimum is shown but not counted.
  if (!timingStarts && lapTime <= shortestMs) {
    ModSound::PlayLapWav(kMinLapWav);
    g.ShownLapTimeMsByLane[l] = lapTime;
    g.ShortLapFlagByLane[l] = 1;
    const int row = g.PositionByLane[l];
    if (isLane(row)) {
      ScreenLabel& label = raceScreen.lblLapTime[size_t(row)];
      label.BackColor = kColorBlack;
      label.ForeColor = kColorWhite;
      label.Caption = plainSeconds(lapTime);
    }
    return;
  }

  // A counted lap: the lane's racer and the run of this heat it drives, if any.
  const int racerNo = racerInLane(lane);
  RacerRecord* racer = racerNo < 0 ? nullptr : &modRotation::Racers(racerNo);
  int run = -1;
  if (racer && modRotation::RunByRacerHeat.contains(racerNo, modRotation::CurHeat)) {
    run = modRotation::RunByRacerHeat(racerNo, modRotation::CurHeat);
    if (!racer->LapsByRun.contains(run, lane)) run = -1;
  }

  // Best laps; the first crossing never makes one.
  bool overallBest = false;
  bool personalBest = false;
  if (!timingStarts && lapTime < g.BestLapMsByLane[l]) {
    g.BestLapMsByLane[l] = lapTime;
    if (racer) {
      racer->BestLapByLane(lane) = lapTime;
      if (run >= 0) racer->BestLapByRun(run, lane) = lapTime;
    }
    overallBest = ModSound::LapSoundOn[0] == 1 && IsOverallBestLap(lane);
    personalBest = ModSound::LapSoundOn[2] == 1;
    if (racer && lapTime < racer->BestLap) racer->BestLap = lapTime;
  }

  // In heats after a racer's first laps, its first crossing counts as lap 1.
  if (g.RaceFormat.HeatRace != 0 && g.RaceFormat.RaceType != 4 && count == -1 && racer && racer->TotalLaps != 0) {
    count = 0;
  }

  // The lane row marks the fresh lap for a while (longer during a track call), the short-lap mark
  // goes, the crossing is the lane's last one (the ranking's tie-break) and its timing runs as
  // usual again. The mark's end in 64 bits and kept in the clock's range: a crossing stamped near
  // the top of the interface clock still holds its mark.
  const int64_t holdUntil = int64_t(T) + (g.TrackCallActive != 0 ? kLapHoldTrackCallMs : kLapHoldMs);
  g.LapHoldUntilMsByLane[l] = clockMs(double(holdUntil));
  g.ShortLapFlagByLane[l] = 0;
  g.LapEndMsByLane[l] = T;
  g.LapRestartByLane[l] = 0;

  // One lap more for the lane and its racer, and the race's highest count.
  addToCount(count, 1);
  if (racer && count > 0) addToCount(racer->TotalLaps, 1);
  if (racer) {
    racer->LapsByLane(lane) = count;
    if (run >= 0) racer->LapsByRun(run, lane) = count;
  }
  if (count > g.MaxLapCount) g.MaxLapCount = count;

  // The lap tables, in seconds to three decimals (a whole number of ms already is); a lap
  // without a time holds kNoLapTime.
  const float seconds = restarted ? kNoLapTime : float(double(lapTime) / 1000.0);
  if (count >= 0 && count <= kLastLap) {
    g.LapTimes[l][size_t(count)] = seconds;
    g.SortedLapTimes[l][size_t(count)] = seconds;
    lapstats::LapStored(lane, count);
  }

  // The next lap is timed from this crossing; the lane row shows this lap's time, and the racer's
  // run keeps the time of its last crossing.
  g.LapStartMsByLane[l] = g.LapEndMsByLane[l];
  g.ShownLapTimeMsByLane[l] = restarted ? kNoLapTimeMs : lapTime;
  if (racer && run >= 0) racer->TimeByRun(run, lane) = g.LapEndMsByLane[l];

  // Spoken lap time: once for the lane's own switch, once more for the announce box. A lap
  // without a time is not spoken; the live lap window shows its lap with an empty cell.
  if (restarted) {
    if (resultGrids.liveLapsVisible) FrmViewlaps2::Update(lane, count, kNoLapTime);
  } else if (lapTime != kNoBestLapMs) {
    const bool byLane = g.AnnounceByLane[l] == 1;
    const bool byBox = appSettings().announceLapTimes() == 1;
    if (byLane || byBox) {
      const QString text = formatNumber(double(lapTime) / 1000.0, QStringLiteral("0.###"));
      if (byLane) services().speech().Speak(text, 1);
      if (byBox) services().speech().Speak(text, 1);
    }
    // The live lap window, while it is shown, gets the lap at once.
    if (resultGrids.liveLapsVisible) FrmViewlaps2::Update(lane, count, float(double(lapTime) / 1000.0));
  }

  // One lap sound at most: the overall best, else a personal best, else the plain lap sound.
  if (overallBest) {
    ModSound::PlayLapWav(ModSound::LapSoundFile[0]);
  } else if (personalBest) {
    ModSound::PlayLapWav(ModSound::LapSoundFile[2]);
  } else if (ModSound::LapSoundOn[1] == 1) {
    ModSound::PlayLapWav(ModSound::LapSoundFile[1]);
  }
}

void CountDoubtfulLap(int16_t lane, int32_t T) {
  if (lane < 1 || lane > lanesInUse()) return;
  const size_t l = size_t(lane);
  const int32_t best = g.BestLapMsByLane[l];
  const double halfBest = best == kNoBestLapMs ? 0.0 : double(best) / 2.0;
  if (double(int64_t(T) - g.LapEndMsByLane[l]) < std::max(minLapMs(), halfBest)) return;
  g.LapRestartByLane[l] = 1;
  CountLap(lane, T);
}

void RestartLapTiming() {
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const size_t l = size_t(lane);
    g.LapRestartByLane[l] = 1;
    g.LapStartMsByLane[l] = g.HwTimeMs;
    g.LastTriggerMsByLane[l] = kNoCrossingSeenMs;
  }
}

bool IsOverallBestLap(int16_t lane) {
  const int lanes = lanesInUse();
  if (!isLane(lane)) return false;
  int beaten = 0;
  for (int j = 1; j <= lanes; ++j) {
    if (j != lane && g.BestLapMsByLane[size_t(lane)] < g.BestLapMsByLane[size_t(j)]) ++beaten;
  }
  return beaten == lanes - 1;
}

void ResetBestLaps() {
  for (int lane = 1; lane <= kMaxLanes; ++lane) g.BestLapMsByLane[size_t(lane)] = kNoBestLapMs;
}

namespace {

void correctLap(int16_t lane, int step, const QString& sound) {
  if (!isLane(lane)) return;
  int16_t& count = g.LapCountByLane[size_t(lane)];
  // Also on a finished lane, so that a spurious final lap can be taken off or a missed one added;
  // no count beyond the lap tables or below "no crossing".
  if (step < 0 && count <= -1) return;
  if (step > 0 && count >= kLastLap) return;
  addToCount(count, step);
  if (RacerRecord* racer = racerRecordInLane(lane)) {
    addToCount(racer->TotalLaps, step);
    racer->LapsByLane(lane) = count;
  }
  ModSound::PlayRaceWav(sound);
  UpdateRaceScreen();
}

}  // namespace

void AddLap(int16_t lane) { correctLap(lane, 1, QStringLiteral("Add Lap.wav")); }

void SubtractLap(int16_t lane) { correctLap(lane, -1, QStringLiteral("Remove Lap.wav")); }

}  // namespace vyn::race
