#pragma once
// Opening the serial port on the configured port number, with the dialog that lets the operator
// pick another port when the open fails.
#include <cstdint>
#include <functional>

namespace vyn::modVynTimer {

// What the dialog of a failed open does to the windows. The wiring sets these; unset ones do nothing.
struct ComPortCalls {
  std::function<void()> refreshMainWindow;        // repaint, then UpdateCaptions
  std::function<bool()> installationVisible;      // frmVynInstallation on screen
  std::function<void()> showInstallationModal;    // let the operator pick another port
  std::function<void()> unloadInstallation;
  // Every slot by name, for the wiring and its test.
  template <typename Visit>
  void forEachSlot(Visit&& visit) {
    visit("refreshMainWindow", refreshMainWindow);
    visit("installationVisible", installationVisible);
    visit("showInstallationModal", showInstallationModal);
    visit("unloadInstallation", unloadInstallation);
  }
};
static_assert(sizeof(ComPortCalls) == 4 * sizeof(std::function<void()>), "list a new slot in forEachSlot");
ComPortCalls& comPortCalls();

// Opens the port (1..16), closing it first when open. True when it is open on that port.
// A port outside 1..16 shows "Invalid Com port selected in Installation settings" and touches
// nothing; a failed open shows the "Com Port" dialog (Yes: pick another port; No: go on without).
bool OpenComPort(int16_t port);

}  // namespace vyn::modVynTimer
