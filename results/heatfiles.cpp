#include "results/heatfiles.h"

#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"
#include "common/textformat.h"
#include "model/raceformat.h"
#include "model/racers.h"
#include "model/racestate.h"
#include "platform/services.h"
#include "results/textreports.h"
#include "settings/modfiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace vyn {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

int laneCount() { return std::clamp<int>(g.NumLanes, 1, kMaxLanes); }

// Appends a block to a file of the data folder; a failure is reported under the procedure's name.
void appendReported(const QString& fileName, QString (*block)(), const char* procedure) {
  try {
    writeAnsiFile(modSaveData::DataFilePath(fileName), block(), WriteMode::Append);
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QString::fromLatin1(procedure), ObjectKind::Module, QStringLiteral("modSaveData")));
  }
}

}  // namespace

namespace modSaveData {

QString DataFilePath(const QString& fileName) {
  // Without a data folder (not made yet) there is nowhere to write.
  if (DataFolder.isEmpty()) throw AppError(ErrorNo::PathNotFound);
  QString name;
  name.reserve(fileName.size());
  for (const QChar c : fileName) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) continue;
    name += c;
  }
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) name = QStringLiteral("_");
  return resolveCase(DataFolder + name);
}

QString HeatResultsText() {
  using namespace modRotation;
  const int lanes = laneCount();
  const bool champ = g.RaceFormat.RaceType == RaceTypes::Championship;
  const QDateTime now = services().clock().now();
  QString out;
  if (CurHeat == 1) out += kCrLf + kCrLf + kCrLf;
  out += QStringLiteral("Heat ") + QString::number(CurHeat) + QStringLiteral(" of ") + QString::number(NumHeats) + kTab +
         formatDate(now, QStringLiteral("MMM-DD-YYYY")) + kTab + formatDate(now, QStringLiteral("H:MM")) + kCrLf;
  out += PadString(QStringLiteral("Racers"), 15);
  for (int i = 1; i <= lanes; ++i) out += kTab + QStringLiteral("Lane ") + QString::number(i);
  out += kTab + QStringLiteral("Avg") + kTab + (champ ? QStringLiteral("Points") : QStringLiteral("Total")) + kTab +
         QStringLiteral("Best Lap") + kCrLf;
  const QString sitOut = QStringLiteral("Sit-Out");
  for (int r = 1; r <= NumRacers; ++r) {
    const RacerRecord& racer = Racers(r);
    const int lane = LaneByRacerHeat(r, CurHeat);
    out += PadString(racer.Name, 15) + kTab;
    for (int i = 1; i <= lanes; ++i) {
      if (lane == 0)
        out += sitOut;
      else
        out += QString::number(champ ? racer.PointsAdjustByLane(i) : racer.LapsByLane(i));
      out += kTab;
    }
    const float avg = champ ? modVynTimer::RacerAveragePerHeat(r, CurHeat) : modVynTimer::RacerAverageByLane(r, CurHeat);
    out += singleText(avg) + kTab;
    out += QString::number(champ ? int(racer.TotalPoints) : int(racer.TotalLaps)) + kTab;
    // A racer without a lap in the heat's lane holds 0 or the "none" value: both are shown as a
    // sit-out, not as a lap time of 999.999.
    const int32_t best = racer.BestLapByLane(lane);
    const QString bestText = formatNumber(best / 1000.0, QStringLiteral("0.000"));
    if (lane == 0 || best == kNoBestLapMs || bestText == formatNumber(0, QStringLiteral("0.000")))
      out += sitOut;
    else
      out += bestText;
    out += kCrLf;
  }
  return out;
}

QString LapTimesText() {
  using namespace modRotation;
  const int lanes = laneCount();
  QString out;
  for (int i = 1; i <= lanes; ++i) out += kTab + QStringLiteral("Lane ") + QString::number(i);
  out += kCrLf + QStringLiteral("Lap");
  for (int i = 1; i <= lanes; ++i) {
    const int racer = RacerByLaneHeat(i, CurHeat);
    out += kTab + Racers(racer).Name;
  }
  out += kCrLf;
  const QString zero = formatNumber(0, QStringLiteral("0.000"));
  // Up to the last lap with a time or counted by a lane (a counted lap without a time shows "-").
  int lastCounted = 0;
  for (int i = 1; i <= lanes; ++i) lastCounted = std::max<int>(lastCounted, g.LapCountByLane[size_t(i)]);
  for (int k = 1; k <= kLastLap; ++k) {
    double sum = 0;
    for (int i = 1; i <= lanes; ++i) sum += g.LapTimes[i][k];
    if (sum == 0 && k > lastCounted) break;
    out += QString::number(k) + kTab;
    for (int i = 1; i <= lanes; ++i) {
      const QString t = formatNumber(g.LapTimes[i][k], QStringLiteral("0.000"));
      out += (t == zero ? QStringLiteral("-") : t) + kTab;
    }
    out += kCrLf;
  }
  out += kCrLf + kCrLf + kCrLf + kCrLf;
  return out;
}

void SaveHeatResults(const QString& fileName) { appendReported(fileName, HeatResultsText, "SaveHeatResults"); }

void SaveLapTimes(const QString& fileName) { appendReported(fileName, LapTimesText, "SaveLapTimes"); }

void SaveSummaryLaps(const QString& fileName) {
  appendReported(fileName, race::SummaryText, "SaveSummaryLaps");
}

int64_t GetFileSize(const QString& path) {
  const QFileInfo info(resolveCase(path));
  if (!info.isFile()) throw AppError(ErrorNo::FileNotFound);
  return info.size();
}

void CheckDefaultRaceFile() {
  const QString path = resolveCase(DataFolder + QStringLiteral("DefaultRaceFile.txt"));
  if (GetFileSize(path) <= 50000) return;
  const QString stem = DataFolder + QStringLiteral("DefaultRaceFile") + modFlexGrid::ExcelDateStamp().left(7);
  QString target = stem + QStringLiteral(".txt");
  for (int n = 2; existsAnyCase(target); ++n) target = stem + QStringLiteral("-%1.txt").arg(n);
  if (!QFile::rename(path, target)) throw AppError(ErrorNo::PathFileAccessError);
}

}  // namespace modSaveData

namespace modFlexGrid {
QString ExcelDateStamp() { return formatDate(services().clock().now(), QStringLiteral("yyyy mm dd, H-MM")); }
}  // namespace modFlexGrid

}  // namespace vyn
