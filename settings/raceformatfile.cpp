#include "settings/raceformatfile.h"

#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"
#include "model/racestate.h"
#include "settings/filedamage.h"
#include "settings/modfiles.h"

#include <QFileInfo>
#include <algorithm>

namespace vyn {

namespace {

// The limit the race-format dialog shows for a race type: laps for the lap-limited formats,
// minutes for the others (the default's minutes for practice).
QString raceEndByOf(int raceType) {
  switch (raceType) {
    case RaceTypes::LapRace:
    case RaceTypes::Championship:
    case RaceTypes::RoundRobinLapHeats:
    case RaceTypes::RotationLapHeats:
    case RaceTypes::RoundRobinTimeTrials:
      return QString::fromLatin1(kRaceEndByLaps);
    default:
      return QString::fromLatin1(kRaceEndByMinutes);
  }
}

bool inList(int index, int size) { return index >= 0 && index < size; }
bool isSwitch(int16_t value) { return value == 0 || value == 1; }

}  // namespace

bool readStoredRaceFormat(const QByteArray& bytes, RaceFormatRecord& rf, int lanes) {
  // What a first start holds: the defaults, zero or empty elsewhere.
  RaceFormatRecord d;
  frmVynRaceFormat::SetRaceFormatDefaults(d, lanes);
  RaceFormatRecord r = d;
  const int items = readRaceFormatImage(bytes, r);
  bool sound = true;
  // The item of that number (its place in the image) is taken when the bytes held it whole and it
  // is one the program writes; otherwise it is damage and takes the default.
  int item = 0;
  const auto take = [&](auto& field, bool written, const auto& fallback) {
    if (item++ < items && written) return;
    field = fallback;
    sound = false;
  };
  const QStringList times = raceTimeListTexts(QLocale::c());
  const QStringList laps = raceLapsListTexts();
  const auto sequence = [](const QString& s) { return modRotation::ValidSequence(s, kMaxLanes); };

  take(r.RaceType, r.RaceType >= 0 && r.RaceType <= RaceTypes::Last, d.RaceType);
  take(r.RaceEndBy, r.RaceEndBy == QLatin1String(kRaceEndByMinutes) || r.RaceEndBy == QLatin1String(kRaceEndByLaps),
       raceEndByOf(r.RaceType));
  take(r.TimeIndex, inList(r.TimeIndex, kRaceTimeListSize), d.TimeIndex);
  const float listedTime = times.at(r.TimeIndex).toFloat();
  take(r.RaceMinutes, r.RaceMinutes == 0.0f || std::any_of(times.cbegin(), times.cend(), [&](const QString& t) {
         return t.toFloat() == r.RaceMinutes;
       }), listedTime);
  take(r.LapsIndex, inList(r.LapsIndex, kRaceLapsListSize), d.LapsIndex);
  take(r.NumLaps, r.NumLaps == 0 || laps.contains(QString::number(r.NumLaps)), int16_t(laps.at(r.LapsIndex).toInt()));
  take(r.SequenceOption, r.SequenceOption >= 0 && r.SequenceOption <= 2, d.SequenceOption);
  take(r.Sequence[0], sequence(r.Sequence[0]), d.Sequence[0]);
  take(r.Sequence[1], sequence(r.Sequence[1]), d.Sequence[1]);
  // A custom sequence is checked when it is chosen; typed and left unchosen it holds what was typed.
  take(r.Sequence[2], !holdsControlCharacter(r.Sequence[2]) && (r.SequenceOption != 2 || sequence(r.Sequence[2])),
       d.Sequence[2]);
  take(r.AutoDelay, isSwitch(r.AutoDelay), d.AutoDelay);
  take(r.DelayViewIndex, inList(r.DelayViewIndex, kDelayListSize), d.DelayViewIndex);
  take(r.RaceFormatName,
       r.RaceFormatName.isEmpty() || std::any_of(kRaceFormatNames.cbegin(), kRaceFormatNames.cend(),
                                                 [&](const char* name) { return r.RaceFormatName == QLatin1String(name); }),
       QString::fromLatin1(kRaceFormatNames[size_t(r.RaceType)]));
  take(r.DelayViewSec, true, d.DelayViewSec);
  take(r.DelayRotateSec, true, d.DelayRotateSec);
  take(r.HeatRace, r.HeatRace == 0 || r.HeatRace == -1, int16_t(isHeatRaceType(r.RaceType) ? -1 : 0));
  take(r.AutoPrint, isSwitch(r.AutoPrint), d.AutoPrint);
  take(r.AutoDisplayResults, isSwitch(r.AutoDisplayResults), d.AutoDisplayResults);
  take(r.DelayRotateIndex, inList(r.DelayRotateIndex, kDelayListSize), d.DelayRotateIndex);
  take(r.SellIncrementIndex, inList(r.SellIncrementIndex, kSellIncrementListSize), d.SellIncrementIndex);
  take(r.TrackCallInstant, isSwitch(r.TrackCallInstant), d.TrackCallInstant);
  take(r.AutoSaveXls, isSwitch(r.AutoSaveXls), d.AutoSaveXls);
  take(r.AutoSaveTxt, isSwitch(r.AutoSaveTxt), d.AutoSaveTxt);
  take(r.AutoSaveHtml, isSwitch(r.AutoSaveHtml), d.AutoSaveHtml);
  take(r.NumRepeat, r.NumRepeat >= 0 && r.NumRepeat <= 5, int16_t(1));
  take(r.NumRotations, r.NumRotations >= 0 && r.NumRotations <= 5, int16_t(1));
  take(r.QualifyLane, r.QualifyLane >= 0 && r.QualifyLane <= kMaxLanes, int16_t(1));
  Q_ASSERT(item == kRaceFormatItems);

  rf = r;
  clampRaceFormat(rf);
  return sound;
}

namespace modVynTimer {

void SaveRaceFormatFile(const QString& file, const RaceFormatRecord& rf) {
  // The image from the first byte; an existing longer file keeps its tail. One safe write of the
  // whole file: a full disk or a crash leaves the previous file as it was.
  writeFileHead(SettingsFolder + file, raceFormatImage(rf));
}

int16_t DataFileStatus(const QString& file) {
  const QFileInfo info(resolveCase(SettingsFolder + file));
  if (!info.exists() || !info.isFile()) return -1;
  return info.size() > 0 ? 1 : 0;
}

}  // namespace modVynTimer

namespace frmVynRaceFormat {

void LoadRaceFormatFile(const QString& file, RaceFormatRecord& rf) {
  const QString path = SettingsFolder + file;
  if (modVynTimer::DataFileStatus(file) <= 0) {
    SetRaceFormatDefaults(rf, g.NumLanes);
    try {
      modVynTimer::SaveRaceFormatFile(file, rf);
    } catch (AppError& e) {
      // A folder in the file's place, say: the error is about the file.
      e.aboutFile(resolveCase(path));
      throw;
    }
  }
  const QByteArray bytes = readFileBytes(path);
  const bool sound = readStoredRaceFormat(bytes, rf, g.NumLanes);
  reportFileDamage(path, QString::fromLatin1(bytes), !sound);
}

}  // namespace frmVynRaceFormat
}  // namespace vyn
