// The packet assembler and scanner on any byte stream: packets never grow past their limit, every
// time handed on fits the 32-bit clock, and a lap or time packet written from the input's own
// numbers reads back exactly.
#include "track/packetscanner.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using vyn::track::Packet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vyn::track::PacketAssembler assembler;
  for (size_t i = 0; i < size; ++i) {
    const Packet p = assembler.read(char(data[i]));
    if (assembler.buffer().size() > vyn::track::PacketAssembler::kMaxPacket + 1) std::abort();
    if (p.kind == Packet::Kind::Lap && (p.lane < -1 || p.lane > 99)) std::abort();
  }
  // The whole input as one packet.
  (void)vyn::track::scanPacket(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

  // Round trip of a packet built from the first bytes.
  if (size >= 5) {
    const int32_t time = int32_t(uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3]);
    const int lane = data[4] % 8 + 1;
    const bool lap = (data[4] & 0x80) != 0;
    const QByteArray text = lap ? "@,LT," + QByteArray::number(lane) + "," + QByteArray::number(time) + "\r"
                                : "@,time,0," + QByteArray::number(time) + "\n";
    vyn::track::PacketAssembler again;
    Packet last;
    for (const char c : text) last = again.read(c);
    if (last.kind != (lap ? Packet::Kind::Lap : Packet::Kind::Time) || last.time != time) std::abort();
    if (lap && last.lane != lane) std::abort();
  }
  return 0;
}
