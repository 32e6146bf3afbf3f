#pragma once
// The one serial port of the program, as the track code uses it: a port number 1..16, open and
// close, the count of received bytes waiting, one character per read, writes, and discarding what
// is waiting. Input is only ever polled; nothing reacts to serial events.
//
// The program's port is a SerialPort on a real device; tests, benchmarks and fuzz targets install
// a MemoryLink, which is fed bytes and records what is written.
#include "common/apperror.h"

#include <QByteArray>
#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>

namespace vyn {

class SerialLink {
public:
  virtual ~SerialLink() = default;

  // The port number used by the next open (1..16).
  virtual int16_t CommPort() const = 0;
  virtual void setCommPort(int16_t port) = 0;

  virtual bool PortOpen() const = 0;
  // Opens (true) or closes (false). A failed open throws AppError and leaves the port closed.
  virtual void setPortOpen(bool open) = 0;

  // Received bytes waiting; 0 on a closed port.
  virtual int InBufferCount() = 0;
  // The next waiting byte. Only called when InBufferCount() is not 0.
  virtual char Input() = 0;
  // Throws away the bytes waiting (nothing on a closed port).
  virtual void DiscardInput() = 0;
  // Sends the bytes as they stand. On a closed port nothing is sent.
  virtual void Output(const QByteArray& bytes) = 0;

  // Waits up to ms for a byte to arrive, without handling window events. True when one is waiting.
  virtual bool WaitForInput(int ms) = 0;

  // A failure of the device that closed the port (unplugged converter, read or write error),
  // handed out once: the next call returns nothing until the port fails again. A failure not
  // handed out before the port is opened again is forgotten: it belonged to the earlier opening.
  virtual std::optional<AppError> TakeFailure() = 0;

  // Counts the successful opens: a reader of the port that sees it change knows that whatever it
  // kept from the bytes before (an increment still waiting for its CR) belongs to another
  // connection.
  uint64_t OpenCount() const { return openCount_; }

protected:
  void countOpen() { ++openCount_; }

private:
  uint64_t openCount_ = 0;
};

// The program's one port. Until a link is installed it is a SerialPort on the system's devices.
SerialLink& MSComm1();
// Installs a link for the program (nullptr: back to the system port). The caller keeps it alive.
void setMSComm1(SerialLink* link);

// A port in memory: bytes fed by the caller are read back one at a time; writes are recorded.
class MemoryLink final : public SerialLink {
public:
  int16_t CommPort() const override { return port_; }
  void setCommPort(int16_t port) override { port_ = port; }
  bool PortOpen() const override { return open_; }
  void setPortOpen(bool open) override;
  int InBufferCount() override { return open_ ? int(in_.size() - pos_) : 0; }
  char Input() override { return in_[pos_++]; }
  void DiscardInput() override;
  void Output(const QByteArray& bytes) override;
  bool WaitForInput(int ms) override;
  std::optional<AppError> TakeFailure() override;

  // Bytes that arrive from the device.
  void feed(const QByteArray& bytes);
  // Makes the device fail: the port closes and the failure is handed out once.
  void fail(const AppError& error);
  // Makes the next open throw this error.
  void failNextOpen(const AppError& error) { openFailure_ = error; }
  // Called by WaitForInput with the time asked for (a test moves its clock here).
  void onWait(std::function<void(int)> wait) { onWait_ = std::move(wait); }

  // Every write in order, and all of them joined.
  const QVector<QByteArray>& writes() const { return writes_; }
  QByteArray written() const;
  void clearWrites() { writes_.clear(); }
  int opens() const { return int(OpenCount()); }

private:
  int16_t port_ = 6;
  bool open_ = false;
  QByteArray in_;
  qsizetype pos_ = 0;
  QVector<QByteArray> writes_;
  std::optional<AppError> failure_;
  std::optional<AppError> openFailure_;
  std::function<void(int)> onWait_;
};

}  // namespace vyn
