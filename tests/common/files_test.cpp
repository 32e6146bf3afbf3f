#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vyntest::readFile;
using vyntest::writeFile;

TEST(ResolveCase, FindsTheExistingEntryWhateverItsCase) {
  QTemporaryDir dir;
  const QString root = dir.path();
  writeFile(root + "/VynDat/Racers.txt", "x");
  EXPECT_EQ(vyn::resolveCase(root + "/vyndat/racers.txt"), root + "/VynDat/Racers.txt");
  EXPECT_EQ(vyn::resolveCase(root + "/VYNDAT/"), root + "/VynDat/");
  // Missing parts are kept as given, below the part that exists.
  EXPECT_EQ(vyn::resolveCase(root + "/vyndat/New/File.dat"), root + "/VynDat/New/File.dat");
  EXPECT_TRUE(vyn::existsAnyCase(root + "/VYNDAT/RACERS.TXT"));
  EXPECT_FALSE(vyn::existsAnyCase(root + "/VynDat/Racers_all.txt"));
}

TEST(ResolveCase, ExactMatchWins) {
  QTemporaryDir dir;
  writeFile(dir.path() + "/a/File.dat", "upper");
  writeFile(dir.path() + "/a/file.dat", "lower");
  EXPECT_EQ(vyn::resolveCase(dir.path() + "/a/file.dat"), dir.path() + "/a/file.dat");
  EXPECT_EQ(vyn::resolveCase(dir.path() + "/A/File.dat"), dir.path() + "/a/File.dat");
}

TEST(TextFile, ReadsAndWritesAnsiWhateverTheCase) {
  QTemporaryDir dir;
  writeFile(dir.path() + "/Settings/Racers.txt", "Jos\xe9\r\n");
  EXPECT_EQ(vyn::readAnsiFile(dir.path() + "/settings/racers.TXT"), QStringLiteral("Jos\u00e9\r\n"));
  // A write to an existing file reaches that file, not a second one of another case.
  vyn::writeAnsiFile(dir.path() + "/settings/RACERS.txt", QStringLiteral("\u20ac\r\n"));
  EXPECT_EQ(readFile(dir.path() + "/Settings/Racers.txt"), QByteArray("\x80\r\n"));
  EXPECT_EQ(QDir(dir.path() + "/Settings").entryList(QDir::Files).size(), 1);
  vyn::writeAnsiFile(dir.path() + "/settings/racers.txt", QStringLiteral("more\r\n"), vyn::WriteMode::Append);
  EXPECT_EQ(readFile(dir.path() + "/Settings/Racers.txt"), QByteArray("\x80\r\nmore\r\n"));
}

TEST(TextFile, ErrorsCarryTheirNumbers) {
  QTemporaryDir dir;
  const auto errorOf = [](auto&& call) {
    try {
      call();
    } catch (const vyn::AppError& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(errorOf([&] { vyn::readAnsiFile(dir.path() + "/missing.dat"); }), 53);
  EXPECT_EQ(errorOf([&] { vyn::readAnsiFile(dir.path()); }), 75);
  EXPECT_EQ(errorOf([&] { vyn::writeAnsiFile(dir.path() + "/no/such/folder/x.dat", "x"); }), 76);
}

TEST(TextFile, ReplaceKeepsThePreviousFileWhenTheWriteFails) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/keep.dat";
  writeFile(path, "old\r\n");
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (QFile(dir.path() + "/probe").open(QIODevice::WriteOnly)) {
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  }
  EXPECT_THROW(vyn::writeAnsiFile(path, QStringLiteral("new\r\n")), vyn::AppError);
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(readFile(path), QByteArray("old\r\n"));
}
