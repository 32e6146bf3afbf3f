/*
 * Runs a QSerialPort for callers that poll it. An error, whether signalled by Qt, found after an
 * operation or seen as a hang-up, goes through onError(), which keeps the failure and marks the
 * port broken. The closing itself is left to closeIfBroken(), which the polling calls, the watch
 * timer and a deferred call all reach. TakeFailure() then hands the kept failure to the caller.
 */
#include "platform/serial/serialport.h"

#include "platform/serial/portmap.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <poll.h>

namespace vyn {
namespace {

// The receive buffer of the port, as the interface expects of it.
constexpr qint64 kReceiveBufferBytes = 1024;
// How often an open port is checked for a device that went away while nobody reads it.
constexpr int kWatchMs = 250;

// A timeout is the normal end of a wait that brought no byte, so it must not close the port.
bool isFailure(QSerialPort::SerialPortError e) {
  return e != QSerialPort::NoError && e != QSerialPort::TimeoutError && e != QSerialPort::NotOpenError;
}

}  // namespace

SerialPort::SerialPort() {
  QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                   [this](QSerialPort::SerialPortError e) { onError(e); });
  watch_.setInterval(kWatchMs);
  QObject::connect(&watch_, &QTimer::timeout, &port_, [this] {
    checkHangup();
    closeIfBroken();
  });
}

SerialPort::~SerialPort() {
  if (port_.isOpen()) port_.close();
}

// A broken port counts as closed at once, even while its real closing is still pending.
bool SerialPort::PortOpen() const { return port_.isOpen() && !broken_; }

void SerialPort::setPortOpen(bool open) {
  // Finishes a pending close first; otherwise an open after a failure would find the port still
  // open and return without opening it anew.
  closeIfBroken();
  if (!open) {
    watch_.stop();
    if (port_.isOpen()) port_.close();
    return;
  }
  if (port_.isOpen()) return;
  const QString path = serialports::DevicePath(commPort_);
  if (path.isEmpty()) throw AppError(ErrorNo::InvalidPortNumber);
  port_.setPortName(path);
  port_.setReadBufferSize(kReceiveBufferBytes);
  // Keeps errors raised during open() away from onError(), as they are reported by the exceptions
  // below.
  opening_ = true;
  const bool ok = port_.open(QIODevice::ReadWrite);
  opening_ = false;
  if (!ok) {
    // Read before clearError() wipes it. A path that does not exist counts as an invalid port
    // number whatever error Qt reported.
    const QSerialPort::SerialPortError e = port_.error();
    port_.clearError();
    if (e == QSerialPort::DeviceNotFoundError || !QFileInfo::exists(path)) throw AppError(ErrorNo::InvalidPortNumber);
    if (e == QSerialPort::PermissionError) throw AppError(ErrorNo::PortAlreadyOpen);
    throw AppError(ErrorNo::DeviceIoError);
  }
  const bool settled = port_.setBaudRate(QSerialPort::Baud9600) && port_.setDataBits(QSerialPort::Data8) &&
                       port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
                       port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!settled) {
    port_.close();
    port_.clearError();
    throw AppError(ErrorNo::DeviceIoError);
  }
  // An error left over from the opening would otherwise be taken by the next checkError() for a
  // failure of the new connection.
  port_.clearError();
  // A failure belongs to the opening it happened in: this opening starts without one.
  failure_.reset();
  countOpen();
  watch_.start();
  // The program's end closes the port while its event loop still exists.
  if (!quitHooked_ && QCoreApplication::instance() != nullptr) {
    // Hooked once only, or each further open would add another connection to the quit signal.
    quitHooked_ = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &port_,
                     [this] { setPortOpen(false); });
  }
}

int SerialPort::InBufferCount() {
  closeIfBroken();
  if (!port_.isOpen()) return 0;
  qint64 n = port_.bytesAvailable();
  if (n == 0) {
    // Nothing fetched yet: take what the device holds without waiting.
    port_.waitForReadyRead(0);
    checkError();
    // The hang-up is looked for only when no byte is waiting, so this call hands out received
    // bytes first.
    if (port_.isOpen() && port_.bytesAvailable() == 0) checkHangup();
    closeIfBroken();
    if (!port_.isOpen()) return 0;
    n = port_.bytesAvailable();
  }
  return int(n);
}

char SerialPort::Input() {
  char c = 0;
  port_.getChar(&c);
  return c;
}

void SerialPort::DiscardInput() {
  closeIfBroken();
  if (!port_.isOpen()) return;
  port_.clear(QSerialPort::Input);
  port_.readAll();
  checkError();
}

void SerialPort::Output(const QByteArray& bytes) {
  closeIfBroken();
  if (!port_.isOpen()) return;
  port_.write(bytes);
  // write() may only queue the bytes; flush() starts sending them without waiting for the event
  // loop.
  port_.flush();
  checkError();
}

bool SerialPort::WaitForInput(int ms) {
  closeIfBroken();
  if (!port_.isOpen()) return false;
  if (port_.bytesAvailable() > 0) return true;
  port_.waitForReadyRead(ms);
  checkError();
  if (port_.isOpen() && port_.bytesAvailable() == 0) checkHangup();
  closeIfBroken();
  return port_.isOpen() && port_.bytesAvailable() > 0;
}

std::optional<AppError> SerialPort::TakeFailure() {
  closeIfBroken();
  std::optional<AppError> f;
  f.swap(failure_);
  return f;
}

QString SerialPort::devicePath() const { return port_.isOpen() ? port_.portName() : QString(); }

void SerialPort::onError(QSerialPort::SerialPortError error) {
  // One failure can arrive both by signal and through checkError(). The broken_ flag, and the
  // closed port afterwards, let only the first one count.
  if (opening_ || !isFailure(error) || !port_.isOpen()) return;
  if (!failure_ && !broken_) failure_ = AppError(ErrorNo::DeviceIoError);
  if (!broken_) {
    broken_ = true;
    // The port may be inside its own notifier here: close it once that has returned.
    QTimer::singleShot(0, &port_, [this] { closeIfBroken(); });
  }
}

void SerialPort::checkError() {
  const QSerialPort::SerialPortError e = port_.error();
  if (e == QSerialPort::NoError) return;
  if (isFailure(e)) onError(e);
  // The error is cleared after onError() has seen it, so the next check does not meet it again. A
  // mere timeout ends here with the port still open.
  port_.clearError();
  closeIfBroken();
}

void SerialPort::checkHangup() {
  if (!port_.isOpen() || broken_) return;
  pollfd p{int(port_.handle()), POLLIN, 0};
  // The zero timeout makes poll() return at once. It reports hang-up, error and invalid handle
  // even though only POLLIN is asked for.
  if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    onError(QSerialPort::ResourceError);
  }
}

void SerialPort::closeIfBroken() {
  if (!broken_) return;
  // Lowered before closing, so a call that gets here again returns at once. The deferred call from
  // onError() likewise does nothing if another caller has already closed the port.
  broken_ = false;
  watch_.stop();
  if (port_.isOpen()) port_.close();
  port_.clearError();
}

}  // namespace vyn
