/*
 * Opens a pseudo-terminal pair and holds both descriptors until close(), with -1 in both marking a
 * pair that failed to open or has been closed. Reading, writing and waiting use the master end;
 * only waitingAtDevice() asks the slave end, whose input queue holds what the program has yet to
 * read.
 */
#include "track/emulator/pty.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace vyn::emulator {

Pty::Pty() {
  char name[256] = {};
  termios raw{};
  cfmakeraw(&raw);
  cfsetispeed(&raw, B9600);
  cfsetospeed(&raw, B9600);
  if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
    master_ = slave_ = -1;
    return;
  }
  path_ = QString::fromLocal8Bit(name);
  // Non-blocking mode is what ends the loop in read(): once drained, ::read fails with EAGAIN
  // instead of waiting.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

Pty::~Pty() { close(); }

QByteArray Pty::read() {
  QByteArray out;
  if (master_ < 0) return out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, qsizetype(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return out;
}

bool Pty::waitForData(int ms) {
  if (master_ < 0) return false;
  pollfd p{master_, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0 && (p.revents & POLLIN) != 0;
}

bool Pty::write(const QByteArray& bytes) {
  qsizetype done = 0;
  while (master_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
    if (n > 0) {
      done += n;
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      // A full queue is given up to 100 ms per round to make room, and the write is then retried
      // with no overall limit.
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, 100);
    } else {
      return false;
    }
  }
  return master_ >= 0;
}

qsizetype Pty::waitingAtDevice() const {
  int n = 0;
  if (slave_ < 0 || ::ioctl(slave_, FIONREAD, &n) != 0) return 0;
  return n;
}

void Pty::close() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  // The reset makes the destructor's call after an explicit close() do nothing.
  master_ = slave_ = -1;
}

}  // namespace vyn::emulator
