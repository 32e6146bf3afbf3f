/*
 * Probes ports 1 to 16 by opening each, sending the version request and judging the reply. Window
 * events keep being handled during each wait, so other code can run in the middle of a search; the
 * searching flag and the repeated PortOpen() checks exist for that. Failures raised as AppError
 * stay inside the turn in which they happen.
 */
#include "track/modautodetectcomport.h"

#include "common/apperror.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "platform/serial/seriallink.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "track/clsprotocol3.h"
#include "track/modcommands.h"

namespace vyn {

namespace track {
namespace {
// How often the wait for a reply looks at the port.
constexpr int kPollMs = 5;
}  // namespace

std::optional<QByteArray> RequestVersionProcessingEvents(int waitMs) {
  SerialLink& port = MSComm1();
  // Old input ending in LF would otherwise pass for the reply to this request.
  port.DiscardInput();
  if (!port.PortOpen()) return std::nullopt;
  modCommands::SendToPort(QByteArray("V\n"));
  Clock& clock = services().clock();
  const int64_t start = clock.monotonicMs();
  QByteArray reply;
  for (;;) {
    while (port.InBufferCount() > 0) {
      reply.append(port.Input());
      // Only an LF at the end of the gathered bytes completes the reply.
      if (reply.endsWith('\n')) return reply;
      if (reply.size() >= kMaxReply) return std::nullopt;
    }
    // The deadline is tested after the input is drained, so a reply that came in during the last
    // wait still counts. The port is tested again because an event handled in the wait may have
    // closed it.
    if (clock.monotonicMs() - start > waitMs || !port.PortOpen()) return std::nullopt;
    clock.waitProcessingEvents(kPollMs);
  }
}

void ClosePort() {
  try {
    SerialLink& port = MSComm1();
    if (port.PortOpen()) port.setPortOpen(false);
  } catch (const AppError&) {
    // Left to the next open.
  }
}

QString VersionText(const QByteArray& reply) {
  // The order matters: the CR of "V3.0\r\n" is at the end only once the LF is gone.
  QByteArray text = reply;
  if (text.endsWith('\n')) text.chop(1);
  if (text.endsWith('\r')) text.chop(1);
  return QString::fromLatin1(text);
}

}  // namespace track

namespace modAutoDetectComPort {

QString sReply;

namespace {
bool searching = false;

// Clears the flag on every way out of the search, exceptions included, so a later search is not
// refused.
struct SearchGuard {
  SearchGuard() { searching = true; }
  ~SearchGuard() { searching = false; }
  SearchGuard(const SearchGuard&) = delete;
  SearchGuard& operator=(const SearchGuard&) = delete;
};

bool looksLikeVersion(const QString& reply) { return reply.size() > 2 && reply.contains(QLatin1Char('V')); }

}  // namespace

bool Searching() { return searching; }

QString GetVersionQuick(bool showErr) {
  const std::optional<QByteArray> reply = track::RequestVersionProcessingEvents(kQuickWaitMs);
  if (!reply) {
    if (showErr && MSComm1().PortOpen()) MsgBox(QStringLiteral("Quorvel Interface Not Found"));
    return {};
  }
  return QString::fromLatin1(reply->left(reply->size() - 1));
}

int16_t AutoDetectComPort() {
  if (searching) return 0;
  const SearchGuard guard;
  sReply.clear();
  SerialLink& port = MSComm1();
  track::ClosePort();
  int16_t opened = 0;
  for (int16_t n = 1; n <= 16; ++n) {
    try {
      port.setCommPort(n);
      port.setPortOpen(true);
      // Reached only when the open did not throw, so this counts ports that opened, whether or not
      // they answer.
      ++opened;
      sReply = GetVersionQuick(false);
      if (looksLikeVersion(sReply) && port.PortOpen()) {
        // sReply has lost its LF but may still end in CR, which VersionText() removes.
        g.InterfaceVersion = track::VersionText(sReply.toLatin1());
        appSettings().SetFoundPort(n);
        return n;
      }
    } catch (const AppError&) {
      // No such port, a port in use or one this user may not open: the next port.
    }
    track::ClosePort();
  }
  if (opened == 0) {
    MsgBox(QStringLiteral("No Working Com Ports Found\r\n"
                          "Make sure interface is plugged in\r\n"
                          "See Help>Install USB driver\r\n"
                          "Check the support section on our web site for latest infomation\r\n"
                          "\r\n"
                          "After installing driver unplug USB cable and plug it back in and restart Quorvel "
                          "software "));
  }
  // Three ports opened without a version give -3; none opened gives 0, after the message.
  return int16_t(-opened);
}

}  // namespace modAutoDetectComPort
}  // namespace vyn
