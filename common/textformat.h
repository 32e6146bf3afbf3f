#pragma once
// Number, time and date texts as the program shows and writes them.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>

namespace vyn {

// The locale whose decimal sign the shown and printed numbers use. Defaults to the system locale;
// tests set a fixed one.
const QLocale& displayLocale();
void setDisplayLocale(const QLocale& locale);

// Rounds half to even (2.5 -> 2, 3.5 -> 4), as whole-number conversions do.
double roundHalfEven(double value);

// Formats a number by a pattern of "0" (digit always shown), "#" (digit shown when not zero) and
// one "." (the locale's decimal sign): "0.000", "00.###", "0.###", "0.00", "00", "000", "0.0".
// The value is rounded half away from zero on its shortest decimal form, so 1.0005 with "0.000"
// gives "1.001". A "." with no digit shown after it is left out ("5" with "0.###").
QString formatNumber(double value, const QString& pattern);
QString formatNumber(double value, const QString& pattern, const QLocale& locale);
// The same for a single-precision value, rounded on the single's own shortest form.
QString formatSingle(float value, const QString& pattern);

// Formats a date and time by a pattern of yyyy, yy, mmm (month abbreviation), mm, m, dd, d, hh, h,
// nn, ss (each in either case); "mm" right after an hour stands for minutes. Other characters are
// copied. "yymmdd-hhmm" gives "261217-0405".
QString formatDate(const QDateTime& when, const QString& pattern);

// The shortest text that reads back as the same single-precision value, with the locale's decimal
// sign ("4.321", "12", "0.5").
QString singleText(float value);
QString singleText(float value, const QLocale& locale);

// The text cut to width characters, or padded with blanks on the right to width.
QString PadString(const QString& s, int16_t width);

// "mm:ss" of a number of seconds: 125 gives "02:05", -1 gives "-01:59"; minutes above 99 take more
// digits.
QString SecondsToMinSec(int32_t secs);

}  // namespace vyn
