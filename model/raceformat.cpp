/*
 * Turns a race format record into bytes and back, builds the texts of its lists and brings values
 * back into range. The image names no fields, so raceFormatImage and readRaceFormatImage must walk
 * them in the same order. The reader takes values as it finds them; clampRaceFormat is the
 * separate step to run before they serve as indexes. The positions used as defaults rely on the
 * entry order of the list functions.
 */
#include "model/raceformat.h"

#include "common/ansi.h"

#include <QtEndian>
#include <cstring>

namespace vyn {

OptionBoxesEnabled optionBoxesEnabled;

// The image stores the name as text and formatNamed compares it exactly, so a changed spelling
// here no longer matches records saved with the old one.
const std::array<const char*, 11> kRaceFormatNames = {
    "Practice",
    "Practice with Round Robin",
    "Lap Race",
    "Timed Race",
    "Championship",
    "Round Robin Timed Heats",
    "Rotation Race Timed Heats",
    "Round Robin Lap Heats",
    "Rotation Race Lap Heats",
    "Round Robin Time Trials",
    "Qualify Timed",
};

bool isHeatRaceType(int raceType) { return raceType == 1 || (raceType >= 4 && raceType <= 10); }

bool formatNamed(const RaceFormatRecord& rf, int raceType) {
  return raceType >= 0 && raceType <= RaceTypes::Last && rf.RaceFormatName == QLatin1String(kRaceFormatNames[size_t(raceType)]);
}

// Stored positions refer to this order, and the count must equal kRaceTimeListSize: 1 + 16 + 1 +
// 21 + 111 = 150. Position 4 is 1 minute (0.1, 0.25, 0.5, 0.75, 1).
QStringList raceTimeListTexts(const QLocale& locale) {
  QList<double> values{0.1};
  for (int q = 1; q <= 16; ++q) values << q * 0.25;
  values << 4.55;
  for (int m = 5; m <= 25; ++m) values << m;
  for (int m = 30; m <= 580; m += 5) values << m;
  QStringList out;
  for (double v : values) out << locale.toString(v, 'g', 6);
  return out;
}

// 15 single steps and 600 steps of five make up kRaceLapsListSize; position 4 is 5 laps.
QStringList raceLapsListTexts() {
  QStringList out;
  for (int laps = 1; laps <= 15; ++laps) out << QString::number(laps);
  for (int laps = 20; laps <= 3015; laps += 5) out << QString::number(laps);
  return out;
}

namespace modRotation {
bool ValidSequence(const QString& seq, int n) {
  QString digits;
  // For n = 4 this is "01234", so "3042" passes and "35" fails at the 5. Each character is judged
  // alone: repeated or absent lanes go unnoticed.
  for (int d = 0; d <= n; ++d) digits += QString::number(d);
  for (const QChar c : seq) {
    if (!digits.contains(c)) return false;
  }
  return true;
}
}  // namespace modRotation

namespace {

class ImageWriter {
public:
  void int16(int16_t v) {
    char b[2];
    qToLittleEndian<qint16>(v, b);
    out.append(b, 2);
  }
  void single(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    char b[4];
    qToLittleEndian<quint32>(bits, b);
    out.append(b, 4);
  }
  void text(const QString& s) {
    QByteArray bytes = toAnsi(s);
    // A text longer than a 16-bit length can say is cut to fit.
    if (bytes.size() > 32767) bytes.truncate(32767);
    // The length counts the converted bytes, not the characters of s, because the reader advances
    // by bytes.
    int16(int16_t(bytes.size()));
    out.append(bytes);
  }
  QByteArray out;
};

// Each read checks the bytes left before it touches its target, so a failed read leaves the target
// as it was. The bytes are held by reference and must outlive the reader.
class ImageReader {
public:
  explicit ImageReader(const QByteArray& bytes) : in(bytes) {}
  bool int16(int16_t& v) {
    if (in.size() - pos < 2) return fail();
    v = qFromLittleEndian<qint16>(in.constData() + pos);
    pos += 2;
    return true;
  }
  bool single(float& v) {
    if (in.size() - pos < 4) return fail();
    const quint32 bits = qFromLittleEndian<quint32>(in.constData() + pos);
    float f = 0;
    std::memcpy(&f, &bits, 4);
    pos += 4;
    v = f;
    return true;
  }
  bool text(QString& s) {
    int16_t n = 0;
    const qsizetype start = pos;
    if (!int16(n)) return false;
    // A negative length or one running past the end is damage: the text keeps its value.
    if (n < 0 || in.size() - pos < n) {
      pos = start;
      return fail();
    }
    s = fromAnsi(in.mid(pos, n));
    pos += n;
    return true;
  }
  bool ok() const { return !failed; }

private:
  bool fail() {
    failed = true;
    // Moving to the end makes every later read fail too, so nothing is taken from a misaligned
    // position.
    pos = in.size();
    return false;
  }
  const QByteArray& in;
  qsizetype pos = 0;
  bool failed = false;
};

}  // namespace

QByteArray raceFormatImage(const RaceFormatRecord& rf) {
  ImageWriter w;
  w.int16(rf.RaceType);
  w.text(rf.RaceEndBy);
  w.int16(rf.TimeIndex);
  w.single(rf.RaceMinutes);
  w.int16(rf.LapsIndex);
  w.int16(rf.NumLaps);
  w.int16(rf.SequenceOption);
  for (const QString& s : rf.Sequence) w.text(s);
  w.int16(rf.AutoDelay);
  w.int16(rf.DelayViewIndex);
  w.text(rf.RaceFormatName);
  // This order must match the end of the chain in readRaceFormatImage. All are 16-bit values, so
  // two swapped fields would still read without an error.
  for (int16_t v : {rf.DelayViewSec, rf.DelayRotateSec, rf.HeatRace, rf.AutoPrint, rf.AutoDisplayResults,
                    rf.DelayRotateIndex, rf.SellIncrementIndex, rf.TrackCallInstant, rf.AutoSaveXls, rf.AutoSaveTxt,
                    rf.AutoSaveHtml, rf.NumRepeat, rf.NumRotations, rf.QualifyLane}) {
    w.int16(v);
  }
  return w.out;
}

int readRaceFormatImage(const QByteArray& bytes, RaceFormatRecord& rf) {
  ImageReader r(bytes);
  int items = 0;
  // The reads stop at the first item the bytes cannot hold.
  const auto step = [&](bool ok) {
    if (ok) ++items;
    return ok;
  };
  // The chain stops at the first false. Bytes that end right after RaceEndBy give 2: RaceType and
  // RaceEndBy are new, the fields from TimeIndex on keep their old values. Bytes left over after
  // QualifyLane are ignored.
  step(r.int16(rf.RaceType)) && step(r.text(rf.RaceEndBy)) && step(r.int16(rf.TimeIndex)) &&
      step(r.single(rf.RaceMinutes)) && step(r.int16(rf.LapsIndex)) && step(r.int16(rf.NumLaps)) &&
      step(r.int16(rf.SequenceOption)) && step(r.text(rf.Sequence[0])) && step(r.text(rf.Sequence[1])) &&
      step(r.text(rf.Sequence[2])) && step(r.int16(rf.AutoDelay)) && step(r.int16(rf.DelayViewIndex)) &&
      step(r.text(rf.RaceFormatName)) && step(r.int16(rf.DelayViewSec)) && step(r.int16(rf.DelayRotateSec)) &&
      step(r.int16(rf.HeatRace)) && step(r.int16(rf.AutoPrint)) && step(r.int16(rf.AutoDisplayResults)) &&
      step(r.int16(rf.DelayRotateIndex)) && step(r.int16(rf.SellIncrementIndex)) &&
      step(r.int16(rf.TrackCallInstant)) && step(r.int16(rf.AutoSaveXls)) && step(r.int16(rf.AutoSaveTxt)) &&
      step(r.int16(rf.AutoSaveHtml)) && step(r.int16(rf.NumRepeat)) && step(r.int16(rf.NumRotations)) &&
      step(r.int16(rf.QualifyLane));
  return items;
}

// Position and value are bounded separately: a TimeIndex of 150 becomes 4, the entry for 1 minute,
// while a RaceMinutes of 20 beside it stays 20.
void clampRaceFormat(RaceFormatRecord& rf) {
  if (rf.NumRepeat < 1 || rf.NumRepeat > 5) rf.NumRepeat = 1;
  if (rf.NumRotations < 1 || rf.NumRotations > 5) rf.NumRotations = 1;
  if (rf.QualifyLane < 1 || rf.QualifyLane > 8) rf.QualifyLane = 1;
  if (rf.RaceType < 0 || rf.RaceType > RaceTypes::Last) rf.RaceType = 0;
  if (rf.SequenceOption < 0 || rf.SequenceOption > 2) rf.SequenceOption = 0;
  const auto inList = [](int16_t& index, int size, int16_t fallback) {
    if (index < 0 || index >= size) index = fallback;
  };
  inList(rf.TimeIndex, kRaceTimeListSize, 4);
  inList(rf.LapsIndex, kRaceLapsListSize, 4);
  inList(rf.DelayViewIndex, kDelayListSize, 2);
  inList(rf.DelayRotateIndex, kDelayListSize, 2);
  inList(rf.SellIncrementIndex, kSellIncrementListSize, 0);
  // The race time within the time list's range: none for a value that is not a number or is
  // negative, the longest time of the list for a longer one.
  if (!(rf.RaceMinutes >= 0.0f)) rf.RaceMinutes = 0.0f;
  if (rf.RaceMinutes > kLongestRaceMinutes) rf.RaceMinutes = kLongestRaceMinutes;
}

namespace frmVynRaceFormat {

void SetRaceFormatDefaults(RaceFormatRecord& rf, int numLanes) {
  rf.RaceType = RaceTypes::Practice;
  rf.RaceEndBy = QString::fromLatin1(kRaceEndByMinutes);
  rf.TimeIndex = 4;
  rf.LapsIndex = 4;
  rf.SequenceOption = 0;
  QString lanes;
  // Counts down from the highest lane, so 4 lanes give "4321". Only the custom sequence is filled;
  // the other two stay as they are.
  for (int lane = numLanes; lane >= 1; --lane) lanes += QString::number(lane);
  rf.Sequence[2] = lanes;
  rf.AutoDelay = 0;
  rf.AutoDisplayResults = 0;
  rf.AutoPrint = 0;
  rf.DelayViewIndex = 2;
  rf.DelayRotateIndex = 2;
}

}  // namespace frmVynRaceFormat
}  // namespace vyn
