#pragma once
// A qualifying file as the racer selection reads it.
#include "model/qualifyline.h"

#include <QString>
#include <QStringList>

namespace vyn::modQualify {

// A line as a qualifying save writes it: a rank 1..200 in its first three characters, no control
// character, at most kLongestQualifyLine characters.
bool isQualifyLine(const QString& line);
// The qualifiers of a qualifying file for the race list, in file order: each line longer than
// three characters (blanks around it dropped) as ParseQualifyLine gives it. A damaged file gives
// the lines a qualifying save could have written, at most kMaxQualifiers (none when most of it is
// unreadable), and is told to the operator. A file that cannot be read throws AppError.
QStringList ReadQualifyFile(const QString& path);

}  // namespace vyn::modQualify
