/*
 * Turns bytes from the track interface into laps and race clock settings, and race commands into
 * packets sent to the port. GetData feeds the waiting bytes to the assembler and passes what it
 * yields to handle, which calls sink_; scanPacket enters at the same point with a whole packet.
 * The setup, relay, version and port search methods lean on helpers in namespace track, some of
 * which call back into this object through Iprotocol.
 */
#include "track/clsprotocol10.h"

#include "common/apperror.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "platform/serial/seriallink.h"
#include "track/clsprotocol3.h"
#include "track/installationtexts.h"
#include "track/modcommands.h"

namespace vyn {
namespace {

constexpr int kOverrunWarningBytes = 990;

QByteArray number(int n) { return QByteArray::number(n); }

}  // namespace

void clsProtocol10::scanPacket(const QByteArray& packet) { handle(track::scanPacket(packet)); }

void clsProtocol10::handle(const track::Packet& p) {
  switch (p.kind) {
    case track::Packet::Kind::None:
      break;
    case track::Packet::Kind::Lap:
      // A lane outside 1 to kMaxLanes is dropped without a message, as is a lap while no sink is
      // set.
      if (p.lane >= 1 && p.lane <= kMaxLanes && sink_ != nullptr) sink_->CountLap(p.lane, p.time);
      break;
    case track::Packet::Kind::Time:
      if (sink_ != nullptr) sink_->SetRaceClock(p.time);
      break;
    case track::Packet::Kind::TimeError:
      reportTimeError();
      break;
  }
}

void clsProtocol10::reportTimeError() {
  if (timeErrorReported_) return;
  // Set before the box opens, so another bad time handled while it is up opens no second one;
  // InitSensorBits allows the next report.
  timeErrorReported_ = true;
  MsgBox(errorReport(AppError(ErrorNo::Overflow), QStringLiteral("Iprotocol_GetData"), ObjectKind::ClassModule,
                     QStringLiteral("clsProtocol10")));
}

void clsProtocol10::GetData() {
  SerialLink& port = MSComm1();
  try {
    if (auto failure = port.TakeFailure()) throw *failure;
    // A packet begun on another connection never joins the first one after a reopen.
    if (port.OpenCount() != openCount_) {
      openCount_ = port.OpenCount();
      assembler_ = track::PacketAssembler{};
    }
    if (port.InBufferCount() > kOverrunWarningBytes) Beep();
    while (port.InBufferCount() != 0) handle(assembler_.read(port.Input()));
    // A failure during the reading is shown in this same poll, after the packets that did arrive
    // were handled.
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
  // Only the final LF is cut off. An empty result makes the port search go on to the next port.
  return QString::fromLatin1(reply->left(reply->size() - 1));
}

void clsProtocol10::comOutput(const QString& s) { modCommands::SendToPort(s); }

void clsProtocol10::SendRelayON(bool bOn) {
  const track::RelayCommand cmd = track::ChooseRelayCommand(bOn);
  if (!cmd.send) return;
  QByteArray bytes = "@,";
  bytes += cmd.letter;
  bytes += ',';
  // Bit lane - 1 is set for each lane whose sell time runs: lanes 1 and 3 give 1 + 4 = 5, so
  // letter n goes out as "@,n,5," and LF.
  if (cmd.withMask) bytes += number(cmd.mask) + ",";
  modCommands::SendToPort(bytes + "\n");
}

void clsProtocol10::SensorVerification() {}

void clsProtocol10::SendSensorType() { track::SendInThreeWrites("@,C,", track::SensorTypeDigit(), ",\n"); }

// The argument is ignored; the count sent is g.NumLanes.
void clsProtocol10::SendNoOfLanes(int16_t) { track::SendInThreeWrites("@,A,", number(g.NumLanes), ",\n"); }

void clsProtocol10::SendTrackNum(const QString& s) {
  track::SendInThreeWrites("@,i,", track::PrintableAscii(s), ",\n");
}

void clsProtocol10::SendWirelessSellTime(int16_t n) { modCommands::SendToPort("@,W," + number(n) + ",\n"); }

void clsProtocol10::InitHardware() {
  SendRelayON(false);
  track::SendConfiguration(*this);
}

void clsProtocol10::Start() { modCommands::SendToPort(QByteArray("@,m,1,1,\r\n")); }

void clsProtocol10::Pause() { modCommands::SendToPort(QByteArray("@,m,0,0,\r\n")); }

void clsProtocol10::Power(int16_t) {}

// Tries ports 1 to 16 and leaves open the first whose GetVersion2 reply contains V; 0 means none
// did.
int16_t clsProtocol10::AutoDetectComPort() { return track::SearchPorts(*this); }

}  // namespace vyn
