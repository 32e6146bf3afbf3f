/*
 * Decides whether text read from a file could have been written by the program, and tells the
 * operator about damage without repeating itself. Loaders filter lists through readableNames and
 * pass their verdict to reportFileDamage, which remembers what was told, by path, for as long as
 * the program runs.
 */
#include "settings/filedamage.h"

#include "common/filenames.h"
#include "platform/prompts.h"

#include <QDir>
#include <QHash>

namespace vyn {

bool holdsControlCharacter(const QString& text) {
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control) return true;
  }
  return false;
}

bool isReadableName(const QString& name) { return name.size() <= kLongestName && !holdsControlCharacter(name); }

ReadableNames readableNames(const QStringList& entries, qsizetype most, bool (*readable)(const QString&)) {
  ReadableNames out;
  qsizetype unreadable = 0;
  qsizetype named = 0;
  for (const QString& entry : entries) {
    if (!readable(entry)) {
      ++unreadable;
      continue;
    }
    if (!entry.isEmpty()) ++named;
    if (out.names.size() < most) {
      out.names << entry;
    } else {
      out.damaged = true;
    }
  }
  if (unreadable > 0) out.damaged = true;
  // Empty entries do not count as named: one name, one empty entry and two unreadable ones drop
  // the whole list (2 > 1), while two names against two unreadable ones are kept.
  if (unreadable > named) out.names.clear();
  return out;
}

QString damagedFileMessage(const QString& path) {
  return QStringLiteral("The file %1 is damaged. What could be read from it is used; the rest is left out or set to "
                        "its default.")
      .arg(QDir::toNativeSeparators(resolveCase(path)));
}

void tellFileDamage(const QString& path) {
  MsgBox(damagedFileMessage(path), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Damaged File"));
}

namespace {
// The text of each damaged file as it was when it was told, by path.
QHash<QString, size_t>& toldDamage() {
  static QHash<QString, size_t> told;
  return told;
}
}  // namespace

void reportFileDamage(const QString& path, const QString& text, bool damaged) {
  const QString key = resolveCase(path);
  if (!damaged) {
    toldDamage().remove(key);
    return;
  }
  const size_t fingerprint = qHash(text) ^ size_t(text.size());
  const auto it = toldDamage().constFind(key);
  if (it != toldDamage().cend() && it.value() == fingerprint) return;
  // Recorded before the message is shown, so the same text read again while the message is open is
  // not told twice.
  toldDamage().insert(key, fingerprint);
  tellFileDamage(path);
}

}  // namespace vyn
