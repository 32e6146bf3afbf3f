/*
 * Reads and writes two plain name lists, the roster under DataFolder and the round-robin field
 * under SettingsFolder. Reads split the text into items with ItemReader, and writes end each name
 * with CR LF. Nothing is caught here, so file errors reach the caller.
 */
#include "setup/roster.h"

#include "common/itemform.h"
#include "common/textfile.h"
#include "settings/modfiles.h"

namespace vyn {

QStringList rosterNames(const QString& text) {
  QStringList names;
  ItemReader r(text);
  while (!r.atEnd()) names << r.readString();
  return names;
}

QString nameLinesText(const QStringList& names) {
  QString out;
  for (const QString& name : names) out += name + QStringLiteral("\r\n");
  return out;
}

namespace {
QString rosterPath() { return DataFolder + QString::fromLatin1(kRosterFileName); }
QString roundRobinPath() { return SettingsFolder + QString::fromLatin1(kRoundRobinFileName); }
}  // namespace

QStringList readRoster() { return rosterNames(readAnsiFile(rosterPath())); }

void appendRosterName(const QString& name) {
  writeAnsiFile(rosterPath(), name + QStringLiteral("\r\n"), WriteMode::Append);
}

void rewriteRoster(const QStringList& names) { writeAnsiFile(rosterPath(), nameLinesText(names), WriteMode::Replace); }

void writeRoundRobinField(const QStringList& names) {
  writeAnsiFile(roundRobinPath(), nameLinesText(names), WriteMode::Replace);
}

// The caller's list is emptied before the file is opened. Reading stops at kMaxRoundRobinNames, so
// the names after that are dropped without an error.
void readRoundRobinField(QStringList* names) {
  names->clear();
  ItemReader r(readAnsiFile(roundRobinPath()));
  while (names->size() < kMaxRoundRobinNames && !r.atEnd()) names->append(r.readString());
}

}  // namespace vyn
