#pragma once
// The packets of the packet protocol, assembled one byte at a time and read: "@" starts a packet
// (whatever came before it is dropped), CR or LF ends it. "@,LT,lane,time" is a crossing of a lane
// at an absolute time in milliseconds, "@,time,x,time" sets the clock; fields are compared whole,
// anything else is ignored.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace vyn::track {

struct Packet {
  enum class Kind {
    None,       // no packet, or one that means nothing
    Lap,        // a crossing of lane at time
    Time,       // the clock is time
    TimeError,  // a lap or time packet whose time is outside the 32-bit clock
  };
  Kind kind = Kind::None;
  int16_t lane = 0;  // Lap: the whole number of field 2 (any value; the lap counter checks it)
  int32_t time = 0;
};

// Reads one packet text (its terminator may still be on its end).
Packet scanPacket(QByteArrayView packet);

class PacketAssembler {
public:
  // Longest packet kept; a longer one is dropped up to the next "@".
  static constexpr int kMaxPacket = 256;

  // Reads one byte; at a packet's end returns what it means.
  Packet read(char c);
  const QByteArray& buffer() const { return buffer_; }

private:
  QByteArray buffer_;
  bool overlong_ = false;
};

}  // namespace vyn::track
