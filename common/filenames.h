#pragma once
// File names whose case the program does not control.
//
// Settings and racer files have been spelled with different case over the years ("Racers.txt" and
// "racers.txt", "VynDat" and "vyndat"). On a case-sensitive file system, resolveCase() finds the
// existing entry whatever its case; every read, and every write to an existing file, goes through it.
#include <QString>

namespace vyn {

// The path of the existing entry that matches path letter for letter apart from case, component by
// component. Components that do not exist are kept as given (so the result can be used to create
// them). An exact match always wins over a match that differs in case.
QString resolveCase(const QString& path);

// True when resolveCase(path) names an existing file or folder.
bool existsAnyCase(const QString& path);

}  // namespace vyn
