#pragma once
// The small commands handed to the desktop: the user manual, a document opened by its kind, and
// the list of serial devices that the Help menu shows in place of a system device manager.
#include <QString>

namespace vyn {

namespace NavVyn {
// Opens target (a file) with the desktop's program for its kind; reports nothing.
void ShellOpen(const QString& target);
}  // namespace NavVyn

namespace modVynTimer {
// Help > User Manual: the manual "user-manual.pdf" of the manuals folder in the desktop's viewer.
void mnuHelpContent_Click();
// The serial devices of this computer, one per line: device name, description, maker and USB ids.
QString SerialDeviceList();
// Help > Device Manager: the serial devices in a message box.
void deviceManager_Click();
}  // namespace modVynTimer

}  // namespace vyn
