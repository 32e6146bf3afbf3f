#include "track/clsprotocol10.h"

#include "common/apperror.h"
#include "common/textformat.h"
#include "engine/racestate.h"
#include "platform/prompts.h"
#include "platform/serial/seriallink.h"
#include "track/clsprotocol3.h"
#include "track/installationtexts.h"
#include "track/modcommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vyn {
namespace {

constexpr int kOverrunWarningBytes = 990;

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

// The nearest 32-bit whole number, halves to even; nothing when out of range.
std::optional<int32_t> toLong(double value) {
  const double r = roundHalfEven(value);
  if (!(r >= double(std::numeric_limits<int32_t>::min()) && r <= double(std::numeric_limits<int32_t>::max()))) {
    return std::nullopt;
  }
  return int32_t(r);
}

QByteArray number(int n) { return QByteArray::number(n); }

}  // namespace

void clsProtocol10::scanPacket(const QByteArray& packet) {
  // The first four fields; the rest is not used.
  std::array<QByteArrayView, 4> fields;
  qsizetype from = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (from > packet.size()) return;
    qsizetype comma = packet.indexOf(',', from);
    if (comma < 0) comma = packet.size();
    fields[i] = QByteArrayView(packet).sliced(from, comma - from);
    from = comma + 1;
  }
  if (fields[0] != "@") return;
  const bool lap = fields[1] == "LT";
  if (!lap && fields[1] != "time") return;
  const std::optional<int32_t> time = toLong(leadingNumber(fields[3]));
  if (!time) {
    reportTimeError();
    return;
  }
  if (lap) {
    const double lane = std::trunc(leadingNumber(fields[2]));
    if (lane >= 1 && lane <= kMaxLanes && sink_ != nullptr) sink_->CountLap(int16_t(lane), *time);
  } else {
    g.HwTimeMs = *time;
  }
}

void clsProtocol10::reportTimeError() {
  if (timeErrorReported_) return;
  timeErrorReported_ = true;
  MsgBox(errorReport(AppError(ErrorNo::Overflow), QStringLiteral("Iprotocol_GetData"), ObjectKind::ClassModule,
                     QStringLiteral("clsProtocol10")));
}

void clsProtocol10::GetData() {
  SerialLink& port = MSComm1();
  try {
    if (auto failure = port.TakeFailure()) throw *failure;
    if (port.InBufferCount() > kOverrunWarningBytes) Beep();
    while (port.InBufferCount() != 0) {
      const char c = port.Input();
      if (c == '@') {
        packetBuffer_ = "@";
        overlong_ = false;
        continue;
      }
      if (!overlong_) packetBuffer_.append(c);
      if (c == '\r' || c == '\n') {
        if (!overlong_) scanPacket(packetBuffer_);
        packetBuffer_.clear();
        overlong_ = false;
      } else if (packetBuffer_.size() > kMaxPacket) {
        packetBuffer_.clear();
        overlong_ = true;
      }
    }
    if (auto failure = port.TakeFailure()) throw *failure;
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("Iprotocol_GetData"), ObjectKind::ClassModule, QStringLiteral("clsProtocol10")));
  }
}

void clsProtocol10::InitSensorBits() {
  sensorBit_ = {0, 3, 2, 1, 0, 7, 6, 5, 4};
  timeErrorReported_ = false;
}

void clsProtocol10::SetRelayType() {
  modCommands::SendToPort(installationtexts::RelayText() == installationtexts::kRelayNormallyClosed
                              ? QByteArray("@,I,0,\n")
                              : QByteArray("@,I,1,\n"));
}

void clsProtocol10::SetDebounce(int16_t n) {
  if (n == 0) n = 1;
  modCommands::SendToPort("@,D," + number(n) + ",\n");
}

void clsProtocol10::SetTrackCallButton(int16_t n) { modCommands::SendToPort("@,B," + number(n) + ",\n"); }

QString clsProtocol10::GetVersion(bool) { return QStringLiteral("10.0"); }

QString clsProtocol10::GetVersion2() {
  const std::optional<QByteArray> reply = track::RequestVersion("@,V,\n");
  if (!reply) return {};
  return QString::fromLatin1(reply->left(reply->size() - 1));
}

void clsProtocol10::comOutput(const QString& s) { modCommands::SendToPort(s); }

void clsProtocol10::SendRelayON(bool bOn) {
  const track::RelayCommand cmd = track::ChooseRelayCommand(bOn);
  if (!cmd.send) return;
  QByteArray bytes = "@,";
  bytes += cmd.letter;
  bytes += ',';
  if (cmd.withMask) bytes += number(cmd.mask) + ",";
  modCommands::SendToPort(bytes + "\n");
}

void clsProtocol10::SensorVerification() {}

void clsProtocol10::SendSensorType() {
  modCommands::SendToPort(QByteArray("@,C,"));
  modCommands::SendToPort(installationtexts::SensorTypeText() == installationtexts::kSensorInfrared ? QByteArray("1")
                                                                                                    : QByteArray("0"));
  modCommands::SendToPort(QByteArray(",\n"));
}

void clsProtocol10::SendNoOfLanes(int16_t) {
  modCommands::SendToPort(QByteArray("@,A,"));
  modCommands::SendToPort(number(g.NumLanes));
  modCommands::SendToPort(QByteArray(",\n"));
}

void clsProtocol10::SendTrackNum(const QString& s) {
  modCommands::SendToPort(QByteArray("@,i,"));
  modCommands::SendToPort(track::PrintableAscii(s));
  modCommands::SendToPort(QByteArray(",\n"));
}

void clsProtocol10::SendWirelessSellTime(int16_t n) { modCommands::SendToPort("@,W," + number(n) + ",\n"); }

void clsProtocol10::InitHardware() {
  SendRelayON(false);
  SendNoOfLanes(g.NumLanes);
  SendSensorType();
  SetDebounce(g.Debounce);
  SetRelayType();
  SendTrackNum(g.TrackNumber);
  SendWirelessSellTime(g.WirelessSellTime);
  SetTrackCallButton(0);
}

void clsProtocol10::Start() { modCommands::SendToPort(QByteArray("@,m,1,1,\r\n")); }

void clsProtocol10::Pause() { modCommands::SendToPort(QByteArray("@,m,0,0,\r\n")); }

void clsProtocol10::Power(int16_t) {}

int16_t clsProtocol10::AutoDetectComPort() { return track::SearchPorts(*this); }

}  // namespace vyn
