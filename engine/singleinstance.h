#pragma once
// One running copy of the program per user. The lock lives in the user's private runtime folder
// (not in the data folder, so that a second copy ends without touching any file of the program;
// not in the shared temporary folder, where another user could make the lock first and keep the
// program from starting); a lock left by a copy that was killed is taken over.
#include <QLockFile>
#include <QString>
#include <memory>

namespace vyn {

// Where the lock lives: XDG_RUNTIME_DIR when it names a folder of this user that no one else may
// enter, else the temporary folder.
QString singleInstanceFolder();

class SingleInstance {
public:
  // lockName: the name of the lock file ("<lockName>-<uid>.lock") in singleInstanceFolder().
  explicit SingleInstance(const QString& lockName = QStringLiteral("VynTimer961"));
  // True when this is the only running copy (the lock is held until this object goes).
  bool acquire();

private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace vyn
