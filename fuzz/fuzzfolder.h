#pragma once
// A data folder of the fuzz target's own (with its settings, racers and qualifiers folders), made
// once per process and set as the program's folders, for targets that read files through the
// program's own loaders.
#include "settings/modfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace vynfuzz {

inline void useOwnDataFolder() {
  static QTemporaryDir dir;
  static const bool made = [] {
    vyn::DataFolder = dir.path() + QStringLiteral("/");
    vyn::SettingsFolder = vyn::DataFolder + QStringLiteral("settings/");
    vyn::QualifiersFolder = vyn::DataFolder + QStringLiteral("qualifiers/");
    QDir().mkpath(vyn::SettingsFolder);
    QDir().mkpath(vyn::DataFolder + QStringLiteral("racers"));
    QDir().mkpath(vyn::QualifiersFolder);
    return true;
  }();
  (void)made;
}

// Writes bytes to a file of the data folder (a path relative to it).
inline void putFile(const QString& relative, const QByteArray& bytes) {
  QFile file(vyn::DataFolder + relative);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

inline void removeFile(const QString& relative) { QFile::remove(vyn::DataFolder + relative); }

// Removes the files of the data folder and of its qualifiers folder (the result files a race
// writes at its end), so that each input starts without those of the one before.
inline void removeResultFiles() {
  for (const QString& folder : {vyn::DataFolder, vyn::QualifiersFolder}) {
    for (const QString& name : QDir(folder).entryList(QDir::Files)) QFile::remove(folder + name);
  }
}

}  // namespace vynfuzz
