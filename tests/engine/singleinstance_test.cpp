#include "engine/singleinstance.h"

#include <QDir>
#include <QFile>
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
  const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(uint(getuid())));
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
