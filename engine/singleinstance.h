#pragma once
// One running copy of the program per user. The lock lives in a folder that only this user can
// write: the user's private runtime folder, or else a folder of the program in the user's own
// cache folder (not in the data folder, so that a second copy ends without touching any file of
// the program; never in the shared temporary folder, where another user could make the lock
// first and keep the program from starting). A lock left by a copy that was killed is taken over.
#include <QLockFile>
#include <QString>
#include <memory>

namespace vyn {

// Where the lock lives: XDG_RUNTIME_DIR when it names a folder of this user that no one else may
// enter; else the folder "VynTimer961" of the user's cache folder (XDG_CACHE_HOME, or .cache in
// the home folder), made when missing, owner only, when it is this user's and no one else may
// write in it. Empty when neither is usable: then no folder is safe for the lock.
QString singleInstanceFolder();

class SingleInstance {
public:
  // lockName: the name of the lock file ("<lockName>-<uid>.lock") in singleInstanceFolder().
  explicit SingleInstance(const QString& lockName = QStringLiteral("VynTimer961"));
  // True when this is the only running copy (the lock is held until this object goes). Without a
  // safe folder for the lock the copy runs (it cannot tell, and must not be kept from starting).
  bool acquire();

private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace vyn
