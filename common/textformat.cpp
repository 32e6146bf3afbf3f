/*
 * Turns numbers, dates and second counts into text. A number is first written by plainDigits as
 * unsigned shortest decimal digits; formatDigits then rounds, pads and signs that string, so
 * rounding works on the decimal digits a person would read and not on the binary value. singleText
 * uses the same digits without a pattern. Number calls that name no locale take the one held in
 * localeStore, so setDisplayLocale changes the decimal sign of later calls. formatDate is
 * separate: it scans its pattern once from left to right.
 */
#include "common/textformat.h"

#include <charconv>
#include <cmath>

namespace vyn {
namespace {

// Created from the system locale on first use. Both accessors work on this one object, so a
// reference kept from displayLocale() sees a later change.
QLocale& localeStore() {
  static QLocale locale = QLocale::system();
  return locale;
}

// Digits of |value| in plain decimal, shortest form for its type: "4.321", "0.0005", "12".
template <typename F>
QString plainDigits(F value) {
  // Fixed notation of a double needs at most some 330 characters (309 digits for the largest,
  // leading zeros for the smallest), so the conversion always fits.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  return QString::fromLatin1(buf, r.ptr - buf);
}

// Adds one to the last digit of a digit string, carrying; may grow by one digit at the front.
void incrementDigits(QString& digits) {
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] == QLatin1Char('9')) {
      digits[i] = QLatin1Char('0');
    } else {
      digits[i] = QChar(digits[i].unicode() + 1);
      return;
    }
  }
  digits.prepend(QLatin1Char('1'));
}

// Only the counts of 0 and # on each side of the point matter. The sign comes separately because
// plain holds the digits of the absolute value.
QString formatDigits(bool negative, const QString& plain, const QString& pattern, const QLocale& locale) {
  const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
  const QString intPattern = dot < 0 ? pattern : pattern.left(dot);
  const QString fracPattern = dot < 0 ? QString() : pattern.mid(dot + 1);
  const int minInt = int(intPattern.count(QLatin1Char('0')));
  const int required = int(fracPattern.count(QLatin1Char('0')));
  const int places = required + int(fracPattern.count(QLatin1Char('#')));

  const qsizetype point = plain.indexOf(QLatin1Char('.'));
  QString intDigits = point < 0 ? plain : plain.left(point);
  QString fracDigits = point < 0 ? QString() : plain.mid(point + 1);

  // Round half away from zero at the last place shown.
  if (fracDigits.size() > places) {
    const bool up = fracDigits.at(places) >= QLatin1Char('5');
    fracDigits.truncate(places);
    if (up) {
      QString all = intDigits + fracDigits;
      incrementDigits(all);
      // The split is counted from the right because a carry can lengthen the string: 9.996 with
      // "0.00" goes from "999" to "1000", giving "10" and "00".
      intDigits = all.left(all.size() - places);
      fracDigits = all.right(places);
    }
  }
  while (fracDigits.size() < places) fracDigits += QLatin1Char('0');
  // Optional places drop their trailing zeros.
  while (fracDigits.size() > required && fracDigits.endsWith(QLatin1Char('0'))) fracDigits.chop(1);

  while (intDigits.size() > 1 && intDigits.startsWith(QLatin1Char('0'))) intDigits.remove(0, 1);
  if (intDigits == QLatin1String("0") && minInt == 0) intDigits.clear();
  while (intDigits.size() < minInt) intDigits.prepend(QLatin1Char('0'));

  // The sign is decided after rounding, so -0.0004 with "0.000" gives "0.000" without a minus.
  bool zero = true;
  for (const QChar ch : intDigits + fracDigits) zero = zero && ch == QLatin1Char('0');
  QString out = (negative && !zero) ? QStringLiteral("-") : QString();
  out += intDigits;
  if (!fracDigits.isEmpty()) out += locale.decimalPoint() + fracDigits;
  // A pattern that is only literal text (no digit place at all) is returned unchanged.
  if (minInt == 0 && places == 0 && !intPattern.contains(QLatin1Char('#'))) return pattern;
  return out;
}

}  // namespace

const QLocale& displayLocale() { return localeStore(); }
void setDisplayLocale(const QLocale& locale) { localeStore() = locale; }

double roundHalfEven(double value) {
  const double r = std::round(value);
  // Halving a tie leaves a fraction of .25 or .75, never another tie: 2.5 gives 2 * round(1.25) =
  // 2, and 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return r;
}

QString formatNumber(double value, const QString& pattern, const QLocale& locale) {
  // Infinity and NaN have no digits to lay out, so they are shown as zero.
  if (!std::isfinite(value)) value = 0;
  return formatDigits(std::signbit(value), plainDigits(value), pattern, locale);
}

QString formatNumber(double value, const QString& pattern) {
  return formatNumber(value, pattern, displayLocale());
}

QString formatSingle(float value, const QString& pattern) {
  if (!std::isfinite(value)) value = 0;
  // The float is not widened first: 1.005f has the digits "1.005" and gives "1.01" with "0.00",
  // while as a double it begins 1.00499 and would give "1.00".
  return formatDigits(std::signbit(value), plainDigits(value), pattern, displayLocale());
}

QString singleText(float value, const QLocale& locale) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  QString s = plainDigits(value);
  if (std::signbit(value) && value != 0) s.prepend(QLatin1Char('-'));
  s.replace(QLatin1Char('.'), locale.decimalPoint());
  return s;
}

QString singleText(float value) { return singleText(value, displayLocale()); }

QString formatDate(const QDateTime& when, const QString& pattern) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDate d = when.date();
  const QTime t = when.time();
  QString out;
  bool afterHour = false;  // "mm" right after an hour token means minutes
  qsizetype i = 0;
  // Counts the repeats of a letter from i without moving i; each branch advances by the count
  // itself.
  const auto run = [&](QChar c) {
    qsizetype n = 0;
    while (i + n < pattern.size() && pattern.at(i + n).toLower() == c) ++n;
    return n;
  };
  while (i < pattern.size()) {
    const QChar c = pattern.at(i).toLower();
    if (c == QLatin1Char('y')) {
      const qsizetype n = run(c);
      out += n >= 4 ? QString::number(d.year()) : QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
      i += n;
      afterHour = false;
    } else if (c == QLatin1Char('m')) {
      const qsizetype n = run(c);
      // Copied characters leave afterHour set, so "hh:mm" still means minutes, while another token
      // clears it. Three or more letters give the month name even after an hour.
      if (n <= 2 && afterHour) {
        out += QStringLiteral("%1").arg(t.minute(), n == 2 ? 2 : 1, 10, QLatin1Char('0'));
      } else if (n >= 3) {
        out += QLatin1String(months[d.month() - 1]);
      } else {
        out += QStringLiteral("%1").arg(d.month(), n == 2 ? 2 : 1, 10, QLatin1Char('0'));
      }
      i += n;
      afterHour = false;
    } else if (c == QLatin1Char('d')) {
      const qsizetype n = run(c);
      out += QStringLiteral("%1").arg(d.day(), n >= 2 ? 2 : 1, 10, QLatin1Char('0'));
      i += n;
      afterHour = false;
    } else if (c == QLatin1Char('h')) {
      const qsizetype n = run(c);
      out += QStringLiteral("%1").arg(t.hour(), n >= 2 ? 2 : 1, 10, QLatin1Char('0'));
      i += n;
      afterHour = true;
    } else if (c == QLatin1Char('n')) {
      const qsizetype n = run(c);
      out += QStringLiteral("%1").arg(t.minute(), n >= 2 ? 2 : 1, 10, QLatin1Char('0'));
      i += n;
      afterHour = false;
    } else if (c == QLatin1Char('s')) {
      const qsizetype n = run(c);
      out += QStringLiteral("%1").arg(t.second(), n >= 2 ? 2 : 1, 10, QLatin1Char('0'));
      i += n;
      afterHour = false;
    } else {
      out += pattern.at(i);
      ++i;
    }
  }
  return out;
}

QString PadString(const QString& s, int16_t width) {
  // QString::left returns the whole string for a negative count, so the width is raised to 0
  // first.
  if (width < 0) width = 0;
  if (s.size() > width) return s.left(width);
  return s + QString(width - s.size(), QLatin1Char(' '));
}

QString SecondsToMinSec(int32_t secs) {
  // floor keeps the seconds part from going negative: -61 gives -2 minutes and 59 seconds, shown
  // as "-02:59".
  const double minutes = std::floor(double(secs) / 60.0);
  const double seconds = roundHalfEven((double(secs) / 60.0 - minutes) * 60.0);
  return formatNumber(minutes, QStringLiteral("00"), QLocale::c()) + QLatin1Char(':') +
         formatNumber(seconds, QStringLiteral("00"), QLocale::c());
}

}  // namespace vyn
