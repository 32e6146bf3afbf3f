#include "settings/roster.h"

#include "common/filenames.h"
#include "common/itemform.h"
#include "common/textfile.h"
#include "settings/filedamage.h"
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

namespace {
// The names of a list file that the program could have written, the damage told once.
QStringList readNameList(const QString& path, qsizetype most, bool* damaged = nullptr) {
  const QString text = readAnsiFile(path);
  const ReadableNames read = readableNames(rosterNames(text), most);
  reportFileDamage(path, text, read.damaged);
  if (damaged) *damaged = read.damaged;
  return read.names;
}
}  // namespace

QStringList readRoster(bool* damaged) { return readNameList(rosterPath(), kMaxRosterNames, damaged); }

void appendRosterName(const QString& name) {
  const QString path = rosterPath();
  QString line = name + QStringLiteral("\r\n");
  // A roster edited by hand may end without a line end: the new name still gets a line of its
  // own instead of being joined to the last name.
  if (existsAnyCase(path)) {
    const QByteArray bytes = readFileBytes(path);
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r')) line.prepend(QStringLiteral("\r\n"));
  }
  writeAnsiFile(path, line, WriteMode::Append);
}

void rewriteRoster(const QStringList& names) { writeAnsiFile(rosterPath(), nameLinesText(names), WriteMode::Replace); }

void writeRoundRobinField(const QStringList& names) {
  writeAnsiFile(roundRobinPath(), nameLinesText(names), WriteMode::Replace);
}

void readRoundRobinField(QStringList* names) {
  names->clear();
  *names = readNameList(roundRobinPath(), kMaxRoundRobinNames);
}

}  // namespace vyn
