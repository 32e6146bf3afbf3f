/*
 * Finds the device path behind each port number by laying the lines of the map file over the
 * sorted list of the system's devices. Both sources are read afresh on each lookup, so a changed
 * file or a newly plugged converter shows at the next one.
 */
#include "platform/serial/portmap.h"

#include "common/ansi.h"
#include "common/apperror.h"
#include "common/datafolders.h"
#include "common/filenames.h"
#include "common/itemform.h"
#include "common/textfile.h"

#include <QCollator>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace vyn::serialports {

QStringList SystemDevices() {
  struct Device {
    bool usb;
    QString path;
  };
  QVector<Device> devices;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const QString name = info.portName();
    const bool usb = info.hasVendorIdentifier() || name.startsWith(QLatin1String("ttyUSB")) ||
                     name.startsWith(QLatin1String("ttyACM"));
    devices.push_back({usb, info.systemLocation()});
  }
  QCollator natural;
  natural.setNumericMode(true);
  // USB devices come first; within a group digits compare as numbers, so ttyUSB2 stands before
  // ttyUSB10.
  std::stable_sort(devices.begin(), devices.end(), [&](const Device& a, const Device& b) {
    if (a.usb != b.usb) return a.usb;
    return natural.compare(a.path, b.path) < 0;
  });
  QStringList paths;
  for (const Device& d : devices) paths << d.path;
  return paths;
}

QMap<int, QString> ReadPortMap(const QString& settingsFolder) {
  QMap<int, QString> map;
  if (settingsFolder.isEmpty()) return map;
  const QString file = resolveCase(settingsFolder + QLatin1String(kPortMapFile));
  if (!QFileInfo::exists(file)) return map;
  try {
    ItemReader items(fromAnsi(readFileBytes(file)));
    while (!items.atEnd()) {
      const int port = items.readInt16();
      const QString path = items.readString().trimmed();
      // Lines with a port out of range or a blank path are passed over, which leaves the default
      // in place. Of two lines for one port the later wins, since insert() replaces.
      if (port >= kFirstPort && port <= kLastPort && !path.isEmpty()) map.insert(port, path);
    }
  } catch (const AppError&) {
    // A damaged line ends the map; the lines before it stand.
  }
  return map;
}

QStringList DevicePaths() {
  const QMap<int, QString> map = ReadPortMap(SettingsFolder);
  const QStringList devices = SystemDevices();
  QStringList paths;
  for (int port = kFirstPort; port <= kLastPort; ++port) {
    // A mapped port does not shift the others: with devices A and B and port 1 mapped to X, port 2
    // still gets B. Past the end of the list value() gives an empty path.
    paths << (map.contains(port) ? map.value(port) : devices.value(port - 1));
  }
  return paths;
}

QString DevicePath(int port) {
  if (port < kFirstPort || port > kLastPort) return {};
  return DevicePaths().at(port - kFirstPort);
}

}  // namespace vyn::serialports
