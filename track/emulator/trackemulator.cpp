/*
 * Plays the interface as a state machine without a port: receive() splits incoming bytes into
 * commands, and replies gather in output_ until takeOutput() empties it. advance() adds to
 * pendingMs_ only while started, and reportClock() moves that time into the output and the
 * reported total. cross() reports the clock first, so the reader has the time before the lane
 * letter it belongs to.
 */
#include "track/emulator/trackemulator.h"

namespace vyn::emulator {

TrackEmulator::TrackEmulator(QByteArray version) : version_(std::move(version)) {}

void TrackEmulator::receive(const QByteArray& bytes) {
  for (const char c : bytes) {
    // These letters act at once only at the start of a line; inside one they are ordinary text
    // waiting for LF.
    if (line_.isEmpty() && (c == 'S' || c == 'P' || c == 'T')) {
      commands_.push_back(QByteArray(1, c));
      if (c == 'S') {
        started_ = true;
      } else if (c == 'P') {
        // Time counted before the pause goes out now, not with the first crossing after a restart.
        reportClock();
        started_ = false;
      } else {
        output_ += QByteArray::number(sensorStatus_) + "\r";
      }
      continue;
    }
    line_.append(c);
    if (c == '\n') {
      commands_.push_back(line_);
      command(line_.chopped(1));
      line_.clear();
    }
  }
}

void TrackEmulator::command(const QByteArray& line) {
  if (line == "V") {
    output_ += version_ + "\r\n";
  } else if (line == "R" || line == "E" || ((line.startsWith('n') || line.startsWith('f')) && line.size() > 1)) {
    relay_ = line;
  }
}

QByteArray TrackEmulator::takeOutput() {
  QByteArray out;
  out.swap(output_);
  return out;
}

void TrackEmulator::advance(int64_t ms) {
  if (started_ && ms > 0) pendingMs_ += ms;
}

void TrackEmulator::reportClock() {
  if (pendingMs_ <= 0) return;
  output_ += QByteArray::number(pendingMs_) + "\r";
  reportedMs_ += pendingMs_;
  pendingMs_ = 0;
}

bool TrackEmulator::cross(int lane) {
  if (!started_ || lane < 1 || lane > 8) return false;
  reportClock();
  // Lane 3 becomes 'A' + 2, the letter C.
  output_ += char('A' + lane - 1);
  return true;
}

void TrackEmulator::trackCall() { output_ += 'W'; }

QByteArray escaped(const QByteArray& bytes) {
  QByteArray out;
  for (const char c : bytes) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        // The cast matters where char is signed: byte 0xE9 would be negative there, but as uchar
        // it is written as \xe9.
        if (uchar(c) < 0x20 || uchar(c) >= 0x7f) {
          out += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
        } else {
          out += c;
        }
    }
  }
  return out;
}

QByteArray unescaped(const QByteArray& text) {
  QByteArray out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A lone backslash at the very end has nothing to escape and is kept as it is.
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const char e = text[++i];
    if (e == 'n') {
      out += '\n';
    } else if (e == 'r') {
      out += '\r';
    } else if (e == 'x' && i + 2 < text.size()) {
      // The index stands on the x, so the two hex digits follow it: \x1b yields byte 27.
      out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
      i += 2;
    } else {
      out += e;
    }
  }
  return out;
}

}  // namespace vyn::emulator
