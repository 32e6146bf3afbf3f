#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"
#include "support/diskfaults.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

// Runs a save in a child process whose files may not grow past limit bytes (the disk is full at
// that size). Returns the error number the save threw, 0 when it reported success.
int saveUnderSizeLimit(const QString& path, const QByteArray& bytes, vyn::WriteMode mode, rlim_t limit) {
  return vyntest::onFullDisk(limit, [&] {
    vyn::writeFileBytes(path, bytes, mode);
    return 0;
  });
}

QStringList everyEntry(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// A save on a full disk fails with error 61; a whole-file save keeps the previous file and leaves
// nothing beside it, an append takes back the part it wrote. Sizes below and above a write buffer.
// Runs the same with or without root rights.
TEST(TextFile, ASaveOnAFullDiskFailsAndLeavesTheFileAsItWas) {
  struct Case {
    vyn::WriteMode mode;
    qsizetype size;
  } cases[] = {
      {vyn::WriteMode::Replace, 3000}, {vyn::WriteMode::Replace, 200000}, {vyn::WriteMode::ReplaceBatch, 3000},
      {vyn::WriteMode::Append, 3000},  {vyn::WriteMode::Append, 200000},  {vyn::WriteMode::InPlace, 3000},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/keep.dat";
    const QByteArray old("3,7,0,0,0,6,3,2\r\n");
    writeFile(path, old);
    const QByteArray bytes(c.size, 'x');
    EXPECT_EQ(saveUnderSizeLimit(path, bytes, c.mode, 1024), 61) << int(c.mode) << " " << c.size;
    if (c.mode != vyn::WriteMode::InPlace) {
      EXPECT_EQ(readFile(path), old) << int(c.mode) << " " << c.size;
      EXPECT_EQ(everyEntry(dir.path()), QStringList{"keep.dat"}) << int(c.mode) << " " << c.size;
    }
  }
  // An append that would have made the file makes none.
  QTemporaryDir fresh;
  EXPECT_EQ(saveUnderSizeLimit(fresh.path() + "/new.txt", QByteArray(3000, 'z'), vyn::WriteMode::Append, 1024), 61);
  EXPECT_TRUE(everyEntry(fresh.path()).isEmpty());
  // Under the limit the same child saves and reports success.
  QTemporaryDir dir;
  writeFile(dir.path() + "/keep.dat", "old\r\n");
  EXPECT_EQ(saveUnderSizeLimit(dir.path() + "/keep.dat", QByteArray(900, 'y'), vyn::WriteMode::Replace, 1024), 0);
  EXPECT_EQ(readFile(dir.path() + "/keep.dat"), QByteArray(900, 'y'));
  EXPECT_EQ(saveUnderSizeLimit(dir.path() + "/keep.dat", QByteArray(100, 'z'), vyn::WriteMode::Append, 1024), 0);
  EXPECT_EQ(readFile(dir.path() + "/keep.dat"), QByteArray(900, 'y') + QByteArray(100, 'z'));
}

// A whole-file save keeps what the file's owner set: its permissions and a link to it.
TEST(TextFile, AWholeFileSaveKeepsPermissionsAndLinks) {
  QTemporaryDir dir;
  const QString own = dir.path() + "/own.dat";
  writeFile(own, "secret\r\n");
  QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  vyn::writeFileBytes(own, "new secret\r\n");
  EXPECT_EQ(QFile::permissions(own), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                         QFileDevice::WriteUser);
  EXPECT_EQ(readFile(own), QByteArray("new secret\r\n"));

  QDir().mkpath(dir.path() + "/shared");
  writeFile(dir.path() + "/shared/Racers.txt", "A\r\n");
  ASSERT_TRUE(QFile::link(dir.path() + "/shared/Racers.txt", dir.path() + "/Racers.txt"));
  vyn::writeFileBytes(dir.path() + "/Racers.txt", "B\r\n");
  EXPECT_TRUE(QFileInfo(dir.path() + "/Racers.txt").isSymLink());
  EXPECT_EQ(readFile(dir.path() + "/shared/Racers.txt"), QByteArray("B\r\n"));
}

// The start of a file rewritten: a longer file keeps its tail, a shorter or missing one becomes
// the new start; on a full disk the file stays as it was.
TEST(TextFile, HeadOfAFileIsRewrittenAndTheTailOfALongerFileKept) {
  struct Case {
    QByteArray old;  // "" : no file
    QByteArray head;
    QByteArray stored;
  } cases[] = {
      {"", "ABCD", "ABCD"},
      {"wxyz", "ABCD", "ABCD"},
      {"wx", "ABCD", "ABCD"},
      {"0123456789", "ABCD", "ABCD456789"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Head.dat";
    if (!c.old.isEmpty()) writeFile(path, c.old);
    // An existing file is found whatever the case of the name.
    vyn::writeFileHead(c.old.isEmpty() ? path : dir.path() + "/HEAD.dat", c.head);
    EXPECT_EQ(readFile(path), c.stored) << c.old.constData();
    EXPECT_EQ(everyEntry(dir.path()), QStringList{"Head.dat"}) << c.old.constData();
  }
  QTemporaryDir dir;
  const QString path = dir.path() + "/Head.dat";
  writeFile(path, "0123456789");
  EXPECT_EQ(vyntest::onFullDisk(12,
                                [&] {
                                  vyn::writeFileHead(path, "ABCDEFGHIJKLMNOP");
                                  return 0;
                                }),
            61);
  EXPECT_EQ(readFile(path), QByteArray("0123456789"));
  EXPECT_EQ(everyEntry(dir.path()), QStringList{"Head.dat"});
}

// A save cut off before its rename (the process killed) leaves its temporary file; the clean-up
// removes that and only files named as safe writes name theirs.
TEST(TextFile, LeftoversOfAnInterruptedSaveAreTheOnlyFilesRemoved) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/Racers.txt";
  writeFile(path, "old\r\n");
  const QString left = vyntest::interruptedSave(path, "new\r\n");
  EXPECT_EQ(readFile(path), QByteArray("old\r\n"));
  ASSERT_FALSE(left.isEmpty());
  EXPECT_TRUE(vyn::isSafeWriteLeftover(left)) << left.toStdString();
  EXPECT_TRUE(left.startsWith(".Racers.txt.")) << left.toStdString();
  EXPECT_EQ(readFile(dir.path() + "/" + left), QByteArray("new\r\n"));

  // Names of the operator's or of other programs, and entries that are no plain files, stay.
  const QStringList others = {"Racers.txt.AbC123",      ".Racers.txt.swp",         "Racers.txt.part",
                              ".hidden",                "x.vynsave-Ab12Cd",        ".x.vynsave-Ab12C",
                              ".x.vynsave-Ab12Cd7",     ".x.vynsave-Ab_2Cd",       ".vynsave-Ab12Cd",
                              ".x.vynsave-Ab12Cd.txt"};
  for (const QString& name : others) {
    writeFile(dir.path() + "/" + name, "mine");
    EXPECT_FALSE(vyn::isSafeWriteLeftover(name)) << name.toStdString();
  }
  QDir().mkpath(dir.path() + "/.Folder.vynsave-Ab12Cd");
  writeFile(dir.path() + "/sub/.Racers.txt.vynsave-Ab12Cd", "below");
  ASSERT_TRUE(QFile::link(dir.path() + "/Racers.txt", dir.path() + "/.link.vynsave-Ab12Cd"));

  EXPECT_EQ(vyn::removeSafeWriteLeftovers(dir.path()), 1);
  QStringList expected = others;
  expected << "Racers.txt" << ".Folder.vynsave-Ab12Cd" << "sub" << ".link.vynsave-Ab12Cd";
  expected.sort();
  EXPECT_EQ(everyEntry(dir.path()), expected);
  EXPECT_TRUE(QFileInfo::exists(dir.path() + "/sub/.Racers.txt.vynsave-Ab12Cd"));
  EXPECT_EQ(readFile(path), QByteArray("old\r\n"));
  EXPECT_EQ(vyn::removeSafeWriteLeftovers(dir.path() + "/missing"), 0);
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
