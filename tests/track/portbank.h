#pragma once
// Ports in memory for the tests of the port search and the diagnostics window.
#include "common/apperror.h"
#include "platform/serial/seriallink.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

namespace vyntest {

// Sixteen ports in memory, each absent, silent, answering a text, or failing on a write. Like the
// system port, an open while the port is open changes nothing (it stays on its device).
class PortBank final : public vyn::SerialLink {
public:
  struct Device {
    QByteArray answer;         // sent back for "V" LF
    bool failOnWrite = false;  // a write fails with a device error
  };
  QMap<int, Device> devices;   // ports not listed are absent
  QStringList log;             // "open 3", "close 3"
  QMap<int, QByteArray> written;  // by port

  int16_t CommPort() const override { return port_; }
  void setCommPort(int16_t port) override { port_ = port; }
  bool PortOpen() const override { return open_ != 0; }
  void setPortOpen(bool open) override {
    if (open) {
      if (open_ != 0) return;
      if (!devices.contains(port_)) throw vyn::AppError(vyn::ErrorNo::InvalidPortNumber);
      open_ = port_;
      log << QStringLiteral("open %1").arg(open_);
    } else if (open_ != 0) {
      log << QStringLiteral("close %1").arg(open_);
      open_ = 0;
      in_.clear();
    }
  }
  int InBufferCount() override { return open_ != 0 ? int(in_.size()) : 0; }
  char Input() override {
    const char c = in_.at(0);
    in_.remove(0, 1);
    return c;
  }
  void DiscardInput() override { in_.clear(); }
  void Output(const QByteArray& bytes) override {
    if (open_ == 0) return;
    const Device& d = devices[open_];
    if (d.failOnWrite) throw vyn::AppError(vyn::ErrorNo::DeviceIoError);
    written[open_] += bytes;
    if (bytes == "V\n") in_ += d.answer;
  }
  bool WaitForInput(int) override { return InBufferCount() > 0; }
  std::optional<vyn::AppError> TakeFailure() override { return std::nullopt; }
  // Bytes that arrive from the open port's device.
  void feed(const QByteArray& bytes) { in_ += bytes; }

private:
  int16_t port_ = 6;
  int open_ = 0;
  QByteArray in_;
};

}  // namespace vyntest
