// The USB-serial converter information: what the window says with no converter, with one this
// user may open and with one owned by a group the user is not in; the access test.
#include "support/tempfolder.h"
#include "track/usbserial.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vyn;

TEST(UsbSerial, NoConverterAsksForTheCable) {
  // With an empty list there is no device whose group could matter, so the text must not mention
  // groups.
  const QString text = usbserial::Report({}, QStringLiteral("anna"));
  EXPECT_TRUE(text.startsWith("No USB to serial converter was found.\r\n"));
  EXPECT_FALSE(text.contains("group"));
}

TEST(UsbSerial, ConvertersThatMayNotBeOpenedNameTheirGroupsOnce) {
  const usbserial::Converter ready{"/dev/ttyUSB0", 1, "FTDI", true, 0x0403, 0x6001, true, "dialout"};
  const usbserial::Converter locked{"/dev/ttyUSB1", 2, "Prolific", true, 0x067b, 0x2303, false, "dialout"};
  // Port number 0, an empty maker and the false before the ids mark unknown values: the report
  // words the first two and leaves the ids out.
  const usbserial::Converter other{"/dev/ttyACM0", 0, "", false, 0, 0, false, "uucp"};
  EXPECT_FALSE(usbserial::Report({ready}, QStringLiteral("anna")).contains("To use a converter"));
  const QString text = usbserial::Report({ready, locked, other}, QStringLiteral("anna"));
  // Ids are printed as four lower-case hex digits with the leading zero kept, so 0x067b reads
  // 067b.
  EXPECT_TRUE(text.contains("Port 2: /dev/ttyUSB1, maker Prolific, vendor id 067b, product id 2303: this user may "
                            "not open it\r\n"));
  EXPECT_TRUE(text.contains("No port number: /dev/ttyACM0, maker unknown: this user may not open it\r\n"));
  // Two converters carry dialout, yet it is listed once, and the sample command names only the
  // first group.
  EXPECT_TRUE(text.contains("add the user anna to the group dialout, uucp (for example: usermod -a -G dialout anna)"));
  EXPECT_TRUE(text.contains("2. Log out and log in again"));
}

TEST(UsbSerial, MakersKnownByVendorAndTheAccessTest) {
  EXPECT_EQ(usbserial::KnownMaker(0x0403), "FTDI");
  EXPECT_EQ(usbserial::KnownMaker(0x1234), QString());
  QTemporaryDir dir;
  const QString device = dir.path() + "/ttyUSB9";
  // An ordinary empty file is enough here: the access test does not require a serial device.
  vyntest::writeFile(device, "");
  EXPECT_TRUE(usbserial::MayOpen(device));
  EXPECT_FALSE(usbserial::MayOpen(dir.path() + "/absent"));
  EXPECT_FALSE(usbserial::MayOpen(QString()));
}
