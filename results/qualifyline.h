#pragma once
// The lines of a qualifying file as the racer selection reads them: a rank of three characters,
// then the racer name in characters 4..23.
#include <QString>

namespace vyn::modQualify {

// The first three characters followed directly by the trimmed characters 4..23.
QString ParseQualifyLine(const QString& line);
// Characters 4..23 (not trimmed) when the first three, trimmed, are a number; otherwise the line.
QString QualifyLineName(const QString& line);

}  // namespace vyn::modQualify
