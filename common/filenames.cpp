/*
 * Finds files whose names differ from the requested path only in letter case, walking the path one
 * component at a time.
 */
#include "common/filenames.h"

#include <QDir>
#include <QFileInfo>

namespace vyn {

QString resolveCase(const QString& path) {
  // A path that exists as given comes back untouched, not even cleaned.
  if (path.isEmpty() || QFileInfo::exists(path)) return path;
  const QString clean = QDir::cleanPath(path);
  const bool absolute = clean.startsWith(QLatin1Char('/'));
  const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString current = absolute ? QStringLiteral("/") : QString();
  bool found = true;  // every component so far exists
  for (const QString& part : parts) {
    // "." serves only for the lookup, so a relative path stays relative in the result.
    const QString base = current.isEmpty() ? QStringLiteral(".") : current;
    QString next = part;
    if (found && part != QLatin1String(".") && part != QLatin1String("..") &&
        !QFileInfo::exists(QDir(base).filePath(part))) {
      const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                       QDir::NoDotAndDotDot);
      // Without a match, found stays false and the remaining components are appended as given: the
      // result then names something that does not exist.
      found = false;
      for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0) {
          next = entry;
          found = true;
          break;
        }
      }
    }
    if (current.isEmpty()) {
      current = next;
    } else if (current.endsWith(QLatin1Char('/'))) {
      current += next;
    } else {
      current += QLatin1Char('/') + next;
    }
  }
  // cleanPath drops a trailing slash, so it is put back for callers that append a file name.
  if (path.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
  return current;
}

bool existsAnyCase(const QString& path) { return QFileInfo::exists(resolveCase(path)); }

}  // namespace vyn
