#include "track/packetscanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vyn::track {
namespace {

// The number at the start of a field as a person reads it: blanks, a sign, digits, a decimal
// point and an exponent; 0 when the field does not start with a number.
double leadingNumber(QByteArrayView field) {
  const char* p = field.data();
  const char* end = p + field.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  const char* start = p;
  if (p < end && (*p == '+' || *p == '-')) ++p;
  const char* digits = p;
  while (p < end && *p >= '0' && *p <= '9') ++p;
  if (p < end && *p == '.') {
    ++p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
  }
  if (p == digits || (p == digits + 1 && *digits == '.')) return 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e < end && (*e == '+' || *e == '-')) ++e;
    const char* expDigits = e;
    while (e < end && *e >= '0' && *e <= '9') ++e;
    if (e > expDigits) p = e;
  }
  // Plain whole numbers, the usual case, without a conversion through text.
  if (p - start <= 15 && std::all_of(start, p, [](char c) { return c >= '0' && c <= '9'; })) {
    double value = 0;
    for (const char* d = start; d < p; ++d) value = value * 10 + (*d - '0');
    return value;
  }
  bool ok = false;
  const double value = QByteArrayView(start, p - start).toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0;
}

// Halves to the even neighbour, as the conversion to a whole number always did.
double roundEven(double v) { return v - std::floor(v) == 0.5 ? 2.0 * std::round(v / 2.0) : std::round(v); }

bool fitsLong(double v) {
  return v >= double(std::numeric_limits<int32_t>::min()) && v <= double(std::numeric_limits<int32_t>::max());
}

}  // namespace

Packet scanPacket(QByteArrayView packet) {
  // The first four fields; the rest is not used.
  std::array<QByteArrayView, 4> fields;
  qsizetype from = 0;
  for (QByteArrayView& field : fields) {
    if (from > packet.size()) return {};
    qsizetype comma = packet.indexOf(',', from);
    if (comma < 0) comma = packet.size();
    field = packet.sliced(from, comma - from);
    from = comma + 1;
  }
  if (fields[0] != "@") return {};
  const bool lap = fields[1] == "LT";
  if (!lap && fields[1] != "time") return {};
  const double time = roundEven(leadingNumber(fields[3]));
  if (!fitsLong(time)) return {Packet::Kind::TimeError, 0, 0};
  Packet p;
  p.time = int32_t(time);
  if (!lap) {
    p.kind = Packet::Kind::Time;
    return p;
  }
  const double lane = std::trunc(leadingNumber(fields[2]));
  p.kind = Packet::Kind::Lap;
  p.lane = int16_t(std::clamp(lane, -1.0, 99.0));
  return p;
}

Packet PacketAssembler::read(char c) {
  if (c == '@') {
    buffer_ = "@";
    overlong_ = false;
    return {};
  }
  if (!overlong_) buffer_.append(c);
  if (c == '\r' || c == '\n') {
    Packet p = overlong_ ? Packet{} : scanPacket(buffer_);
    buffer_.clear();
    overlong_ = false;
    return p;
  }
  if (buffer_.size() > kMaxPacket) {
    buffer_.clear();
    overlong_ = true;
  }
  return {};
}

}  // namespace vyn::track
