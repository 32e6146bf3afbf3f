#pragma once
// The track interface's line protocol.
//
// To the interface: "A" lanes, "B" n, "C" 0/1, "D" n, "I0"/"I1", "i" track number, "W" n, "V",
// "R", "E", "n" mask, "f" mask, each ended by LF; "S", "P" and "T" single bytes.
// From the interface: millisecond increments as decimal digits ended by CR, the lane letters
// "A".."H" for a crossing stamped with the clock so far, "W" for the track-call button; every
// other byte is ignored.
//
// The line has no checksum, and a track puts stray bytes on it. The interface speaks 7-bit ASCII,
// so a byte of 0x80 or above, or a control byte other than CR and LF, is noise; so is an increment
// that would bring the interface's clock past the time it can have been timing. That bound rests
// only on what no delay on the way can break: the interface began timing no earlier than the
// program told it to, and a report is never read before it was sent. However late reports come, and
// however many come at once, a clean line is never taken for noise. A read (what one poll takes in)
// holding noise is not believed at all, nor is the read after one thick with noise: the printable
// bytes at the end of a burst look like the interface's own. For some seconds after the last noise
// the line stays suspect: increments are not believed (the race clock follows the program's clock),
// crossings count only when a lap is plausible and without a lap time, and track calls are not
// believed. The operator is told once per race.
//
// After the port was opened again, or after noise, the race clock is set from the program's clock
// when the next report comes (so that the last report read with it, the freshest, stands at the
// program's clock), and each lane's next crossing starts its lap timing again: no lap is timed
// across a stretch whose time the interface did not report. The program's clock is put against the
// interface's by the trusted report that came least late, so a delay on the way is not carried
// into the race.
//
// The race clock is the race's: each read starts from the sink's clock, and a read that is
// believed tells the sink where its reports brought the clock before it hands on its crossings.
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
  // The interface's time is counted from here on the program's clock.
  clsProtocol3();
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
  // across polls, but not across a close and reopen of the port or noise).
  int64_t PendingIncrement() const { return reader_.pending(); }
  // Lane sensor states of the last sensor test: 1 good, 0 problem (lanes 1..8).
  const std::array<int16_t, 9>& SensorStatus() const { return sensorStatus_; }

  // The bound on the interface's clock: the time the program's clock saw the interface timing since
  // the bound began, with the clocks' spread, and this much to spare (a pause that reaches the
  // interface late, the clock's whole milliseconds).
  static constexpr int64_t kLatencyMarginMs = 50;
  // How far the program's clock and the interface's may run apart, in millionths: a crystal's
  // tolerance, temperature and age on each side.
  static constexpr int64_t kClockSpreadPpm = 200;
  // A read holding this many noise bytes or more is thick noise: the read after it is not
  // believed either.
  static constexpr int kThickNoiseBytes = 2;
  // How long after the last read holding noise the line stays suspect.
  static constexpr int64_t kSuspectMs = 5000;
  // Rings of the beep for a nearly full receive buffer are at least this far apart.
  static constexpr int64_t kBeepGapMs = 1000;

private:
  // One crossing, track call or press read, handed on once the read is known to be no noise.
  struct Event {
    enum Kind { Crossing, DoubtfulCrossing, Restart, PauseCall, Press } kind;
    int16_t lane;
    int32_t t;
  };
  // What a read may change, as it stood before the read: noise in the read puts it back.
  struct ReadStart {
    int32_t clock;  // the race clock
    int64_t accepted;
    int64_t followed;
    int64_t bound;
    std::optional<int64_t> offset;
    bool resync;
  };
  // Reads what is waiting as one read; false when a track call pressed the start button (what
  // follows it waits for the next poll).
  bool readChunk(SerialLink& port);
  // Brings the time the interface has been timing up to the program's clock now, which it returns.
  int64_t catchUp();
  // The interface time that reports may still bring (beyond the time taken in), by the bound.
  int64_t allowance() const;
  // The bound begins again: from the time taken in and the time timed now.
  void startBound();
  // How far the interface's clock is behind the program's count of its timing now, as the trusted
  // report that came least late puts it, with the clocks' spread since (0 before any report).
  int64_t offsetNow() const;
  // While the line is suspect the race clock follows the program's clock, by offsetNow() (never
  // back), beyond the time taken in.
  void setClockFromProgram();
  // Takes an increment into the race clock; left is the allowance as it stands, kept up to date.
  enum class Take { Taken, Beyond, Overflow };
  Take takeIncrement(int64_t value, int64_t& left);
  // The report just taken in, read now, on how far the interface's clock is behind.
  void noteOffset();
  // The messages of this read, each once until the next reset of the race state.
  void showNotices();

  track::LineReader reader_;
  uint64_t openCount_ = 0;  // the port's open count when the reader last read
  // The race clock as the read under way brings it on, from the sink's at the read's start; told
  // to the sink once the read is believed.
  int32_t clock_ = 0;
  std::vector<Event> events_;
  bool timing_ = true;             // the interface's clock runs (unknown: as if it did)
  int64_t lastMs_ = 0;             // the program's clock when timedMs_ was last brought up to date
  int64_t pollMs_ = 0;             // the program's clock at the start of this poll
  int64_t timedMs_ = 0;            // how long the interface has been timing, on the program's clock
  int64_t acceptedMs_ = 0;         // the interface time taken into the race clock
  // How far the race clock has followed the program's clock beyond the time taken in, while the
  // line is not believed (set from the program's clock when it is trusted again).
  int64_t followedMs_ = 0;
  // The bound on the interface's clock, in millionths of a millisecond: the time taken in when the
  // bound began (the protocol's start, the clock last set from the program's clock) less the time
  // timed then with the clocks' spread. The time taken in may reach this plus the time timed now
  // with the spread, and the margin.
  int64_t boundBase_ = 0;
  // How far the interface's clock is behind the program's count of its timing, in millionths of a
  // millisecond, less the spread over the time timed: the smallest over the trusted reports (the
  // one that came least late). None before the first.
  std::optional<int64_t> offsetBase_;
  bool resync_ = false;            // the next report sets the race clock from the program's clock
  bool raceUnread_ = false;        // the race state was reset and nothing has been read for it since
  std::optional<int64_t> noiseMs_;  // the program's clock at the last read holding noise
  bool thickNoiseBefore_ = false;  // the read before held thick noise
  bool overflowSeen_ = false;
  bool clockErrorReported_ = false;
  bool noiseSeen_ = false;         // noise came and is not told yet
  bool noiseReported_ = false;
  std::optional<int64_t> beepMs_;  // the program's clock at the last beep
  std::array<int16_t, 9> sensorStatus_{};
};

namespace track {

// True for a byte the interface cannot send: 0x80 and above, and the control bytes (DEL among
// them) but CR and LF.
inline bool IsNoiseByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x7f || (b < 0x20 && b != '\r' && b != '\n');
}
// What the operator is told of noise on the line, once per race.
QString NoiseNotice();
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
