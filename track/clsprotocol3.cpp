#include "track/clsprotocol3.h"

#include "common/apperror.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/modsound.h"
#include "track/diagnostics.h"
#include "track/installationtexts.h"
#include "track/modcommands.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <algorithm>


namespace vyn {

std::unique_ptr<Iprotocol> Protocol;

namespace {

constexpr const char* kClass = "clsProtocol3";
constexpr int kOverrunWarningBytes = 990;

void reportGetDataError(const AppError& e) {
  MsgBox(errorReport(e, QStringLiteral("Iprotocol_GetData"), ObjectKind::ClassModule, QString::fromLatin1(kClass)));
}

QByteArray number(int n) { return QByteArray::number(n); }

}  // namespace

namespace track {

bool IsInterfaceByte(char c) {
  return (c >= '0' && c <= '9') || c == '\r' || (c >= 'A' && c <= 'H') || c == 'W';
}

void KeepWindowsDrawn() {
  if (QCoreApplication::instance() == nullptr) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
}

std::optional<QByteArray> RequestVersion(const QByteArray& request) {
  SerialLink& port = MSComm1();
  port.DiscardInput();
  if (!port.PortOpen()) return std::nullopt;
  modCommands::SendToPort(request);
  Clock& clock = services().clock();
  const int64_t start = clock.monotonicMs();
  QByteArray reply;
  for (;;) {
    if (port.InBufferCount() > 0) {
      reply.append(port.Input());
      if (reply.endsWith('\n')) return reply;
      if (reply.size() >= kMaxReply) return std::nullopt;
      continue;
    }
    const int64_t waited = clock.monotonicMs() - start;
    if (waited > kVersionWaitMs || !port.PortOpen()) return std::nullopt;
    KeepWindowsDrawn();
    port.WaitForInput(int(std::min<int64_t>(kVersionWaitMs + 1 - waited, 50)));
  }
}

QByteArray PrintableAscii(const QString& text) {
  QByteArray out;
  for (const QChar c : text) {
    if (c.unicode() >= 0x20 && c.unicode() <= 0x7e) out.append(char(c.unicode()));
  }
  return out;
}

RelayCommand ChooseRelayCommand(bool bOn) {
  RelayCommand cmd;
  const QString relay = installationtexts::RelayText();
  if (g.DemoMode == 1 || !MSComm1().PortOpen() || relay == installationtexts::kRelayNone) return cmd;
  cmd.send = true;
  const bool energise = (relay == installationtexts::kRelayNormallyClosed && !bOn) ||
                        (relay == installationtexts::kRelayNormallyOpen && bOn);
  if (appSettings().installation.SellTimeEnabled != 0 && appSettings().installation.SellTimeHardware != 0 && bOn) {
    cmd.letter = energise ? 'n' : 'f';
    cmd.withMask = true;
    for (int lane = 1; lane <= kMaxLanes; ++lane) {
      if (g.SellRunningByLane[size_t(lane)] != 0) cmd.mask += 1 << (lane - 1);
    }
  } else {
    cmd.letter = energise ? 'R' : 'E';
  }
  return cmd;
}

void SendInThreeWrites(const QByteArray& head, const QByteArray& value, const QByteArray& end) {
  modCommands::SendToPort(head);
  modCommands::SendToPort(value);
  modCommands::SendToPort(end);
}

QByteArray SensorTypeDigit() {
  return installationtexts::SensorTypeText() == installationtexts::kSensorInfrared ? QByteArray("1") : QByteArray("0");
}

void SendConfiguration(Iprotocol& protocol) {
  protocol.SendNoOfLanes(g.NumLanes);
  protocol.SendSensorType();
  protocol.SetDebounce(appSettings().debounceShown());
  protocol.SetRelayType();
  protocol.SendTrackNum(appSettings().installation.TrackNumber);
  protocol.SendWirelessSellTime(appSettings().installation.WirelessSellTime);
  protocol.SetTrackCallButton(0);
}

int16_t SearchPorts(Iprotocol& protocol) {
  SerialLink& port = MSComm1();
  if (port.PortOpen()) port.setPortOpen(false);
  for (int16_t n = 1; n <= 16; ++n) {
    try {
      port.setCommPort(n);
      port.setPortOpen(true);
    } catch (const AppError&) {
      continue;
    }
    if (protocol.GetVersion2().contains(QLatin1Char('V'))) return n;
    port.setPortOpen(false);
  }
  MsgBox(QStringLiteral("Quorvel Hardware Not Found"));
  return 0;
}

}  // namespace track

void clsProtocol3::GetData() {
  SerialLink& port = MSComm1();
  try {
    if (auto failure = port.TakeFailure()) throw *failure;
    if (port.OpenCount() != openCount_) {
      const bool reopened = openCount_ != 0;
      openCount_ = port.OpenCount();
      // Digits of another connection never join the first increment after a reopen, and no lap
      // is timed across the time the line was away.
      reader_.clearPending();
      noisy_ = false;
      if (reopened && sink_ != nullptr) sink_->RestartLapTiming();
    }
    if (port.InBufferCount() > kOverrunWarningBytes) Beep();
    catchUp();
    while (port.InBufferCount() != 0) {
      if (!readChunk(port)) break;
    }
    if (auto failure = port.TakeFailure()) throw *failure;
  } catch (const AppError& e) {
    reportGetDataError(e);
  }
  showNotices();
}

bool clsProtocol3::readChunk(SerialLink& port) {
  // The list of this chunk is its own: a window opened while it is handed on (a message, the
  // start button's windows) lets the race loop read the next chunks meanwhile.
  std::vector<Event> events;
  events.swap(events_);
  events.clear();
  const auto keepList = qScopeGuard([&] {
    events.clear();
    if (events.capacity() > events_.capacity()) events.swap(events_);
  });
  const int32_t clockBefore = g.HwTimeMs;
  const int64_t allowed = allowance();
  int64_t left = allowed;
  bool noise = false;
  bool foreign = false;
  bool overflow = false;
  bool pressed = false;
  while (!pressed && port.InBufferCount() != 0) {
    const char c = port.Input();
    if (noisy_ && !foreign && !track::IsInterfaceByte(c)) foreign = true;
    switch (reader_.read(c, g.HwTimeMs, &left)) {
      case track::LineReader::Item::None:
        break;
      case track::LineReader::Item::Crossing:
        events.push_back({Event::Crossing, reader_.lane(), g.HwTimeMs});
        break;
      case track::LineReader::Item::ClockError:
        overflow = true;
        break;
      case track::LineReader::Item::Noise:
        if (!noise && noiseSeen_.isEmpty() && !noiseReported_) {
          const QString seen = reader_.incrementTooLong()
                                   ? QStringLiteral("%1 digits").arg(reader_.incrementDigits())
                                   : QStringLiteral("%1 ms").arg(reader_.increment());
          noiseSeen_ = QStringLiteral(
                           "Noise on the line from the track interface: a clock increment of %1 came when no "
                           "more than %2 ms can have passed. What came with it is left out, and each lane's "
                           "next crossing starts its lap timing afresh.")
                           .arg(seen)
                           .arg(std::max<int64_t>(left, 0));
        }
        noise = true;
        break;
      case track::LineReader::Item::TrackCall: {
        if (sink_ == nullptr) break;
        const StartButton state = sink_->StartState();
        if (state == StartButton::Continue) {
          // The rest waits in the port for the next poll.
          events.push_back({Event::Press, 0, 0});
          pressed = true;
        } else if (state == StartButton::Pause) {
          events.push_back({Event::PauseCall, 0, 0});
        }
        break;
      }
    }
  }
  // Noise goes on while the chunks after it bring bytes the interface never sends.
  noise = noise || (noisy_ && foreign);
  noisy_ = noise;
  if (noise) {
    // Nothing of a noisy chunk is used: not its increments, crossings or track calls.
    g.HwTimeMs = clockBefore;
    reader_.clearPending();
    if (sink_ != nullptr) sink_->RestartLapTiming();
    return true;
  }
  acceptedMs_ += allowed - left;
  if (overflow) overflowSeen_ = true;
  if (sink_ == nullptr) return !pressed;
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Crossing:
        sink_->CountLap(e.lane, e.t);
        break;
      case Event::PauseCall:
        if (g.PenaltyDelaySec > 1.0f) ModSound::PlayRaceWav(QStringLiteral("TrackCallButton.wav"));
        sink_->PauseButton(g.PenaltyDelaySec);
        break;
      case Event::Press:
        sink_->cmdStart_Click();
        return false;
    }
  }
  return true;
}

int64_t clsProtocol3::allowance() const {
  return kNoiseMarginMs + timedMs_ + timedMs_ * kClockSpreadPerMille / 1000 - acceptedMs_;
}

void clsProtocol3::catchUp() {
  const int64_t now = services().clock().monotonicMs();
  if (lastMs_ && timing_) timedMs_ += std::max<int64_t>(now - *lastMs_, 0);
  lastMs_ = now;
}

void clsProtocol3::showNotices() {
  // Flagged before the box: ticks of the race loop go on while it is up, and tell nothing again.
  if (overflowSeen_ && !clockErrorReported_) {
    clockErrorReported_ = true;
    reportGetDataError(AppError(ErrorNo::Overflow));
  }
  if (!noiseSeen_.isEmpty() && !noiseReported_) {
    noiseReported_ = true;
    const QString text = noiseSeen_;
    noiseSeen_.clear();
    MsgBox(text);
  }
}

void clsProtocol3::InitSensorBits() {
  sensorBit_ = {0, 3, 2, 1, 0, 7, 6, 5, 4};
  overflowSeen_ = false;
  clockErrorReported_ = false;
  noiseSeen_.clear();
  noiseReported_ = false;
}

void clsProtocol3::SetRelayType() {
  modCommands::SendToPort(installationtexts::RelayText() == installationtexts::kRelayNormallyClosed
                              ? QByteArray("I0\n")
                              : QByteArray("I1\n"));
}

void clsProtocol3::SetDebounce(int16_t n) { modCommands::SendToPort("D" + number(n) + "\n"); }

void clsProtocol3::SetTrackCallButton(int16_t n) { modCommands::SendToPort("B" + number(n) + "\n"); }

QString clsProtocol3::GetVersion(bool showErr) {
  SerialLink& port = MSComm1();
  port.DiscardInput();
  if (!port.PortOpen()) return {};
  const std::optional<QByteArray> reply = track::RequestVersion("V\n");
  if (!reply) {
    if (showErr) MsgBox(QStringLiteral("Quorvel Interface Not Found"));
    return {};
  }
  g.InterfaceVersion = reply->size() >= 2 ? QString::fromLatin1(reply->left(reply->size() - 2)) : QString();
  return g.InterfaceVersion;
}

QString clsProtocol3::GetVersion2() {
  const std::optional<QByteArray> reply = track::RequestVersion("V\n");
  if (!reply) return {};
  return QString::fromLatin1(reply->left(reply->size() - 1));
}

void clsProtocol3::comOutput(const QString& s) { modCommands::SendToPort(s); }

void clsProtocol3::SendRelayON(bool bOn) {
  const track::RelayCommand cmd = track::ChooseRelayCommand(bOn);
  if (!cmd.send) return;
  QByteArray bytes(1, cmd.letter);
  if (cmd.withMask) bytes += number(cmd.mask);
  modCommands::SendToPort(bytes + "\n");
}

void clsProtocol3::SensorVerification() {
  // The interface answers "T" with the status byte in decimal, ended by CR.
  if (g.DemoMode != 1) modCommands::SendToPort(QByteArray("T"));
  SerialLink& port = MSComm1();
  Clock& clock = services().clock();
  const int64_t start = clock.monotonicMs();
  int64_t status = 0;
  bool complete = false;
  while (!complete && port.PortOpen() && clock.monotonicMs() - start <= track::kVersionWaitMs) {
    if (port.InBufferCount() == 0) {
      clock.waitProcessingEvents(10);
      continue;
    }
    const char c = port.Input();
    if (c >= '0' && c <= '9') {
      status = std::min<int64_t>(status * 10 + (c - '0'), 255);
    } else if (c == '\r') {
      complete = true;
    }
  }
  if (!complete) return;
  if (appSettings().sensorType() == 1) status ^= 255;
  bool failed = false;
  for (int lane = 1; lane <= std::min<int>(g.NumLanes, kMaxLanes); ++lane) {
    sensorStatus_[size_t(lane)] = (status >> sensorBit_[size_t(lane)]) & 1;
    if (sensorStatus_[size_t(lane)] == 0) failed = true;
  }
  if (failed) frmStatus::DisplaySensorStatus(sensorStatus_);
}

void clsProtocol3::SendSensorType() { track::SendInThreeWrites("C", track::SensorTypeDigit(), "\n"); }

void clsProtocol3::SendNoOfLanes(int16_t) { track::SendInThreeWrites("A", number(g.NumLanes), "\n"); }

void clsProtocol3::SendTrackNum(const QString& s) {
  track::SendInThreeWrites("i", track::PrintableAscii(s), "\n");
}

void clsProtocol3::SendWirelessSellTime(int16_t n) { modCommands::SendToPort("W" + number(n) + "\n"); }

void clsProtocol3::InitHardware() { track::SendConfiguration(*this); }

void clsProtocol3::Start() {
  // Only a command that goes out starts or stops the interface's clock.
  catchUp();
  if (MSComm1().PortOpen() && g.DemoMode != 1) timing_ = true;
  modCommands::SendToPort(QByteArray("S"));
}

void clsProtocol3::Pause() {
  catchUp();
  if (MSComm1().PortOpen() && g.DemoMode != 1) timing_ = false;
  modCommands::SendToPort(QByteArray("P"));
}

void clsProtocol3::Power(int16_t) {}

int16_t clsProtocol3::AutoDetectComPort() { return track::SearchPorts(*this); }

}  // namespace vyn
