#pragma once
// The racer roster racers/Racers_all.txt (one name per line, read item by item) and the
// round-robin field file RoundRobinChamp.dat (the names of the last accepted field).
#include <QString>
#include <QStringList>

namespace vyn {

inline constexpr const char* kRosterFileName = "racers/Racers_all.txt";
inline constexpr const char* kRoundRobinFileName = "RoundRobinChamp.dat";
inline constexpr int kMaxRoundRobinNames = 200;
// The most names a roster holds: the lists that show it count their entries in 16 bits.
inline constexpr int kMaxRosterNames = 32767;

// The names of a roster text, read item by item: an item ends at a comma or a line end and
// leading blanks are dropped, so a name holding a comma comes back as two names.
QStringList rosterNames(const QString& text);
// Lines of names ended by CR LF, written unchanged.
QString nameLinesText(const QStringList& names);

// DataFolder & "racers/Racers_all.txt". A damaged roster gives the names it holds that the
// program could have written (no control characters, not too long, at most kMaxRosterNames; none
// when most of it is unreadable) and is told to the operator once; *damaged (when given) tells
// whether it was. A file that cannot be read throws AppError for the caller.
QStringList readRoster(bool* damaged = nullptr);
// Appends one name as a new line (the file is added to, not rewritten); a file whose last line
// has no line end gets one first.
void appendRosterName(const QString& name);
// Rewrites the roster from the whole list (beside, then renamed).
void rewriteRoster(const QStringList& names);

// SettingsFolder & "RoundRobinChamp.dat": written whole with the names of racers 1..count.
void writeRoundRobinField(const QStringList& names);
// At most 200 names in file order, read as the roster is: a damaged file gives the names the
// program could have written and is told to the operator once. A file that cannot be read leaves
// *names empty and throws AppError.
void readRoundRobinField(QStringList* names);

}  // namespace vyn
