#pragma once
// Port numbers 1..16 and the devices behind them.
//
// By default port n is the n-th serial device the system lists, USB-serial converters first, each
// group in name order. The file "SerialPorts.txt" in the settings folder can name the device of any
// port: one line per port in the item form, the port number and the device path
// (3,"/dev/ttyUSB1" or 5,"/tmp/track-interface"). Its lines take the place of the default for
// their port numbers; the other ports keep theirs.
#include <QMap>
#include <QString>
#include <QStringList>

namespace vyn::serialports {

inline constexpr const char* kPortMapFile = "SerialPorts.txt";
inline constexpr int kFirstPort = 1;
inline constexpr int kLastPort = 16;

// The serial devices of the system in port order (paths).
QStringList SystemDevices();
// The port lines of the map file in the folder; a missing file gives none, a damaged line ends
// the reading.
QMap<int, QString> ReadPortMap(const QString& settingsFolder);
// The device path of port 1..16 ("" when the port has no device).
QString DevicePath(int port);
// The device paths of ports 1..16 in port order, from one look at the system's devices (a look
// takes several milliseconds; lists of every port use this).
QStringList DevicePaths();

}  // namespace vyn::serialports
