#include "engine/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSysInfo>
#include <sys/wait.h>
#include <unistd.h>

using vyn::SingleInstance;

TEST(SingleInstance, OnlyOneCopyRuns) {
  const QString name = QStringLiteral("vyntest-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  {
    SingleInstance first(name);
    ASSERT_TRUE(first.acquire());
    SingleInstance second(name);
    EXPECT_FALSE(second.acquire());
  }
  SingleInstance third(name);  // released when the first copy ended
  EXPECT_TRUE(third.acquire());
}

TEST(SingleInstance, ALockLeftByAKilledCopyDoesNotLockOut) {
  const QString name = QStringLiteral("vyntest-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  const QString path =
      QDir(vyn::singleInstanceFolder()).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(uint(getuid())));
  // What a killed copy leaves: a lock file naming a process that no longer runs.
  pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::number(child) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
          QSysInfo::machineHostName().toUtf8() + "\n");
  f.close();
  SingleInstance next(name);
  EXPECT_TRUE(next.acquire());
}

namespace {
// Sets XDG_RUNTIME_DIR for one test and puts the old value back.
class RuntimeDirVariable {
public:
  RuntimeDirVariable() : had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), old_(qgetenv("XDG_RUNTIME_DIR")) {}
  ~RuntimeDirVariable() {
    if (had_) {
      qputenv("XDG_RUNTIME_DIR", old_);
    } else {
      qunsetenv("XDG_RUNTIME_DIR");
    }
  }
  void set(const QString& value) { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(value)); }
  void unset() { qunsetenv("XDG_RUNTIME_DIR"); }

private:
  bool had_;
  QByteArray old_;
};
}  // namespace

// The lock goes to the user's private runtime folder, where no other user can make it first; a
// runtime folder that others may enter, or none, gives the temporary folder.
TEST(SingleInstance, LockLivesInThePrivateRuntimeFolder) {
  RuntimeDirVariable variable;
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const QString name = QStringLiteral("vyntest-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  const QString lockFile = QStringLiteral("%1-%2.lock").arg(name).arg(uint(getuid()));

  ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner));
  variable.set(runtime.path());
  EXPECT_EQ(vyn::singleInstanceFolder(), runtime.path());
  {
    SingleInstance first(name);
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(QFile::exists(runtime.path() + "/" + lockFile));
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/" + lockFile));
  }

  // Open to the group or others, missing, or not a folder: the temporary folder.
  ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::WriteOther |
                                                       QFileDevice::ExeOther));
  EXPECT_EQ(vyn::singleInstanceFolder(), QDir::tempPath());
  variable.set(runtime.path() + "/missing");
  EXPECT_EQ(vyn::singleInstanceFolder(), QDir::tempPath());
  variable.set(QStringLiteral("relative/folder"));
  EXPECT_EQ(vyn::singleInstanceFolder(), QDir::tempPath());
  variable.unset();
  EXPECT_EQ(vyn::singleInstanceFolder(), QDir::tempPath());
}
