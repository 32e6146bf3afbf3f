#pragma once
// The settings windows in the running program: the installation window made hidden at start-up
// and kept, the options, sound, about and placement memory of the main window, each reached from
// the main window's menu items (mnuInstallation, mnuOptions, mnuSound, mnuSystemInfo, mnuAbout).
#include <QMainWindow>

namespace vyn {

class frmVynTimer;

namespace settingsui {

// At the main window's load: the placement folder and the main window's saved placement, the
// installation window (hidden), what a failed port open and the installation's OK do to the
// program, and the menu items connected to the settings windows.
void AttachSettingsWindows(frmVynTimer* main);

// At File > Exit: the main window's placement, when it is in its normal state. Errors are
// skipped.
void SaveMainWindowPlacement(QWidget* main);

// The menu commands.
// Installation Settings: through the login when the settings are password protected.
void mnuInstallation_Click(QWidget* main);
void mnuOptions_Click(QWidget* main);
void mnuSound_Click(QWidget* main);
void mnuAbout_Click(QWidget* main);
void mnuSystemInfo_Click();

}  // namespace settingsui
}  // namespace vyn
