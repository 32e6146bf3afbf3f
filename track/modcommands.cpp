/*
 * Text is turned into bytes by toAnsi and joins the byte overload, which tests port state and demo
 * mode.
 */
#include "track/modcommands.h"

#include "common/ansi.h"
#include "model/racestate.h"
#include "platform/serial/seriallink.h"

namespace vyn::modCommands {

void SendToPort(const QByteArray& s) {
  SerialLink& port = MSComm1();
  if (port.PortOpen() && g.DemoMode != 1) port.Output(s);
}

void SendToPort(const QString& s) { SendToPort(toAnsi(s)); }

}  // namespace vyn::modCommands
