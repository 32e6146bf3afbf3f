/*
 * Builds the option lists as texts, turns stored list positions back into texts and numbers, and
 * converts the options to and from their one-line file. A saved position has meaning only together
 * with its list, so changing a list's order or step changes what existing files say.
 * readOptionsItems and optionsFileText must go through the items in the same order, since the
 * items carry no names.
 */
#include "settings/options.h"

#include "common/itemform.h"
#include "common/textfile.h"
#include "settings/modfiles.h"

#include <cmath>

namespace vyn {
namespace {

QString itemAt(const QStringList& list, int index) {
  // first() needs a list with at least one item, so the empty list is answered before the fallback
  // below can reach it.
  if (list.isEmpty()) return QString();
  return index >= 0 && index < list.size() ? list.at(index) : list.first();
}

QString twoDecimals(double v) { return QString::number(v, 'f', 2); }

}  // namespace

QStringList startDelayList() {
  QStringList out;
  for (int i = 0; i <= 30; ++i) out << QString::number(i);
  return out;
}

QStringList minLapTimeList() {
  QStringList out;
  // The single-precision accumulator of the list: after 200 steps of 0.1 it stands just above
  // 20, so the step changes right after "20.00".
  float v = 0;
  // Position 200 is "20.00", position 201 is "21.00" and position 400 is "220.00". A sum just
  // below 20 would add a "20.10" and shift every later position.
  while (out.size() < 401) {
    out << twoDecimals(double(v));
    v += v < 20.0f ? 0.1f : 1.0f;
  }
  return out;
}

QStringList coastTimeList() {
  QStringList out;
  for (int i = 0; i <= 12; ++i) out << twoDecimals(i * 0.25);
  return out;
}

QStringList penaltyDelayList() {
  QStringList out;
  for (int i = 0; i <= 10; ++i) out << itemNumber(i * 0.5);
  return out;
}

QStringList firstLapList() { return {QStringLiteral("0"), QStringLiteral("1")}; }

QStringList delayMinSecList() {
  QStringList out;
  for (int m = 0; m <= 5; ++m) {
    // Each minute gives 11 items, so a text stands at position m * 11 + s / 5 - 1: "2:35" is at 22
    // + 7 - 1 = 28.
    for (int s = 5; s <= 55; s += 5) out << QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
  }
  return out;
}

int16_t delayTextSeconds(const QString& text) {
  if (text.size() < 3) return 0;
  bool okMin = false;
  bool okSec = false;
  // For "2:35" this gives 2 * 60 + 35 = 155. The characters between the minute and the last two
  // are not checked. The largest result, 9 * 60 + 99 = 639, fits the 16-bit return type.
  const int minutes = text.left(1).toInt(&okMin);
  const int seconds = text.right(2).toInt(&okSec);
  if (!okMin || !okSec) return 0;
  return int16_t(minutes * 60 + seconds);
}

double listNumber(const QString& text) {
  double v = 0;
  return parseItemNumber(text, &v) ? v : 0.0;
}

QString OptionsFile::startDelayText() const { return itemAt(startDelayList(), StartDelayIndex); }
QString OptionsFile::firstLapText() const { return itemAt(firstLapList(), FirstLapIndex); }
QString OptionsFile::minLapTimeText() const { return itemAt(minLapTimeList(), MinLapTimeIndex); }
QString OptionsFile::coastTimeText() const { return itemAt(coastTimeList(), CoastTimeIndex); }
QString OptionsFile::coastIncludeText() const { return itemAt(coastTimeList(), CoastIncludeIndex); }
QString OptionsFile::penaltyDelayText() const { return itemAt(penaltyDelayList(), PenaltyDelayIndex); }

int16_t OptionsFile::startMethod() const {
  // The options are set in order and form one group: choosing one clears the others, so of
  // several set options the last one stands.
  int16_t method = StartMethods::None;
  // The loop has no early exit, because the last set option must win: flags -1, 0, -1 give method
  // 2.
  for (int i = 0; i < 3; ++i) {
    if (StartMethodOption[size_t(i)] != 0) method = int16_t(i);
  }
  return method;
}

void readOptionsItems(const QString& text, OptionsFile& f) {
  ItemReader r(text);
  f.StartDelayIndex = r.readInt16();
  f.FirstLapIndex = r.readInt16();
  f.MinLapTimeIndex = r.readInt16();
  for (auto& option : f.StartMethodOption) option = r.readInt16();
  f.WithGreen = r.readInt16();
  f.BeforeGreen = r.readInt16();
  f.ShowTips = r.readInt16();
  f.CoastTimeIndex = r.readInt16();
  f.PenaltyDelayIndex = r.readInt16();
  f.MinLapBreakOut = r.readInt16();
  f.CoastIncludeIndex = r.readInt16();
}

QString optionsFileText(const OptionsFile& f) {
  ItemWriter w;
  w.write(int(f.StartDelayIndex)).write(int(f.FirstLapIndex)).write(int(f.MinLapTimeIndex));
  for (int16_t option : f.StartMethodOption) w.write(int(option));
  w.write(int(f.WithGreen)).write(int(f.BeforeGreen)).write(int(f.ShowTips)).write(int(f.CoastTimeIndex));
  w.write(int(f.PenaltyDelayIndex)).write(int(f.MinLapBreakOut)).write(int(f.CoastIncludeIndex));
  return w.endLine().text();
}

void readOptionsFile(OptionsFile& f) {
  // SettingsFolder must be set by now, as the file name is simply appended to it.
  readOptionsItems(readAnsiFile(SettingsFolder + QString::fromLatin1(kOptionsFileName)), f);
}

void writeOptionsFile(const OptionsFile& f) {
  writeAnsiFile(SettingsFolder + QString::fromLatin1(kOptionsFileName), optionsFileText(f), WriteMode::Replace);
}

}  // namespace vyn
