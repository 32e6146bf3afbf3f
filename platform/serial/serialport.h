#pragma once
// The serial port on a system device: 9600 baud, 8 data bits, no parity, 1 stop bit, no
// handshaking; the DTR and RTS lines are left as the driver sets them. Port numbers 1..16 are
// mapped to device paths by DevicePath().
//
// A device that fails while open (a USB-serial converter pulled out in the middle of a race) is
// closed on the first error, so that the error is not raised again on every poll; the failure is
// kept and handed out once by TakeFailure(). The port can be opened again afterwards; the opening
// forgets a failure that was not handed out.
#include "platform/serial/seriallink.h"

#include <QSerialPort>
#include <QTimer>

namespace vyn {

class SerialPort final : public SerialLink {
public:
  SerialPort();
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  int16_t CommPort() const override { return commPort_; }
  void setCommPort(int16_t port) override { commPort_ = port; }
  bool PortOpen() const override;
  void setPortOpen(bool open) override;
  int InBufferCount() override;
  char Input() override;
  void DiscardInput() override;
  void Output(const QByteArray& bytes) override;
  bool WaitForInput(int ms) override;
  std::optional<AppError> TakeFailure() override;

  // The device path of the open port ("" when closed).
  QString devicePath() const;

private:
  void onError(QSerialPort::SerialPortError error);
  // After a wait or write: takes note of an error the port reported and closes a broken port.
  void checkError();
  void closeIfBroken();
  // A device that went away reads as nothing rather than as an error: the hang-up is seen here.
  void checkHangup();

  QSerialPort port_;
  QTimer watch_;
  int16_t commPort_ = 6;
  bool opening_ = false;
  bool broken_ = false;
  bool quitHooked_ = false;
  std::optional<AppError> failure_;
};

}  // namespace vyn
