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

#include <QByteArray>
#include <QByteArrayView>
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

// --- Whole blocks of a result file, told by their bytes ---

struct Line {
  QByteArrayView text;  // without its line end
  qsizetype next = 0;   // where the line after it begins
  bool ended = false;   // ended by CR LF (the last line of a cut file may not be)
};

Line lineAt(const QByteArray& b, qsizetype p) {
  const qsizetype end = b.indexOf("\r\n", p);
  if (end < 0) return {QByteArrayView(b).sliced(p), b.size(), false};
  return {QByteArrayView(b).sliced(p, end - p), end + 2, true};
}

qsizetype tabs(QByteArrayView t) { return std::count(t.begin(), t.end(), '\t'); }

bool digits(QByteArrayView t) {
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text of a line that a cut ended, without the first half of its line end.
QByteArrayView cutText(const Line& l) { return l.text.endsWith('\r') ? l.text.chopped(1) : l.text; }

// A line the writers never write: a line end inside it.
bool strayLineEnd(const Line& l) {
  const QByteArrayView t = l.ended ? l.text : cutText(l);
  return t.contains('\r') || t.contains('\n');
}

// True when a line cut short can be the beginning of a line that begins with start.
bool beginsAs(QByteArrayView cut, QByteArrayView start) { return cut.startsWith(start) || start.startsWith(cut); }

// "Heat h of n" TAB date TAB time.
bool heatTitle(QByteArrayView t) {
  if (!t.startsWith("Heat ") || tabs(t) != 2) return false;
  const QByteArrayView numbers = t.sliced(5, t.indexOf('\t') - 5);
  const qsizetype of = numbers.indexOf(" of ");
  return of >= 0 && digits(numbers.first(of)) && digits(numbers.sliced(of + 4));
}

bool racerLine(QByteArrayView t, qsizetype lanes) { return t.indexOf('\t') == 15 && tabs(t) == lanes + 3; }

bool lapLine(QByteArrayView t, qsizetype lanes) {
  const qsizetype tab = t.indexOf('\t');
  return tab > 0 && digits(t.first(tab)) && tabs(t) == lanes + 1;
}

QByteArray laneTitles(qsizetype lanes) {
  QByteArray out;
  for (qsizetype i = 1; i <= lanes; ++i) out += "\tLane " + QByteArray::number(i);
  return out;
}

enum class Shape { Whole, Cut, Foreign };
struct Block {
  Shape shape = Shape::Foreign;
  qsizetype end = 0;  // where a whole block ends
};

// The block that begins at p: whole (and where it ends), cut short by the end of the bytes, or
// something the writers never wrote.
Block blockAt(const QByteArray& b, qsizetype p, bool withLaps) {
  const auto cutIf = [](bool begins) { return Block{begins ? Shape::Cut : Shape::Foreign, 0}; };
  const auto foreign = [] { return Block{Shape::Foreign, 0}; };
  const QByteArray title = "Heat ";
  // Up to three empty lines: the separator before an event's first heat.
  for (int n = 0; n < 3 && QByteArrayView(b).sliced(p).startsWith("\r\n"); ++n) p += 2;
  Line l = lineAt(b, p);
  if (strayLineEnd(l)) return foreign();
  if (!l.ended) return cutIf(beginsAs(cutText(l), title));
  if (!heatTitle(l.text)) return foreign();
  l = lineAt(b, l.next);
  const QByteArray racersTitle = "Racers         " + laneTitles(1);
  if (strayLineEnd(l)) return foreign();
  if (!l.ended) return cutIf(beginsAs(cutText(l), racersTitle));
  const qsizetype lanes = l.text.count("\tLane ");
  if (lanes < 1 || !l.text.startsWith(racersTitle)) return foreign();
  p = l.next;
  int racers = 0;
  for (;;) {
    if (p == b.size()) return racers > 0 && !withLaps ? Block{Shape::Whole, p} : cutIf(true);
    l = lineAt(b, p);
    if (strayLineEnd(l)) return foreign();
    if (!l.ended) {
      // After a racer line of a file without laps, the start of the next block (its separator or
      // its title) is cut short, not this block.
      const QByteArrayView t = cutText(l);
      if (racers > 0 && !withLaps && (t.isEmpty() || beginsAs(t, title))) return {Shape::Whole, p};
      if (racers > 0 && withLaps && laneTitles(lanes).startsWith(t)) return cutIf(true);
      const qsizetype tab = t.indexOf('\t');
      return cutIf(tab == 15 ? tabs(t) <= lanes + 3 : tab < 0 && t.size() <= 15);
    }
    if (!racerLine(l.text, lanes)) break;
    ++racers;
    p = l.next;
  }
  if (racers == 0) return foreign();
  if (!withLaps) return {Shape::Whole, p};
  // The lap block: lane titles, "Lap" and the names, the laps, four empty lines.
  const QByteArray lapTitles = laneTitles(lanes);
  l = lineAt(b, p);
  if (strayLineEnd(l)) return foreign();
  if (!l.ended) return cutIf(lapTitles.startsWith(cutText(l)));
  if (l.text != lapTitles) return foreign();
  l = lineAt(b, l.next);
  if (strayLineEnd(l)) return foreign();
  if (!l.ended) return cutIf(beginsAs(cutText(l), "Lap\t") && tabs(l.text) <= lanes);
  if (!l.text.startsWith("Lap\t") || tabs(l.text) != lanes) return foreign();
  p = l.next;
  int empty = 0;
  while (empty < 4) {
    if (p == b.size()) return cutIf(true);
    l = lineAt(b, p);
    if (strayLineEnd(l)) return foreign();
    if (!l.ended) {
      const QByteArrayView t = cutText(l);
      const qsizetype tab = t.indexOf('\t');
      return cutIf(t.isEmpty() || (empty == 0 && (tab < 0 ? digits(t) : digits(t.first(tab)) && tabs(t) <= lanes + 1)));
    }
    if (l.text.isEmpty()) {
      ++empty;
    } else if (empty > 0 || !lapLine(l.text, lanes)) {
      return foreign();
    }
    p = l.next;
  }
  return {Shape::Whole, p};
}

// Line starts that begin a heat title (the last line, cut short, may be one too), last first.
QList<qsizetype> titlesFromTheEnd(const QByteArray& b, bool fromFileStart, int most) {
  QList<qsizetype> out;
  for (qsizetype h = b.lastIndexOf("Heat "); h >= 0 && out.size() < most;
       h = h == 0 ? -1 : b.lastIndexOf("Heat ", h - 1)) {
    if (h == 0 ? !fromFileStart : b.at(h - 1) != '\n') continue;
    const Line l = lineAt(b, h);
    if (l.ended ? heatTitle(l.text) : tabs(l.text) <= 2) out << h;
  }
  return out;
}

// Where the whole blocks of b end; b is the end of a file (all of it when fromFileStart). The
// forward reading starts at the heat title before the last one, whose block must be whole (or at
// the start of the file when there is none). *more: b holds too little of the file to tell.
qsizetype endOfWholeBlocks(const QByteArray& b, bool withLaps, bool fromFileStart, bool* more) {
  *more = false;
  const QList<qsizetype> titles = titlesFromTheEnd(b, fromFileStart, 2);
  qsizetype p = 0;
  if (titles.size() == 2) {
    const Block anchor = blockAt(b, titles[1], withLaps);
    if (anchor.shape != Shape::Whole) return b.size();
    p = anchor.end;
  } else if (!fromFileStart) {
    *more = true;
    return b.size();
  }
  while (p < b.size()) {
    const Block block = blockAt(b, p, withLaps);
    if (block.shape == Shape::Whole) {
      p = block.end;
    } else {
      return block.shape == Shape::Cut ? p : b.size();
    }
  }
  return b.size();
}

}  // namespace

namespace modSaveData {

void TakeOutCutBlock(const QString& fileName) {
  const QString path = DataFilePath(fileName);
  if (!QFileInfo(path).isFile()) return;
  const bool withLaps = fileName.compare(QLatin1String(kRaceFileWithLapsName), Qt::CaseInsensitive) == 0;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) throw AppError(ErrorNo::PathFileAccessError);
  const qint64 size = file.size();
  // The end of the file, read in growing pieces until it holds the last two heats.
  for (qint64 piece = qint64(1) << 20;; piece *= 2) {
    const qint64 start = std::max<qint64>(0, size - piece);
    if (!file.seek(start)) throw AppError(ErrorNo::DeviceIoError);
    const QByteArray tail = file.read(size - start);
    if (tail.size() != size - start) throw AppError(ErrorNo::DeviceIoError);
    bool more = false;
    const qsizetype end = endOfWholeBlocks(tail, withLaps, start == 0, &more);
    if (more) continue;
    if (end < tail.size() && !file.resize(start + end)) throw AppError(ErrorNo::PathFileAccessError);
    return;
  }
}

void TakeOutCutBlocks() {
  for (const char* name : {kRaceFileName, kRaceFileWithLapsName}) {
    try {
      TakeOutCutBlock(QString::fromLatin1(name));
    } catch (const AppError&) {
    }
  }
}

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

void SaveHeatResults(const QString& fileName) {
  try {
    TakeOutCutBlock(fileName);
  } catch (const AppError&) {
    // The append that follows reports a file that cannot be written.
  }
  appendReported(fileName, HeatResultsText, "SaveHeatResults");
}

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
