#include "engine/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace vyn {

QString singleInstanceFolder() {
  // The runtime folder is the user's own (owner only): no other user can put a lock file there.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) {
    struct stat info {};
    const QByteArray path = QFile::encodeName(runtime);
    if (::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
        (info.st_mode & (S_IRWXG | S_IRWXO)) == 0) {
      return QDir::cleanPath(runtime);
    }
  }
  return QDir::tempPath();
}

SingleInstance::SingleInstance(const QString& lockName)
    : lock_(std::make_unique<QLockFile>(
          QDir(singleInstanceFolder()).filePath(QStringLiteral("%1-%2.lock").arg(lockName).arg(uint(getuid()))))) {
  // A lock whose owner no longer runs is removed by tryLock; a running owner never goes stale.
  lock_->setStaleLockTime(0);
}

bool SingleInstance::acquire() {
  if (lock_->isLocked()) return true;
  return lock_->tryLock(0);
}

}  // namespace vyn
