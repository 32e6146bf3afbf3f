#pragma once
// A protocol object that records what the program says to the track interface.
#include "track/iprotocol.h"

#include <QStringList>

namespace vyntest {

class RecordingProtocol final : public vyn::Iprotocol {
public:
  // "relay on", "relay off", "start", "pause", "init", "version" in the order they were asked for.
  QStringList calls;

  void GetData() override {}
  void InitSensorBits() override {}
  void SetRelayType() override {}
  void SetDebounce(int16_t) override {}
  void SetTrackCallButton(int16_t) override {}
  QString GetVersion(bool) override {
    calls << QStringLiteral("version");
    return QStringLiteral("3.0");
  }
  QString GetVersion2() override { return {}; }
  void comOutput(const QString&) override {}
  void SendRelayON(bool bOn) override { calls << (bOn ? QStringLiteral("relay on") : QStringLiteral("relay off")); }
  void SensorVerification() override {}
  void SendSensorType() override {}
  void SendNoOfLanes(int16_t) override {}
  void SendTrackNum(const QString&) override {}
  void SendWirelessSellTime(int16_t) override {}
  void InitHardware() override { calls << QStringLiteral("init"); }
  void Start() override { calls << QStringLiteral("start"); }
  void Pause() override { calls << QStringLiteral("pause"); }
  void Power(int16_t) override {}
  int16_t AutoDetectComPort() override { return 0; }
};

}  // namespace vyntest
