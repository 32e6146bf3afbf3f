#pragma once
// The search for the port on which the track interface answers, behind the installation window's
// "Auto Set Com Port" button: ports 1..16 in turn, each asked for its version with a short wait
// during which window events keep being handled.
//
// Every port turn ends with the port closed unless the interface answered on it, whatever went
// wrong inside the turn. A search started while one runs (a second click during a wait) does
// nothing and returns 0.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace vyn {

namespace modAutoDetectComPort {

// How long a port may take to answer the version request.
inline constexpr int kQuickWaitMs = 100;

// The reply of the last port probed (its LF removed); empty at the start of each search.
extern QString sReply;

// The port 1..16 on which the interface answered, left open; CommPort, InterfaceVersion (without
// the reply's CR) and the installation window's port text are set to it. Otherwise 0 when no
// port could be opened at all (after the "No Working Com Ports Found" message), or minus the
// number of ports that opened but gave no version. Also 0, at once, while a search runs.
int16_t AutoDetectComPort();
// True while a search runs.
bool Searching();

// The interface's reply to "V" LF without its final LF (a CR before it stays), or "" when no LF
// came within kQuickWaitMs; with showErr the time-out shows "Quorvel Interface Not Found".
QString GetVersionQuick(bool showErr);

}  // namespace modAutoDetectComPort

namespace track {

// Sends "V" LF and gathers the reply up to and including its LF while window events keep being
// handled (the program's clock waits). Waiting input is thrown away first. Nothing when the port
// is closed or closes, when no LF came within waitMs of the request, or when the reply grew past
// kMaxReply characters without one.
std::optional<QByteArray> RequestVersionProcessingEvents(int waitMs);

// Closes the program's port if open; a port that cannot even be closed is left to the next open.
void ClosePort();

// A reply without its final LF, and without a CR before that LF: the version text.
QString VersionText(const QByteArray& reply);

}  // namespace track
}  // namespace vyn
