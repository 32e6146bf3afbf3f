#include "engine/singleinstance.h"

#include <QDir>
#include <sys/stat.h>
#include <unistd.h>

namespace vyn {
namespace {

enum class Links { Follow, Refuse };

// True when path is a folder that belongs to this user and in which no one else may make a file;
// ownerOnly: no one else may even enter it. Links::Refuse: a link to a folder does not count.
bool privateFolder(const QString& path, bool ownerOnly, Links links) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return false;
  struct stat info {};
  const QByteArray name = QFile::encodeName(path);
  const int rc = links == Links::Follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info);
  if (rc != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return false;
  const mode_t others = ownerOnly ? (S_IRWXG | S_IRWXO) : (S_IWGRP | S_IWOTH);
  return (info.st_mode & others) == 0;
}

// The user's cache folder: XDG_CACHE_HOME when it is an absolute path, else .cache in the home
// folder.
QString cacheFolder() {
  const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  if (!cache.isEmpty() && QDir::isAbsolutePath(cache)) return QDir::cleanPath(cache);
  const QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty() || !QDir::isAbsolutePath(home)) return QString();
  return QDir::cleanPath(home + QStringLiteral("/.cache"));
}

}  // namespace

QString singleInstanceFolder() {
  // The runtime folder is the user's own (owner only): no other user can put a lock file there.
  const QString runtime = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
  if (privateFolder(runtime, true, Links::Follow)) return runtime;

  // Else the program's own folder in the user's cache folder, made for the owner alone. The cache
  // folder must not be open to others either: one who may write there could put something else in
  // the program folder's place.
  const QString cache = cacheFolder();
  if (cache.isEmpty()) return QString();
  QDir().mkpath(cache);
  if (!privateFolder(cache, false, Links::Follow)) return QString();
  const QString folder = cache + QStringLiteral("/VynTimer961");
  const QByteArray name = QFile::encodeName(folder);
  ::mkdir(name.constData(), S_IRWXU);  // already there: the check below decides
  if (!privateFolder(folder, false, Links::Refuse)) return QString();
  return folder;
}

SingleInstance::SingleInstance(const QString& lockName) {
  const QString folder = singleInstanceFolder();
  if (folder.isEmpty()) return;
  lock_ = std::make_unique<QLockFile>(
      QDir(folder).filePath(QStringLiteral("%1-%2.lock").arg(lockName).arg(uint(getuid()))));
  // A lock whose owner no longer runs is removed by tryLock; a running owner never goes stale.
  lock_->setStaleLockTime(0);
}

bool SingleInstance::acquire() {
  if (!lock_) return true;
  if (lock_->isLocked()) return true;
  return lock_->tryLock(0);
}

}  // namespace vyn
