#include "engine/singleinstance.h"

#include <QDir>
#include <unistd.h>

namespace vyn {

SingleInstance::SingleInstance(const QString& lockName)
    : lock_(std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(
          QStringLiteral("%1-%2.lock").arg(lockName).arg(uint(getuid()))))) {
  // A lock whose owner no longer runs is removed by tryLock; a running owner never goes stale.
  lock_->setStaleLockTime(0);
}

bool SingleInstance::acquire() {
  if (lock_->isLocked()) return true;
  return lock_->tryLock(0);
}

}  // namespace vyn
