#include "engine/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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
// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
  explicit ScopedVariable(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
  ~ScopedVariable() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }
  void set(const QString& value) { qputenv(name_, QFile::encodeName(value)); }
  void unset() { qunsetenv(name_); }

private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString uniqueLockName() { return QStringLiteral("vyntest-%1").arg(QUuid::createUuid().toString(QUuid::Id128)); }
QString lockFileName(const QString& name) { return QStringLiteral("%1-%2.lock").arg(name).arg(uint(getuid())); }
}  // namespace

// The lock goes to the user's private runtime folder, where no other user can make it first.
TEST(SingleInstance, LockLivesInThePrivateRuntimeFolder) {
  ScopedVariable runtimeVariable("XDG_RUNTIME_DIR");
  ScopedVariable cacheVariable("XDG_CACHE_HOME");
  QTemporaryDir runtime;
  QTemporaryDir cache;
  ASSERT_TRUE(runtime.isValid() && cache.isValid());
  cacheVariable.set(cache.path());
  const QString name = uniqueLockName();

  ASSERT_TRUE(QFile::setPermissions(runtime.path(), kOwnerOnly));
  runtimeVariable.set(runtime.path());
  EXPECT_EQ(vyn::singleInstanceFolder(), runtime.path());
  SingleInstance first(name);
  ASSERT_TRUE(first.acquire());
  EXPECT_TRUE(QFile::exists(runtime.path() + "/" + lockFileName(name)));
  EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/" + lockFileName(name)));
  EXPECT_FALSE(QFile::exists(cache.path() + "/VynTimer961"));
}

// A runtime folder that others may enter, a missing one, a relative path or none: the lock goes to
// the program's folder in the user's cache folder, made for the owner alone, never to the shared
// temporary folder where another user could make it first.
TEST(SingleInstance, WithoutAUsableRuntimeFolderTheLockGoesToTheUsersCacheFolder) {
  ScopedVariable runtimeVariable("XDG_RUNTIME_DIR");
  ScopedVariable cacheVariable("XDG_CACHE_HOME");
  QTemporaryDir runtime;
  QTemporaryDir cache;
  ASSERT_TRUE(runtime.isValid() && cache.isValid());
  ASSERT_TRUE(QFile::setPermissions(runtime.path(), kOwnerOnly | QFileDevice::WriteOther | QFileDevice::ExeOther));
  ASSERT_TRUE(QFile::setPermissions(cache.path(), kOwnerOnly));
  cacheVariable.set(cache.path() + "/cache");  // not there yet: made on the way
  const QString folder = cache.path() + "/cache/VynTimer961";

  const QString values[] = {runtime.path(), runtime.path() + "/missing", QStringLiteral("relative/folder"), QString()};
  for (const QString& value : values) {
    SCOPED_TRACE(value.toStdString());
    if (value.isNull()) {
      runtimeVariable.unset();
    } else {
      runtimeVariable.set(value);
    }
    EXPECT_EQ(vyn::singleInstanceFolder(), folder);
  }
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_FALSE(QFileInfo(folder).permissions() & others);

  // Two copies still keep each other out there; the lock is not in the temporary folder.
  const QString name = uniqueLockName();
  SingleInstance first(name);
  ASSERT_TRUE(first.acquire());
  EXPECT_TRUE(QFile::exists(folder + "/" + lockFileName(name)));
  EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/" + lockFileName(name)));
  SingleInstance second(name);
  EXPECT_FALSE(second.acquire());
}

// Someone else's lock file in the shared temporary folder (made first, as another user could)
// does not keep the program from starting when there is no runtime folder.
TEST(SingleInstance, ALockMadeFirstInTheTemporaryFolderDoesNotKeepTheProgramFromStarting) {
  ScopedVariable runtimeVariable("XDG_RUNTIME_DIR");
  ScopedVariable cacheVariable("XDG_CACHE_HOME");
  QTemporaryDir cache;
  ASSERT_TRUE(cache.isValid());
  ASSERT_TRUE(QFile::setPermissions(cache.path(), kOwnerOnly));
  cacheVariable.set(cache.path());
  runtimeVariable.unset();
  const QString name = uniqueLockName();
  QLockFile squatter(QDir::tempPath() + "/" + lockFileName(name));
  ASSERT_TRUE(squatter.tryLock(0));

  SingleInstance program(name);
  EXPECT_TRUE(program.acquire());
}

// A cache folder that others may write in, or a program folder that is a link: no folder is safe
// for the lock, and the program starts all the same (nothing may keep it from starting).
TEST(SingleInstance, NoSafeFolderForTheLockLetsTheProgramStart) {
  ScopedVariable runtimeVariable("XDG_RUNTIME_DIR");
  ScopedVariable cacheVariable("XDG_CACHE_HOME");
  runtimeVariable.unset();
  QTemporaryDir cache;
  QTemporaryDir elsewhere;
  ASSERT_TRUE(cache.isValid() && elsewhere.isValid());
  cacheVariable.set(cache.path());

  ASSERT_TRUE(QFile::setPermissions(cache.path(), kOwnerOnly | QFileDevice::WriteOther | QFileDevice::ExeOther));
  EXPECT_EQ(vyn::singleInstanceFolder(), QString());
  EXPECT_FALSE(QFileInfo::exists(cache.path() + "/VynTimer961"));  // nothing made in it
  ASSERT_TRUE(QFile::setPermissions(cache.path(), kOwnerOnly));
  ASSERT_TRUE(QFile::link(elsewhere.path(), cache.path() + "/VynTimer961"));
  EXPECT_EQ(vyn::singleInstanceFolder(), QString());

  const QString name = uniqueLockName();
  SingleInstance first(name);
  EXPECT_TRUE(first.acquire());
  EXPECT_FALSE(QFile::exists(elsewhere.path() + "/" + lockFileName(name)));
  EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/" + lockFileName(name)));
}
