/*
 * Gives a test its own folder tree: the constructor fills a temporary directory and points the
 * global folder settings at it, and the destructor clears them. Since those settings are shared by
 * the process, two live TempFolders would overwrite each other's.
 */
#include "support/tempfolder.h"

#include "settings/modfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace vyntest {
namespace {
void copyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // With from "/d/Images" and path "/d/Images/a/b.png", the relative part "a/b.png" lands at to
    // + "/a/b.png".
    const QString target = to + QStringLiteral("/") + QDir(from).relativeFilePath(path);
    if (it.fileInfo().isDir()) {
      QDir().mkpath(target);
    } else {
      QFile::copy(path, target);
    }
  }
}
}  // namespace

TempFolders::TempFolders() {
  EXPECT_TRUE(dir_.isValid());
  QDir().mkpath(documents());
  for (const char* sub : {"VynDat", "manuals", "Vynsound", "LapSound", "Images"}) {
    copyTree(QStringLiteral(VYN_DIST_DIR "/") + QLatin1String(sub), install() + QLatin1String(sub));
  }
  vyn::modFiles::setDocumentsFolder(documents());
  vyn::modFiles::setInstallFolder(install());
}

TempFolders::~TempFolders() {
  // Runs before dir_ is destroyed, so the settings stop naming the tree before it is removed.
  vyn::modFiles::setDocumentsFolder(QString());
  vyn::modFiles::setInstallFolder(QString());
}

QString TempFolders::documents() const { return dir_.path() + QStringLiteral("/Documents/"); }
QString TempFolders::install() const { return dir_.path() + QStringLiteral("/program/"); }
QString TempFolders::dataFolder() const {
  return documents() + QLatin1String(vyn::modFiles::kDataFolderName) + QStringLiteral("/");
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // ASSERT_TRUE leaves only this function; the calling test goes on with the failure recorded.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  // An unopenable file and an empty one give the same result.
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

}  // namespace vyntest
