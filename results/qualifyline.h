#pragma once
// The lines of a qualifying file as the racer selection reads them: a rank of three characters,
// then the racer name in characters 4..23, then the best lap.
#include <QString>
#include <QStringList>

namespace vyn::modQualify {

// The first three characters followed directly by the trimmed characters 4..23.
QString ParseQualifyLine(const QString& line);
// Characters 4..23 (not trimmed) when the first three, trimmed, are a number; otherwise the line.
QString QualifyLineName(const QString& line);

// The longest line of a qualifying file: a rank of 3 characters, a name of 20 and a best lap of
// up to 12 ("2147483.647" and a sign).
inline constexpr int kLongestQualifyLine = 35;
// The most qualifiers a file gives: one per racer of the racer table.
inline constexpr int kMaxQualifiers = 200;
// A line as a qualifying save writes it: a rank 1..200 in its first three characters, no control
// character, at most kLongestQualifyLine characters.
bool isQualifyLine(const QString& line);
// The qualifiers of a qualifying file for the race list, in file order: each line longer than
// three characters (blanks around it dropped) as ParseQualifyLine gives it. A damaged file gives
// the lines a qualifying save could have written, at most kMaxQualifiers (none when most of it is
// unreadable), and is told to the operator. A file that cannot be read throws AppError.
QStringList ReadQualifyFile(const QString& path);

}  // namespace vyn::modQualify
