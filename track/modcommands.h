#pragma once
// The one write path to the track interface.
#include <QByteArray>
#include <QString>

namespace vyn::modCommands {

// Writes s unchanged (no terminator added) when the port is open and demo mode is off; otherwise
// sends nothing and reports nothing.
void SendToPort(const QString& s);
void SendToPort(const QByteArray& s);

}  // namespace vyn::modCommands
