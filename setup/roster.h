#pragma once
// The racer roster racers/Racers_all.txt (one name per line, read item by item) and the
// round-robin field file RoundRobinChamp.dat (the names of the last accepted field).
#include <QString>
#include <QStringList>

namespace vyn {

inline constexpr const char* kRosterFileName = "racers/Racers_all.txt";
inline constexpr const char* kRoundRobinFileName = "RoundRobinChamp.dat";
inline constexpr int kMaxRoundRobinNames = 200;

// The names of a roster text, read item by item: an item ends at a comma or a line end and
// leading blanks are dropped, so a name holding a comma comes back as two names.
QStringList rosterNames(const QString& text);
// Lines of names ended by CR LF, written unchanged.
QString nameLinesText(const QStringList& names);

// DataFolder & "racers/Racers_all.txt". Errors go to the caller (AppError).
QStringList readRoster();
// Appends one name as a new line (the file is added to, not rewritten); a file whose last line
// has no line end gets one first.
void appendRosterName(const QString& name);
// Rewrites the roster from the whole list (beside, then renamed).
void rewriteRoster(const QStringList& names);

// SettingsFolder & "RoundRobinChamp.dat": written whole with the names of racers 1..count.
void writeRoundRobinField(const QStringList& names);
// At most 200 names in file order. Names read before a failure are returned in *names; the
// failure is thrown.
void readRoundRobinField(QStringList* names);

}  // namespace vyn
