#pragma once
// The track interface's side of the line protocol, without any port: bytes from the program go in
// through receive(), bytes for the program come out of takeOutput().
//
// It answers "V" LF with its version text and CR LF, and "T" with its sensor-status byte in decimal
// and CR; it keeps the configuration and relay commands it receives; "S" starts and "P" pauses its
// timing. Only while started does its clock run and are crossings reported: a crossing first sends
// the time since the last report ("n" CR), then the lane letter. The track-call letter "W" is sent
// whether started or not.
#include <QByteArray>
#include <QList>
#include <cstdint>

namespace vyn::emulator {

class TrackEmulator {
public:
  explicit TrackEmulator(QByteArray version = "V3.0");

  // Bytes sent by the program.
  void receive(const QByteArray& bytes);
  // Bytes for the program, taken once.
  QByteArray takeOutput();

  // Time passes at the interface: counted only while started.
  void advance(int64_t ms);
  // Reports the time counted since the last report, when there is any.
  void reportClock();
  // A car crosses the sensor of lane 1..8. False (nothing sent) while paused.
  bool cross(int lane);
  // The track-call button.
  void trackCall();

  void setVersion(const QByteArray& version) { version_ = version; }
  void setSensorStatus(int status) { sensorStatus_ = status; }

  bool started() const { return started_; }
  // Every command received in order, with its terminator ("A4\n", "S", ...).
  const QList<QByteArray>& commands() const { return commands_; }
  // The last relay command ("R", "E", "n5", "f0"), without its LF; empty before the first.
  const QByteArray& relay() const { return relay_; }
  // Total milliseconds reported to the program.
  int64_t reportedMs() const { return reportedMs_; }

private:
  void command(const QByteArray& line);

  QByteArray version_;
  int sensorStatus_ = 255;
  QByteArray line_;
  QByteArray output_;
  QList<QByteArray> commands_;
  QByteArray relay_;
  bool started_ = false;
  int64_t pendingMs_ = 0;
  int64_t reportedMs_ = 0;
};

// Text of bytes with C escapes for CR, LF, quotes, backslashes and other controls ("A4\n").
QByteArray escaped(const QByteArray& bytes);
// The inverse of escaped().
QByteArray unescaped(const QByteArray& text);

}  // namespace vyn::emulator
