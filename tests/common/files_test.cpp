#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// Runs a save in a child process whose files may not grow past limit bytes (the disk is full at
// that size): SIGXFSZ is ignored, so the write fails with an error instead of ending the process.
// Returns the child's exit code: the error number the save threw, 0 when it reported success.
int saveUnderSizeLimit(const QString& path, const QByteArray& bytes, vyn::WriteMode mode, rlim_t limit) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) std::_Exit(99);
    int code = 0;
    try {
      vyn::writeFileBytes(path, bytes, mode);
    } catch (const vyn::AppError& e) {
      code = e.number();
    }
    std::_Exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

// A save on a full disk fails with error 61 and a whole-file save keeps the previous file; sizes
// below and above the write buffer, so that both the buffered write of the commit and a direct
// write run into the limit. Runs the same with or without root rights.
TEST(TextFile, ASaveOnAFullDiskFailsAndAWholeFileSaveKeepsThePreviousFile) {
  struct Case {
    vyn::WriteMode mode;
    qsizetype size;
  } cases[] = {
      {vyn::WriteMode::Replace, 3000}, {vyn::WriteMode::Replace, 200000},
      {vyn::WriteMode::Append, 3000},  {vyn::WriteMode::Append, 200000},
      {vyn::WriteMode::InPlace, 3000},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/keep.dat";
    const QByteArray old("3,7,0,0,0,6,3,2\r\n");
    writeFile(path, old);
    const QByteArray bytes(c.size, 'x');
    EXPECT_EQ(saveUnderSizeLimit(path, bytes, c.mode, 1024), 61) << int(c.mode) << " " << c.size;
    if (c.mode == vyn::WriteMode::Replace) {
      EXPECT_EQ(readFile(path), old) << c.size;
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.dat"}) << c.size;
    } else if (c.mode == vyn::WriteMode::Append) {
      EXPECT_TRUE(readFile(path).startsWith(old)) << c.size;
    }
  }
  // Under the limit the same child saves and reports success.
  QTemporaryDir dir;
  writeFile(dir.path() + "/keep.dat", "old\r\n");
  EXPECT_EQ(saveUnderSizeLimit(dir.path() + "/keep.dat", QByteArray(900, 'y'), vyn::WriteMode::Replace, 1024), 0);
  EXPECT_EQ(readFile(dir.path() + "/keep.dat"), QByteArray(900, 'y'));
}

// A file that holds a secret is its owner's alone, whether it is new or replaces a file that
// others could read; other whole-file saves keep the permissions the file had.
TEST(TextFile, AnOwnerOnlySaveIsClosedToOthersWhateverTheFileWasBefore) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QFileDevice::Permissions open = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  const QFileDevice::Permissions all = open | QFileDevice::ExeOwner | QFileDevice::WriteGroup |
                                       QFileDevice::ExeGroup | QFileDevice::WriteOther | QFileDevice::ExeOther;
  const QString fresh = dir.filePath("fresh.dat");
  const QString shared = dir.filePath("shared.dat");
  const QString kept = dir.filePath("kept.dat");
  for (const QString& path : {shared, kept}) {
    vyn::writeAnsiFile(path, "old\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, open));
  }
  vyn::writeAnsiFile(fresh, "secret\r\n", vyn::WriteMode::Replace, vyn::FileAccess::OwnerOnly);
  vyn::writeAnsiFile(shared, "secret\r\n", vyn::WriteMode::Replace, vyn::FileAccess::OwnerOnly);
  vyn::writeAnsiFile(kept, "plain\r\n");
  EXPECT_EQ(QFile::permissions(fresh) & all, ownerOnly);
  EXPECT_EQ(QFile::permissions(shared) & all, ownerOnly);
  EXPECT_EQ(QFile::permissions(kept) & all, open);
  EXPECT_EQ(vyn::readAnsiFile(shared), "secret\r\n");
}
