#pragma once
// A pseudo-terminal whose far end plays the track interface: the program opens the device path
// like any serial port, and the emulator reads and writes the other end.
#include <QByteArray>
#include <QString>

namespace vyn::emulator {

class Pty {
public:
  // Opens a new pseudo-terminal in raw mode. ok() tells whether it worked.
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  bool ok() const { return master_ >= 0; }
  // The device path the program opens (/dev/pts/N).
  const QString& devicePath() const { return path_; }
  int masterFd() const { return master_; }

  // What the program has written, without waiting (empty when nothing).
  QByteArray read();
  // Waits up to ms for bytes from the program. True when some are there.
  bool waitForData(int ms);
  // Sends bytes to the program. False when the far end is gone.
  bool write(const QByteArray& bytes);
  // The bytes sent that have reached the device and wait there for the program to read them.
  qsizetype waitingAtDevice() const;
  // The interface goes away, as an unplugged converter: the device path stops working.
  void close();

private:
  int master_ = -1;
  int slave_ = -1;
  QString path_;
};

}  // namespace vyn::emulator
