#pragma once
// The track interface's line protocol.
//
// To the interface: "A" lanes, "B" n, "C" 0/1, "D" n, "I0"/"I1", "i" track number, "W" n, "V",
// "R", "E", "n" mask, "f" mask, each ended by LF; "S", "P" and "T" single bytes.
// From the interface: millisecond increments as decimal digits ended by CR, the lane letters
// "A".."H" for a crossing stamped with the clock so far, "W" for the track-call button; every
// other byte is ignored.
//
// The interface's clock cannot run ahead of real time: what has come in one read is held against
// the time that can have passed on the program's clock while the interface was timing (since "S",
// until "P"), with a margin. A read that brings an increment beyond it is noise on the line (a
// loose connector, a bad converter), and so is each read after it that brings bytes the interface
// never sends: nothing of a noisy read is used, the operator is told once per race, and each
// lane's next crossing starts its lap timing again.
#include "track/iprotocol.h"
#include "track/linereader.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace vyn {

class SerialLink;

class clsProtocol3 final : public Iprotocol {
public:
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

  // The last character read by GetData.
  char LastChar() const { return reader_.lastChar(); }
  // The digits received since the last CR, as a number (digits that arrive without their CR wait
  // across polls, but not across a close and reopen of the port).
  int64_t PendingIncrement() const { return reader_.pending(); }
  // Lane sensor states of the last sensor test: 1 good, 0 problem (lanes 1..8).
  const std::array<int16_t, 9>& SensorStatus() const { return sensorStatus_; }

  // How late a report of the interface may be read, and how much time it may hold back: an
  // increment is noise only when it is more than this beyond the time that can have passed.
  static constexpr int64_t kNoiseMarginMs = 10000;
  // The program's clock and the interface's may run apart by this much (parts per thousand).
  static constexpr int64_t kClockSpreadPerMille = 1;

private:
  // One crossing, track call or press read, handed on once the read is known to be no noise.
  struct Event {
    enum Kind { Crossing, PauseCall, Press } kind;
    int16_t lane;
    int32_t t;
  };
  // Reads what is waiting as one chunk; false when a track call pressed the start button (what
  // follows it waits for the next poll).
  bool readChunk(SerialLink& port);
  // The interface time that can have passed and not been reported yet.
  int64_t allowance() const;
  // Brings the time the interface has been timing up to now.
  void catchUp();
  // The messages of this read, each once until the next reset of the race state.
  void showNotices();

  track::LineReader reader_;
  uint64_t openCount_ = 0;  // the port's open count when the reader last read
  std::vector<Event> events_;
  bool timing_ = true;       // the interface's clock runs (unknown: as if it did)
  std::optional<int64_t> lastMs_;  // the program's clock when timing_ was last brought up to date
  int64_t timedMs_ = 0;      // how long the interface has been timing, on the program's clock
  int64_t acceptedMs_ = 0;   // the increments added to the race clock
  bool noisy_ = false;       // the last chunk read was noise
  bool overflowSeen_ = false;
  bool clockErrorReported_ = false;
  QString noiseSeen_;        // what the first noise of the race was, until it is told
  bool noiseReported_ = false;
  std::array<int16_t, 9> sensorStatus_{};
};

namespace track {

// True for the bytes the interface sends while it times: digits, CR, "A".."H" and "W".
bool IsInterfaceByte(char c);
// Lets the windows be drawn (paints, the pointer) without handling user input or timers.
void KeepWindowsDrawn();

// The interface's answer to a version request ("V" LF): the reply up to and including its LF, or
// nothing when no LF came within 3 s on the program's clock or the reply grew past kMaxReply
// characters. Waiting input is thrown away first; a closed port answers nothing at once. While it
// waits, the windows are kept drawn (KeepWindowsDrawn), so a busy pointer shows and the window
// does not look hung; no click, key or timer is handled meanwhile.
inline constexpr int kMaxReply = 80;
inline constexpr int kVersionWaitMs = 3000;
std::optional<QByteArray> RequestVersion(const QByteArray& request);

// Writes text for the interface: characters outside the printable ASCII range are left out.
QByteArray PrintableAscii(const QString& text);

// The relay command letter and whether a lane mask goes with it, for lane power on or off.
struct RelayCommand {
  bool send = false;     // false: nothing is sent
  char letter = 'E';
  bool withMask = false;
  int mask = 0;
};
RelayCommand ChooseRelayCommand(bool bOn);

// A command written in three writes: its head, its value and its end.
void SendInThreeWrites(const QByteArray& head, const QByteArray& value, const QByteArray& end);
// "1" when the sensor-type text is "Infrared Sensors", else "0".
QByteArray SensorTypeDigit();
// The configuration in its order: lanes, sensor type, debounce, relay contacts, track number,
// wireless sell time, track-call button 0.
void SendConfiguration(Iprotocol& protocol);

// Tries ports 1..16 and returns the first whose device answers the protocol's version request
// with a text holding "V", left open; otherwise shows "Quorvel Hardware Not Found" and returns 0.
int16_t SearchPorts(Iprotocol& protocol);

}  // namespace track
}  // namespace vyn
