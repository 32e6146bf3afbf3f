#pragma once
// The small commands handed to the desktop: the user manual.
// (Help > Device Manager shows the track tools' USB-serial information window.)
#include <QString>

namespace vyn {

namespace modVynTimer {
// Help > User Manual (F1): the user manual of the manuals folder in the desktop's program for it,
// or a message naming the file when it is missing or nothing can open it.
void mnuHelpContent_Click();
}  // namespace modVynTimer

}  // namespace vyn
