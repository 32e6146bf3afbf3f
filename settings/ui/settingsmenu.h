#pragma once
// The settings windows in the running program: the installation window made hidden at start-up
// and kept, the options, sound, about and placement memory of the main window, each reached from
// the main window's menu items (mnuInstallation, mnuOptions, mnuSound, mnuSystemInfo, mnuAbout;
// the wiring gives the items these commands).
#include <QMainWindow>

namespace vyn::settingsui {

// At the main window's load: the placement folder and the main window's saved placement, and the
// installation window (hidden).
void LoadSettingsWindows(QWidget* main);

// The end of the results viewing time: an options window on screen is closed without saving.
void CloseOptionsWithoutSaving();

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

}  // namespace vyn::settingsui
