#pragma once
// The protocol object: everything the program says to the track interface and reads from it.
// clsProtocol3 speaks the interface's line protocol; clsProtocol10 the comma-separated packets.
// Every command goes out through modCommands::SendToPort, so nothing is sent while the port is
// closed or in demo mode.
#include "track/tracksink.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace vyn {

class Iprotocol {
public:
  virtual ~Iprotocol() = default;

  // Reads and handles everything waiting on the port (called by the race loop on every tick).
  virtual void GetData() = 0;
  // Lane-to-bit table of the sensor-status byte: lanes 1..8 are bits 3, 2, 1, 0, 7, 6, 5, 4.
  virtual void InitSensorBits() = 0;
  virtual void SetRelayType() = 0;
  virtual void SetDebounce(int16_t n) = 0;
  virtual void SetTrackCallButton(int16_t n) = 0;
  // Asks the interface for its version; "" when it does not answer (with a message when showErr).
  virtual QString GetVersion(bool showErr) = 0;
  virtual QString GetVersion2() = 0;
  virtual void comOutput(const QString& s) = 0;
  // Lane power on (true) or off.
  virtual void SendRelayON(bool bOn) = 0;
  virtual void SensorVerification() = 0;
  virtual void SendSensorType() = 0;
  virtual void SendNoOfLanes(int16_t n) = 0;
  virtual void SendTrackNum(const QString& s) = 0;
  virtual void SendWirelessSellTime(int16_t n) = 0;
  // Sends the whole configuration.
  virtual void InitHardware() = 0;
  // Starts (or resumes) the interface's timing.
  virtual void Start() = 0;
  // Pauses the interface's timing.
  virtual void Pause() = 0;
  virtual void Power(int16_t n) = 0;
  // The first port 1..16 whose device answers the version request, left open; 0 when none.
  virtual int16_t AutoDetectComPort() = 0;

  // Where crossings, track calls and the time reported go. Without a sink they are read and
  // dropped.
  void setSink(TrackSink* sink) { sink_ = sink; }
  TrackSink* sink() const { return sink_; }

  const std::array<int16_t, 9>& SensorBit() const { return sensorBit_; }

protected:
  TrackSink* sink_ = nullptr;
  std::array<int16_t, 9> sensorBit_{};
};

// The one protocol object of the program (a clsProtocol3), created by the main window's start-up.
extern std::unique_ptr<Iprotocol> Protocol;

}  // namespace vyn
