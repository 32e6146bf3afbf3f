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
#include <limits>


namespace vyn {

std::unique_ptr<Iprotocol> Protocol;

namespace {

constexpr const char* kClass = "clsProtocol3";
constexpr int kOverrunWarningBytes = 990;
constexpr int64_t kMillion = 1000000;

// a / b rounded down (b > 0).
constexpr int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

void reportGetDataError(const AppError& e) {
  MsgBox(errorReport(e, QStringLiteral("Iprotocol_GetData"), ObjectKind::ClassModule, QString::fromLatin1(kClass)));
}

QByteArray number(int n) { return QByteArray::number(n); }

}  // namespace

namespace track {

QString NoiseNotice() {
  return QStringLiteral(
      "Interference on the line from the track interface: signals came in that the interface never "
      "sends (a loose plug, a long cable beside the track power, a motor or relay nearby).\r\n"
      "Crossings may have been missed while it lasted, and laps counted then have no lap time: "
      "please check the lap counts.\r\n"
      "To add a lap to a lane, press Shift and the lane's number; to take one off, press Ctrl and "
      "the lane's number.");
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

clsProtocol3::clsProtocol3() : lastMs_(services().clock().monotonicMs()) {}

void clsProtocol3::GetData() {
  SerialLink& port = MSComm1();
  try {
    if (auto failure = port.TakeFailure()) throw *failure;
    if (port.OpenCount() != openCount_) {
      const bool reopened = openCount_ != 0;
      openCount_ = port.OpenCount();
      // Digits of another connection never join the first increment after a reopen.
      reader_.clearPending();
      if (reopened && !raceUnread_) {
        // What the interface reported while the port was away is lost: its next report sets the
        // race clock, and no lap is timed across the gap. (A race whose state was reset and that
        // has read nothing yet has no time or lap to lose.)
        resync_ = true;
        if (sink_ != nullptr) sink_->RestartLapTiming();
      }
    }
    pollMs_ = catchUp();
    if (port.InBufferCount() > kOverrunWarningBytes && (!beepMs_ || pollMs_ - *beepMs_ >= kBeepGapMs)) {
      beepMs_ = pollMs_;
      Beep();
    }
    bool read = false;
    while (port.InBufferCount() != 0) {
      read = true;
      if (!readChunk(port)) break;
    }
    // A poll that brought nothing ends the noise before it.
    if (!read) thickNoiseBefore_ = false;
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
  // The race clock as the race holds it now (it resets and moves it itself); without a sink the
  // protocol keeps a clock of its own.
  if (sink_ != nullptr) clock_ = sink_->RaceClock();
  const ReadStart before{clock_, acceptedMs_, followedMs_, boundBase_, offsetBase_, resync_};
  // Right after thick noise nothing is believed (the read after it: the printable bytes at the
  // end of a burst look like the interface's own); for a while after noise the line is suspect.
  const bool tail = thickNoiseBefore_;
  const bool suspect = noiseMs_ && pollMs_ - *noiseMs_ < kSuspectMs;
  bool noise = false;
  int noiseBytes = 0;
  bool overflow = false;
  bool pressed = false;
  // What increments may still bring, worked out at the first one.
  std::optional<int64_t> left;
  // Where the line is trusted again in this read: the event it begins at, and the race clock and
  // the time taken in there (the race clock is set once the read is done).
  std::optional<size_t> trustedFrom;
  int64_t shownThen = 0;
  int64_t takenThen = 0;
  while (!pressed && port.InBufferCount() != 0) {
    const char c = port.Input();
    const track::LineReader::Item item = reader_.read(c);
    if (track::IsNoiseByte(c)) {
      // Digits waiting for their CR never run on across it.
      noise = true;
      ++noiseBytes;
      reader_.clearPending();
      continue;
    }
    if (noise || tail) continue;
    switch (item) {
      case track::LineReader::Item::None:
        break;
      case track::LineReader::Item::Increment: {
        if (reader_.incrementTooLong()) {
          noise = true;
          break;
        }
        const int64_t value = reader_.increment();
        // A CR without time (no digits, or none but zeros) adds nothing and is no report: a stray
        // CR of noise must not be taken for the moment of one.
        if (value == 0) break;
        if (!left) left = allowance();
        if (!resync_) {
          switch (takeIncrement(value, *left)) {
            case Take::Taken:
              // A report read after the line was trusted again in this read is placed only once
              // the read sets the clock: it tells nothing of how late reports come.
              if (!trustedFrom) noteOffset();
              break;
            case Take::Beyond: noise = true; break;
            case Take::Overflow: overflow = true; break;
          }
          break;
        }
        // Not believed: still noise when beyond the bound (the report was sent after the last one
        // taken in), else the race clock follows the program's clock.
        if (value > *left && (catchUp(), left = allowance(), value > *left)) {
          noise = true;
          break;
        }
        if (suspect) {
          setClockFromProgram();
          break;
        }
        // Trusted again from this report on, but not its time (what came before it was not all
        // reported): the reports after it add to the clock as ever, and the laps before it are not
        // timed across it.
        resync_ = false;
        trustedFrom = events.size();
        shownThen = acceptedMs_ + followedMs_;
        takenThen = acceptedMs_;
        events.push_back({Event::Restart, 0, 0});
        break;
      }
      case track::LineReader::Item::Crossing:
        if (suspect) {
          setClockFromProgram();
          events.push_back({Event::DoubtfulCrossing, reader_.lane(), clock_});
        } else {
          events.push_back({Event::Crossing, reader_.lane(), clock_});
        }
        break;
      case track::LineReader::Item::TrackCall: {
        if (suspect || sink_ == nullptr) break;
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
  thickNoiseBefore_ = noiseBytes >= kThickNoiseBytes;
  if (noise || tail) {
    // Nothing of this read is used: not its increments, crossings or track calls.
    clock_ = before.clock;
    acceptedMs_ = before.accepted;
    followedMs_ = before.followed;
    boundBase_ = before.bound;
    offsetBase_ = before.offset;
    resync_ = before.resync;
    reader_.clearPending();
    if (noise) {
      noiseMs_ = pollMs_;
      if (!noiseReported_) noiseSeen_ = true;
      if (!resync_) {
        resync_ = true;
        if (sink_ != nullptr) sink_->RestartLapTiming();
      }
    }
    return true;
  }
  if (trustedFrom) {
    // The race clock is set from the program's clock by the last report of the read, not by the
    // one that trusted the line again: that one and those after it may have waited together on the
    // way. Never back.
    const int64_t shown = shownThen + (acceptedMs_ - takenThen);
    const int64_t forward = std::max<int64_t>(timedMs_ - offsetNow() - shown, 0);
    const auto moved = [forward](int32_t t) {
      return int32_t(std::min<int64_t>(t + forward, track::LineReader::kMaxClock));
    };
    clock_ = moved(clock_);
    for (size_t i = *trustedFrom; i < events.size(); ++i) {
      if (events[i].kind == Event::Crossing) events[i].t = moved(events[i].t);
    }
    acceptedMs_ = shown + forward;
    followedMs_ = 0;
    startBound();
  }
  if (overflow) overflowSeen_ = true;
  if (!events.empty() || acceptedMs_ + followedMs_ != before.accepted + before.followed) raceUnread_ = false;
  if (sink_ == nullptr) return !pressed;
  // The race clock first: what the crossings and track calls lead to sees the time of the read.
  if (clock_ != before.clock) sink_->SetRaceClock(clock_);
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Crossing:
        sink_->CountLap(e.lane, e.t);
        break;
      case Event::DoubtfulCrossing:
        sink_->CountDoubtfulLap(e.lane, e.t);
        break;
      case Event::Restart:
        sink_->RestartLapTiming();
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

int64_t clsProtocol3::catchUp() {
  const int64_t now = services().clock().monotonicMs();
  if (timing_) timedMs_ += std::max<int64_t>(now - lastMs_, 0);
  lastMs_ = now;
  return now;
}

int64_t clsProtocol3::allowance() const {
  return floorDiv(boundBase_ + timedMs_ * (kMillion + kClockSpreadPpm), kMillion) + kLatencyMarginMs - acceptedMs_;
}

void clsProtocol3::startBound() { boundBase_ = acceptedMs_ * kMillion - timedMs_ * (kMillion + kClockSpreadPpm); }

int64_t clsProtocol3::offsetNow() const {
  return offsetBase_ ? floorDiv(*offsetBase_ + kClockSpreadPpm * timedMs_, kMillion) : 0;
}

clsProtocol3::Take clsProtocol3::takeIncrement(int64_t value, int64_t& left) {
  // The clock of this poll first; the program's clock again before anything is called noise.
  if (value > left) {
    catchUp();
    left = allowance();
    if (value > left) return Take::Beyond;
  }
  if (int64_t(clock_) + value > track::LineReader::kMaxClock) return Take::Overflow;
  clock_ = int32_t(clock_ + value);
  acceptedMs_ += value;
  left -= value;
  return Take::Taken;
}

void clsProtocol3::noteOffset() {
  const int64_t offset = (timedMs_ - acceptedMs_) * kMillion - kClockSpreadPpm * timedMs_;
  if (!offsetBase_ || offset < *offsetBase_) offsetBase_ = offset;
}

void clsProtocol3::setClockFromProgram() {
  const int64_t shown = acceptedMs_ + followedMs_;
  const int64_t target = std::max(shown, timedMs_ - offsetNow());
  clock_ = int32_t(std::min<int64_t>(clock_ + (target - shown), track::LineReader::kMaxClock));
  followedMs_ = target - acceptedMs_;
}

void clsProtocol3::showNotices() {
  // Flagged before the box: ticks of the race loop go on while it is up, and tell nothing again.
  if (overflowSeen_ && !clockErrorReported_) {
    clockErrorReported_ = true;
    reportGetDataError(AppError(ErrorNo::Overflow));
  }
  if (noiseSeen_ && !noiseReported_) {
    noiseReported_ = true;
    noiseSeen_ = false;
    MsgBox(track::NoiseNotice());
  }
}

void clsProtocol3::InitSensorBits() {
  sensorBit_ = {0, 3, 2, 1, 0, 7, 6, 5, 4};
  raceUnread_ = true;
  overflowSeen_ = false;
  clockErrorReported_ = false;
  noiseSeen_ = false;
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
  // Only a start that goes out starts the interface's clock.
  catchUp();
  if (MSComm1().PortOpen() && g.DemoMode != 1) timing_ = true;
  modCommands::SendToPort(QByteArray("S"));
}

void clsProtocol3::Pause() {
  // A pause stops the time counted for the interface even when the port is away and the command
  // cannot go out: the race is paused, and once the port is back the race clock is set from the
  // time counted.
  catchUp();
  if (g.DemoMode != 1) timing_ = false;
  modCommands::SendToPort(QByteArray("P"));
}

void clsProtocol3::Power(int16_t) {}

int16_t clsProtocol3::AutoDetectComPort() { return track::SearchPorts(*this); }

}  // namespace vyn
