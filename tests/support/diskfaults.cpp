#include "support/diskfaults.h"

#include "common/apperror.h"
#include "common/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>

#include <csignal>
#include <cstdlib>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vyntest {

namespace {

// fork(); in the child, its files may not grow past limit and a write that would take one past it
// brings SIGXFSZ to onLimit.
pid_t forkWithFileLimit(rlim_t limit, void (*onLimit)(int)) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, onLimit);
    const rlimit r{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) std::_Exit(255);
  }
  return child;
}

void killAtTheLimit(int) { raise(SIGKILL); }

// The rights of root to read and search any file, in the effective set of the calling thread:
// taken out, or put back from the permitted set.
bool setReadAnyFile(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  const __u32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
  if (on) {
    data[0].effective |= bits & data[0].permitted;
  } else {
    data[0].effective &= ~bits;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

int onFullDisk(rlim_t limit, const std::function<int()>& call) {
  // SIGXFSZ ignored: the write fails and returns instead of ending the child.
  const pid_t child = forkWithFileLimit(limit, SIG_IGN);
  if (child == 0) {
    int code = 0;
    try {
      code = call();
    } catch (const vyn::AppError& e) {
      code = e.number();
    }
    std::_Exit(code & 0xFF);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool killedAtFileSize(rlim_t limit, const std::function<void()>& call) {
  // A write past the limit writes what fits; the next brings SIGXFSZ, which kills the child.
  const pid_t child = forkWithFileLimit(limit, killAtTheLimit);
  if (child == 0) {
    try {
      call();
    } catch (...) {
    }
    std::_Exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

QString interruptedSave(const QString& path, const QByteArray& bytes) {
  const QDir folder = QFileInfo(path).absoluteDir();
  const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
  const pid_t child = fork();
  if (child == 0) {
    vyn::setBeforeSafeWriteRename([] { raise(SIGKILL); });
    try {
      vyn::writeFileBytes(path, bytes);
    } catch (...) {
    }
    std::_Exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) return QString();
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
    if (!before.contains(name)) return name;
  return QString();
}

NoRightToRead::NoRightToRead(const QString& path) : path_(path) {
  QFile file(path);
  permissions_ = unsigned(file.permissions());
  if (!file.setPermissions(QFileDevice::WriteOwner)) return;
  loweredRoot_ = geteuid() == 0;
  if (loweredRoot_ && !setReadAnyFile(false)) return;
  valid_ = !QFile(path).open(QIODevice::ReadOnly);
}

NoRightToRead::~NoRightToRead() {
  if (loweredRoot_) setReadAnyFile(true);
  QFile(path_).setPermissions(QFileDevice::Permissions(permissions_));
}

}  // namespace vyntest
