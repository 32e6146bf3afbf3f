#pragma once
// Files that hold what the program never writes (bytes of a crash or a full disk, a copy gone
// wrong, a file of another kind put in its place). Their loaders use what they can, take the
// defaults for the rest, put nothing unreadable on screen, and tell the operator once, naming the
// file.
#include <QString>
#include <QStringList>

namespace vyn {

// The longest name the program takes: a name comes from the name input box, which holds at most
// this many characters. Lane names, the roster, the field of the last event and the cells of the
// data files hold nothing longer.
inline constexpr int kLongestName = 32767;

// True when the text holds a control character (line ends, NUL, the C0 and C1 controls): the
// program never writes one inside a name, caption or cell.
bool holdsControlCharacter(const QString& text);
// A name as the program writes it: no control character, at most kLongestName characters.
bool isReadableName(const QString& name);

struct ReadableNames {
  QStringList names;     // the entries to use, in file order
  bool damaged = false;  // the file held entries it could not have held
};
// The entries of a list as they were read: those that `readable` refuses are left out, and only
// the first `most` are kept. When more entries are left out as unreadable than there are readable
// ones (empty entries aside), the file is not such a list at all and none of it is used.
ReadableNames readableNames(const QStringList& entries, qsizetype most,
                            bool (*readable)(const QString&) = isReadableName);

// The message that names a damaged file, and showing it (a file the operator chose to open is
// told each time it is opened).
QString damagedFileMessage(const QString& path);
void tellFileDamage(const QString& path);
// Tells the operator, once, that the file at path was found damaged: a file read again with the
// same text is not told again, however often it is read. A file read sound clears what was told,
// so new damage is told again.
void reportFileDamage(const QString& path, const QString& text, bool damaged);

}  // namespace vyn
