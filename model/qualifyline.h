#pragma once
// The lines of a qualifying file as the racer selection reads them: a rank of three characters,
// then the racer name in characters 4..23, then the best lap.
#include <QString>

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

}  // namespace vyn::modQualify
