#pragma once
// One running copy of the program per user. The lock lives in the temporary folder, not in the data
// folder, so that a second copy ends without touching any file of the program; a lock left by a
// copy that was killed is taken over.
#include <QLockFile>
#include <QString>
#include <memory>

namespace vyn {

class SingleInstance {
public:
  // lockName: the name of the lock file in the temporary folder.
  explicit SingleInstance(const QString& lockName = QStringLiteral("VynTimer961"));
  // True when this is the only running copy (the lock is held until this object goes).
  bool acquire();

private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace vyn
