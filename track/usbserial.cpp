/*
 * Finds the USB serial converters of a Linux system and writes a report for the user about them.
 * FindConverters gathers each converter's port number, ids, maker and access rights, and Report
 * turns such a list into text without asking the system anything, so it can be given any list.
 */
#include "track/usbserial.h"

#include "platform/serial/portmap.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <unistd.h>

namespace vyn::usbserial {

// Stands in when the system reports no maker's name; an id that is not listed gives an empty
// string, which Report prints as "unknown".
QString KnownMaker(uint16_t vendorId) {
  switch (vendorId) {
    case 0x0403: return QStringLiteral("FTDI");
    case 0x067B: return QStringLiteral("Prolific");
    case 0x10C4: return QStringLiteral("Silicon Labs");
    case 0x1A86: return QStringLiteral("WCH");
    default: return {};
  }
}

// access asks about the rights without opening the device. Both reading and writing must be
// allowed, and an empty path gives false.
bool MayOpen(const QString& device) {
  const QByteArray path = QFile::encodeName(device);
  return !path.isEmpty() && ::access(path.constData(), R_OK | W_OK) == 0;
}

QVector<Converter> FindConverters() {
  QVector<Converter> found;
  const QStringList ports = serialports::DevicePaths();
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const QString name = info.portName();
    // The name is tested too, so that a converter whose ids cannot be read is still listed.
    const bool usb = info.hasVendorIdentifier() || name.startsWith(QLatin1String("ttyUSB")) ||
                     name.startsWith(QLatin1String("ttyACM"));
    if (!usb) continue;
    Converter c;
    c.device = info.systemLocation();
    const qsizetype index = ports.indexOf(c.device);
    // The port number is the device's place in DevicePaths counted from 1: index 2 is port 3. A
    // device not in that list gives -1 and so port 0, meaning no number.
    c.port = int16_t(index >= 0 ? index + 1 : 0);
    c.hasIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
    c.vendorId = info.vendorIdentifier();
    c.productId = info.productIdentifier();
    c.maker = info.manufacturer().trimmed();
    if (c.maker.isEmpty() && info.hasVendorIdentifier()) c.maker = KnownMaker(c.vendorId);
    c.mayOpen = MayOpen(c.device);
    c.group = QFileInfo(c.device).group();
    found.push_back(c);
  }
  // Port 0 sorts as 99, so ports 0, 3, 1 come out as 1, 3, 0. The stable sort keeps converters
  // without a number in the order they were found.
  std::stable_sort(found.begin(), found.end(), [](const Converter& a, const Converter& b) {
    const int pa = a.port == 0 ? 99 : a.port;
    const int pb = b.port == 0 ? 99 : b.port;
    return pa < pb;
  });
  return found;
}

// Empty when neither variable is set; Report then writes "your user" instead of a name.
QString UserName() {
  const QString user = qEnvironmentVariable("USER");
  return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

QString Report(const QVector<Converter>& converters, const QString& userName) {
  const QString hex = QStringLiteral("%1");
  QString text;
  if (converters.isEmpty()) {
    text += QStringLiteral("No USB to serial converter was found.\r\n"
                           "Plug the track interface's USB cable in, then open this window again.\r\n");
  } else {
    text += QStringLiteral("USB to serial converters found:\r\n");
    for (const Converter& c : converters) {
      QString line = c.port > 0 ? QStringLiteral("Port %1: ").arg(c.port) : QStringLiteral("No port number: ");
      line += c.device;
      line += QStringLiteral(", maker ") + (c.maker.isEmpty() ? QStringLiteral("unknown") : c.maker);
      if (c.hasIds) {
        // Ids are padded to four hex digits, so 0x0403 is printed as 0403.
        line += QStringLiteral(", vendor id %1, product id %2")
                    .arg(hex.arg(c.vendorId, 4, 16, QLatin1Char('0')), hex.arg(c.productId, 4, 16, QLatin1Char('0')));
      }
      line += c.mayOpen ? QStringLiteral(": ready to use") : QStringLiteral(": this user may not open it");
      text += line + QStringLiteral("\r\n");
    }
  }
  QStringList groups;
  for (const Converter& c : converters) {
    // Only devices that may not be opened add their group, so an empty list leaves the
    // instructions out. When the group's name cannot be found, dialout is assumed, the usual group
    // for serial ports on many Linux systems.
    if (!c.mayOpen) groups << (c.group.isEmpty() ? QStringLiteral("dialout") : c.group);
  }
  groups.removeDuplicates();
  text += QStringLiteral("\r\nNo driver needs to be installed: the system's own drivers handle these converters.\r\n");
  if (!groups.isEmpty()) {
    const QString who = userName.isEmpty() ? QStringLiteral("your user") : QStringLiteral("the user ") + userName;
    // All four values go into one arg call, which fills them in a single pass, so a percent sign
    // in a name is not taken for a placeholder. The sentence names each group, the example command
    // only the first.
    text += QStringLiteral("\r\nTo use a converter that may not be opened:\r\n"
                           "1. Ask the administrator of this computer to add %1 to the group %2 "
                           "(for example: usermod -a -G %3 %4).\r\n"
                           "2. Log out and log in again, so that the new group takes effect.\r\n"
                           "3. Unplug the USB cable, plug it back in and open this window again.\r\n")
                .arg(who, groups.join(QStringLiteral(", ")), groups.first(),
                     userName.isEmpty() ? QStringLiteral("USER") : userName);
  }
  return text;
}

}  // namespace vyn::usbserial
