/*
 * Makes the settings windows and carries out the menu commands that open them. The installation
 * window is made once at load and registered as the default. The options, sound and about windows
 * are made by showOne when first asked for, and their pointers are shared by the commands below.
 */
#include "settings/ui/settingsmenu.h"

#include "common/apperror.h"
#include "settings/modfiles.h"
#include "settings/ui/formsettings.h"
#include "settings/ui/frmsound.h"
#include "settings/ui/frmvynabout.h"
#include "settings/ui/frmvyninstallation.h"
#include "settings/ui/frmvynlogin.h"
#include "settings/ui/frmvynoptions.h"

#include <QPointer>

namespace vyn::settingsui {
namespace {

// One window of a kind at a time: a second command brings the open one forward.
template <typename Window>
void showOne(QPointer<Window>& window, QWidget* parent, bool modal) {
  // Null before the first use and again after a close: WA_DeleteOnClose deletes the window and the
  // QPointer then clears itself, so the next command makes a new one.
  if (!window) {
    window = new Window(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Set before show(), since Qt doesn't apply a change of modality to a window already on
    // screen.
    if (modal) window->setWindowModality(Qt::ApplicationModal);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

QPointer<frmVynOptions> optionsWindow;
QPointer<frmSound> soundWindow;
QPointer<frmVynAbout> aboutWindow;

}  // namespace

void LoadSettingsWindows(QWidget* main) {
  modFormSettings::SetFormSettingsFolder(SettingsFolder);
  try {
    modFormSettings::LoadFormSettings(main);
  } catch (const AppError&) {
    // A damaged placement file: the window keeps its design placement.
  }
  frmVynInstallation::setDefault(new frmVynInstallation(main));
}

void CloseOptionsWithoutSaving() {
  // The pointer is tested first because the window may never have been opened or may be deleted
  // already.
  if (optionsWindow && optionsWindow->isVisible()) optionsWindow->cmdCancel_Click();
}

void SaveMainWindowPlacement(QWidget* main) {
  try {
    modFormSettings::SaveFormSettingsIf(main, modFormSettings::SaveWhen::NormalState);
  } catch (const AppError&) {
  }
}

void mnuInstallation_Click(QWidget* main) {
  RunProtected(
      [] {
        if (frmVynInstallation::Default()) frmVynInstallation::Default()->showModal();
      },
      main);
}

void mnuOptions_Click(QWidget* main) { showOne(optionsWindow, main, false); }
void mnuSound_Click(QWidget* main) { showOne(soundWindow, main, false); }
void mnuAbout_Click(QWidget* main) { showOne(aboutWindow, main, true); }
void mnuSystemInfo_Click() { frmVynAbout::StartSysInfo(); }

}  // namespace vyn::settingsui
