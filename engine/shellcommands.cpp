#include "engine/shellcommands.h"

#include "platform/prompts.h"
#include "platform/services.h"
#include "settings/modfiles.h"

#include <QSerialPortInfo>

namespace vyn {

void NavVyn::ShellOpen(const QString& target) { services().shell().openDocument(target); }

void modVynTimer::mnuHelpContent_Click() { NavVyn::ShellOpen(ManualsFolder + QStringLiteral("user-manual.pdf")); }

QString modVynTimer::SerialDeviceList() {
  QStringList lines;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    QString line = info.systemLocation();
    if (!info.description().isEmpty()) line += QStringLiteral("  ") + info.description();
    if (!info.manufacturer().isEmpty()) line += QStringLiteral("  (") + info.manufacturer() + QLatin1Char(')');
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
      line += QStringLiteral("  %1:%2")
                  .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                  .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    }
    lines << line;
  }
  if (lines.isEmpty()) return QStringLiteral("No serial ports found.");
  return lines.join(QStringLiteral("\r\n"));
}

void modVynTimer::deviceManager_Click() {
  MsgBox(SerialDeviceList(), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Device Manager"));
}

}  // namespace vyn
