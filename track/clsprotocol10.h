#pragma once
// The packet protocol: comma-separated packets that begin with "@".
//
// To the interface: "@,A,4," LF and the like (start "@,m,1,1," and pause "@,m,0,0," end with
// CR LF). From the interface, ended by CR or LF: "@,LT,lane,time" for a crossing at an absolute
// time in milliseconds, and "@,time,x,time" that sets the race clock. Other packets are ignored.
#include "track/iprotocol.h"
#include "track/packetscanner.h"

#include <QByteArray>

namespace vyn {

class clsProtocol10 final : public Iprotocol {
public:
  // Handles one packet (its terminator may still be on its end).
  void scanPacket(const QByteArray& packet);

  void GetData() override;
  void InitSensorBits() override;
  void SetRelayType() override;
  void SetDebounce(int16_t n) override;
  void SetTrackCallButton(int16_t n) override;
  QString GetVersion(bool showErr) override;
  QString GetVersion2() override;
  void comOutput(const QString& s) override;
  void SendRelayON(bool bOn) override;
  void SensorVerification() override;
  void SendSensorType() override;
  void SendNoOfLanes(int16_t n) override;
  void SendTrackNum(const QString& s) override;
  void SendWirelessSellTime(int16_t n) override;
  void InitHardware() override;
  void Start() override;
  void Pause() override;
  void Power(int16_t n) override;
  int16_t AutoDetectComPort() override;

  // The packet assembled since the last "@".
  const QByteArray& PacketBuffer() const { return assembler_.buffer(); }

private:
  void handle(const track::Packet& packet);
  void reportTimeError();

  track::PacketAssembler assembler_;
  uint64_t openCount_ = 0;  // the port's open count when the assembler last read
  bool timeErrorReported_ = false;
};

}  // namespace vyn
