#include "setup/qualifyfile.h"

#include "common/textfile.h"
#include "settings/filedamage.h"

#include <QRegularExpression>

namespace vyn::modQualify {

bool isQualifyLine(const QString& line) {
  if (line.size() > kLongestQualifyLine || holdsControlCharacter(line)) return false;
  bool ok = false;
  const int rank = line.left(3).trimmed().toInt(&ok);
  return ok && rank >= 1 && rank <= kMaxQualifiers;
}

QStringList ReadQualifyFile(const QString& path) {
  const QString text = readAnsiFile(path);
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  // Whole lines, so that a name holding a comma stays one name. Short lines are passed over, unless
  // they hold what no qualifying file holds.
  QStringList lines;
  for (const QString& raw : text.split(lineEnd)) {
    if (holdsControlCharacter(raw)) {
      lines << raw;
    } else if (raw.trimmed().size() > 3) {
      lines << raw.trimmed();
    }
  }
  const ReadableNames read = readableNames(lines, kMaxQualifiers, isQualifyLine);
  if (read.damaged) tellFileDamage(path);
  QStringList qualifiers;
  for (const QString& line : read.names) qualifiers << ParseQualifyLine(line);
  return qualifiers;
}

}  // namespace vyn::modQualify
