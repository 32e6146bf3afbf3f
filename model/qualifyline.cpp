/*
 * Cuts a qualifying line by character position, so a line shorter than a field just yields less
 * text.
 */
#include "model/qualifyline.h"

#include "common/itemform.h"

namespace vyn::modQualify {

QString ParseQualifyLine(const QString& line) { return line.left(3) + line.mid(3, 20).trimmed(); }

QString QualifyLineName(const QString& line) {
  double rank = 0;
  if (parseItemNumber(line.left(3).trimmed(), &rank)) return line.mid(3, 20);
  return line;
}

}  // namespace vyn::modQualify
