/*
 * Works out the program's folders under the documents folder, fills them from the installation
 * folder when they are missing, and stores the lane names in a text file there. FileMkDir sets the
 * shared folder variables from which the clean-up and lane name functions build their paths, so it
 * has to run before them. The two folder overrides are read at the time of a call, so setting one
 * after FileMkDir does not move folders already worked out.
 */
#include "settings/modfiles.h"

#include "common/ansi.h"
#include "common/apperror.h"
#include "common/filenames.h"
#include "common/itemform.h"
#include "common/textfile.h"
#include "platform/prompts.h"
#include "settings/filedamage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vyn {

namespace modFiles {
namespace {

// The static inside the function is built at first use, so the override does not depend on the
// start-up order of globals. Setters assign through the returned reference, and an empty string
// means no override.
QString& installOverride() {
  static QString folder;
  return folder;
}
QString& documentsOverride() {
  static QString folder;
  return folder;
}

// An empty path stays empty: a slash added to it would turn "no folder" into the root folder.
QString withSlash(QString path) {
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

// mkpath creates missing parents too and succeeds when the folder already exists, so the throw
// means that it could not be made.
void makeFolder(const QString& path) {
  if (!QDir().mkpath(path)) throw AppError(ErrorNo::PathNotFound);
}

void copyFile(const QString& from, const QString& to) {
  const QString source = resolveCase(from);
  if (!QFileInfo(source).isFile()) throw AppError(ErrorNo::FileNotFound);
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) throw AppError(ErrorNo::PathFileAccessError);
  const QByteArray bytes = in.readAll();
  // A safe write, so a file is there whole or not at all. Without waiting for the disk for each
  // file: a first run copies dozens of them.
  try {
    writeFileBytes(to, bytes, WriteMode::ReplaceBatch);
  } catch (const AppError&) {
    // Any write error is passed on under the same number as a source that cannot be opened.
    throw AppError(ErrorNo::PathFileAccessError);
  }
}

// Copies every file of a folder into another, replacing files of the same name. A source folder
// with no file fails as "File not found", like a wildcard copy that matches nothing.
void copyAllFiles(const QString& fromFolder, const QString& toFolder) {
  const QString source = resolveCase(fromFolder);
  if (!QFileInfo(source).isDir()) throw AppError(ErrorNo::PathNotFound);
  // QDir::Files leaves out subfolders, so the copy is one level deep, with hidden files included.
  const QStringList files = QDir(source).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  if (files.isEmpty()) throw AppError(ErrorNo::FileNotFound);
  for (const QString& name : files) copyFile(QDir(source).filePath(name), withSlash(toFolder) + name);
}

}  // namespace

QString installFolder() {
  if (!installOverride().isEmpty()) return withSlash(installOverride());
  return withSlash(QCoreApplication::applicationDirPath());
}

void setInstallFolder(const QString& folder) { installOverride() = folder; }
void setDocumentsFolder(const QString& folder) { documentsOverride() = folder; }

QString GetMyDocumentsPath() {
  // The override wins over the system's documents location. The result is "" when no location is
  // known or the folder cannot be created.
  QString path = documentsOverride();
  if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (path.isEmpty()) return QString();
  if (!QDir().mkpath(path)) return QString();
  return withSlash(path);
}

void FileMkDir() {
  try {
    const QString base = GetMyDocumentsPath();
    const QString root = base + QLatin1String(kDataFolderName);
    DataFolder = root + QStringLiteral("/");
    LapSoundFolder = root + QStringLiteral("/LapSound/");
    SoundFolder = root + QStringLiteral("/Vynsound/");
    QualifiersFolder = root + QStringLiteral("/qualifiers/");
    SettingsFolder = root + QStringLiteral("/settings/");
    ManualsFolder = root + QStringLiteral("/manuals/");

    const QString install = installFolder();
    const QString installData = install + QStringLiteral("VynDat/");
    const auto missing = [](const QString& path) { return !existsAnyCase(path); };

    if (missing(root)) makeFolder(root);
    // This folder and those below are filled only when they are missing, so files the user has
    // changed in an existing folder are not overwritten at the next start.
    if (missing(DataFolder + QStringLiteral("settings"))) {
      makeFolder(DataFolder + QStringLiteral("settings"));
      copyAllFiles(installData, SettingsFolder);
    }
    if (missing(DataFolder + QStringLiteral("racers"))) {
      makeFolder(DataFolder + QStringLiteral("racers"));
      copyFile(installData + QStringLiteral("Racers.txt"), DataFolder + QStringLiteral("racers/Racers.txt"));
      copyFile(installData + QStringLiteral("Racers_all.txt"), DataFolder + QStringLiteral("racers/Racers_all.txt"));
    }
    if (missing(DataFolder + QStringLiteral("manuals"))) {
      makeFolder(DataFolder + QStringLiteral("manuals"));
      copyAllFiles(install + QStringLiteral("manuals"), ManualsFolder);
    }
    if (missing(DataFolder + QStringLiteral("qualifiers"))) makeFolder(DataFolder + QStringLiteral("qualifiers"));
    if (missing(DataFolder + QStringLiteral("Vynsound"))) {
      makeFolder(DataFolder + QStringLiteral("Vynsound"));
      copyAllFiles(install + QStringLiteral("Vynsound"), SoundFolder);
    }
    if (missing(DataFolder + QStringLiteral("LapSound"))) {
      makeFolder(DataFolder + QStringLiteral("LapSound"));
      copyAllFiles(install + QStringLiteral("LapSound"), LapSoundFolder);
    }
    // Existing folders found with another case are used as they are.
    SettingsFolder = withSlash(resolveCase(SettingsFolder));
    // withSlash makes sure of the closing slash after the lookup, because file names are appended
    // to these variables directly.
    QualifiersFolder = withSlash(resolveCase(QualifiersFolder));
    LapSoundFolder = withSlash(resolveCase(LapSoundFolder));
    SoundFolder = withSlash(resolveCase(SoundFolder));
    ManualsFolder = withSlash(resolveCase(ManualsFolder));
  } catch (const AppError& e) {
    // An error in the filling steps leaves the folder variables as assigned at the top, but skips
    // the folders still to come and the case lookup.
    MsgBox(errorReport(e, QStringLiteral("FileMkDir"), ObjectKind::Module, QStringLiteral("modFiles")));
  }
}

void RemoveLeftoverSaves() {
  // Before FileMkDir has run, the "racers" and "Stats" paths below would be relative and point
  // into the working directory.
  if (DataFolder.isEmpty()) return;
  for (const QString& folder : {DataFolder, SettingsFolder, DataFolder + QStringLiteral("racers"), QualifiersFolder,
                                DataFolder + QStringLiteral("Stats"), SoundFolder, LapSoundFolder, ManualsFolder})
    removeSafeWriteLeftovers(folder);
}

void SaveLaneNames(const QStringList& laneCaptions) {
  QString text;
  // value() gives an empty string past the end of the list, so eight lines are written whatever
  // its length: five captions give five names and three empty lines, and a ninth caption is
  // dropped.
  for (int lane = 0; lane < 8; ++lane) text += laneCaptions.value(lane) + QStringLiteral("\r\n");
  writeAnsiFile(DataFolder + QStringLiteral("racers/Racers.txt"), text, WriteMode::Replace);
}

QStringList ReadLaneNames() {
  const QString path = DataFolder + QStringLiteral("racers/racers.txt");
  const QString text = readAnsiFile(path);
  QStringList names;
  bool damaged = false;
  ItemReader reader(text);
  while (names.size() < 8 && !reader.atEnd()) {
    const QString name = reader.readString();
    damaged = damaged || !isReadableName(name);
    // An unreadable name still takes its place as an empty string; leaving it out would shift the
    // names of all later lanes by one.
    names << (isReadableName(name) ? name : QString());
  }
  reportFileDamage(path, text, damaged);
  return names;
}

}  // namespace modFiles
}  // namespace vyn
