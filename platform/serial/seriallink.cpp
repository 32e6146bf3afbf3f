/*
 * Chooses between an installed link and the system port, and implements the port in memory, whose
 * input is one byte array read through a moving position.
 */
#include "platform/serial/seriallink.h"

#include "platform/serial/serialport.h"

namespace vyn {
namespace {
SerialLink* installed = nullptr;

// Built on first use, so no SerialPort exists while an installed link answers MSComm1() from the
// start.
SerialPort& systemPort() {
  static SerialPort port;
  return port;
}
}  // namespace

SerialLink& MSComm1() { return installed != nullptr ? *installed : systemPort(); }

void setMSComm1(SerialLink* link) { installed = link; }

void MemoryLink::setPortOpen(bool open) {
  if (open && !open_) {
    if (openFailure_) {
      // The prepared error is used up before it is thrown, so the following open can succeed.
      const AppError e = *openFailure_;
      openFailure_.reset();
      throw e;
    }
    failure_.reset();
    countOpen();
  }
  if (!open) DiscardInput();
  open_ = open;
}

void MemoryLink::DiscardInput() {
  in_.clear();
  pos_ = 0;
}

void MemoryLink::Output(const QByteArray& bytes) {
  if (open_) writes_.push_back(bytes);
}

bool MemoryLink::WaitForInput(int ms) {
  if (onWait_) onWait_(ms);
  return InBufferCount() > 0;
}

std::optional<AppError> MemoryLink::TakeFailure() {
  std::optional<AppError> f;
  f.swap(failure_);
  return f;
}

void MemoryLink::feed(const QByteArray& bytes) {
  // Input that has been read to its end is dropped here, so the array does not keep growing. Bytes
  // fed while the port is closed stay waiting for the next open.
  if (pos_ > 0 && pos_ == in_.size()) DiscardInput();
  in_.append(bytes);
}

void MemoryLink::fail(const AppError& error) {
  // The first failure stands until it is taken or the port is opened again.
  if (!failure_) failure_ = error;
  setPortOpen(false);
}

QByteArray MemoryLink::written() const {
  QByteArray all;
  for (const QByteArray& w : writes_) all += w;
  return all;
}

}  // namespace vyn
