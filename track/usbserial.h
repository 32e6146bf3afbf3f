#pragma once
// The USB-serial converters of this computer, as the information window about the converter's
// driver shows them. On this system the kernel's own drivers handle the converters: nothing is
// installed and no administrator rights are asked for. What can stand in the way is access: the
// device belongs to a group (usually "dialout") that the user must be in.
#include <QString>
#include <QVector>
#include <cstdint>

namespace vyn::usbserial {

struct Converter {
  QString device;         // "/dev/ttyUSB0"
  int16_t port = 0;       // the program's port number 1..16 of the device, 0 when none
  QString maker;          // the maker's name, from the device or known from its vendor id
  bool hasIds = false;
  uint16_t vendorId = 0;
  uint16_t productId = 0;
  bool mayOpen = false;   // this user may read and write it
  QString group;          // the group owning the device
};

// The maker known for a USB vendor id of a common converter ("" when not known).
QString KnownMaker(uint16_t vendorId);
// True when this user may read and write the device.
bool MayOpen(const QString& device);
// The converters found now (devices with a USB vendor id, ttyUSB or ttyACM), in port order.
QVector<Converter> FindConverters();

// The window's text for the converters found, for the user of that name.
QString Report(const QVector<Converter>& converters, const QString& userName);
// The name of the user running the program.
QString UserName();

}  // namespace vyn::usbserial
