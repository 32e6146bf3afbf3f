#pragma once
// Opening the serial port on the configured port number, with the dialog that lets the operator
// pick another port when the open fails.
#include "common/hookslots.h"

#include <cstdint>
#include <functional>

namespace vyn::modVynTimer {

// What the dialog of a failed open does to the windows. The wiring sets these; unset ones do nothing.
#define VYN_COM_PORT_SLOTS(SLOT)                                               \
  SLOT(void(), refreshMainWindow)     /* repaint, then UpdateCaptions */       \
  SLOT(bool(), installationVisible)   /* frmVynInstallation on screen */       \
  SLOT(void(), showInstallationModal) /* let the operator pick another port */ \
  SLOT(void(), unloadInstallation)
struct ComPortCalls {
  VYN_HOOK_SLOTS(VYN_COM_PORT_SLOTS)
};
ComPortCalls& comPortCalls();

// Opens the port (1..16), closing it first when open. True when it is open on that port.
// A port outside 1..16 shows "Invalid Com port selected in Installation settings" and touches
// nothing; a failed open shows the "Com Port" dialog (Yes: pick another port; No: go on without).
bool OpenComPort(int16_t port);

}  // namespace vyn::modVynTimer
