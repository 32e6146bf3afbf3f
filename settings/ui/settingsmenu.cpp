#include "settings/ui/settingsmenu.h"

#include "common/apperror.h"
#include "engine/captions.h"
#include "engine/raceover.h"
#include "engine/ui/frmvyntimer.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "settings/installationwindow.h"
#include "settings/modfiles.h"
#include "settings/ui/formsettings.h"
#include "settings/ui/frmsound.h"
#include "settings/ui/frmvynabout.h"
#include "settings/ui/frmvyninstallation.h"
#include "settings/ui/frmvynlogin.h"
#include "settings/ui/frmvynoptions.h"
#include "track/opencomport.h"

#include <QCoreApplication>
#include <QPointer>

namespace vyn::settingsui {
namespace {

// One window of a kind at a time: a second command brings the open one forward.
template <typename Window>
void showOne(QPointer<Window>& window, QWidget* parent, bool modal) {
  if (!window) {
    window = new Window(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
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

void AttachSettingsWindows(frmVynTimer* main) {
  modFormSettings::SetFormSettingsFolder(SettingsFolder);
  try {
    modFormSettings::LoadFormSettings(main);
  } catch (const AppError&) {
    // A damaged placement file: the window keeps its design placement.
  }

  auto* installation = new frmVynInstallation(main);
  frmVynInstallation::setDefault(installation);
  // The calls hold the main window weakly: after it is gone they do nothing.
  const QPointer<frmVynTimer> window(main);
  modVynTimer::comPortCalls() = {
      [window] {
        if (!window) return;
        window->ShowRaceScreen();
        modVynTimer::UpdateCaptions();
        window->ShowTitles();
      },
      [] { return frmVynInstallation::Default() && frmVynInstallation::Default()->isVisible(); },
      [] {
        if (frmVynInstallation::Default()) frmVynInstallation::Default()->showModal();
      },
      [] {
        if (frmVynInstallation::Default()) frmVynInstallation::Default()->hide();
      },
  };
  installationwindow::programCalls() = {
      [window] {
        if (!window) return;
        window->lblDemo->setVisible(g.DemoMode != 0);
        window->ShowRaceScreen();
      },
      [window] {
        if (window && window->isMaximized()) window->showNormal();
      },
      [window] {
        if (window) {
          window->Form_Unload();
        } else {
          QCoreApplication::quit();
        }
      },
  };

  // The end of the results viewing time closes an open options window without saving it.
  race::raceOverCalls().CloseOptions = [] {
    if (optionsWindow && optionsWindow->isVisible()) optionsWindow->cmdCancel_Click();
  };

  main->SetMenuCommand(main->mnuInstallation, [main] { mnuInstallation_Click(main); });
  main->SetMenuCommand(main->mnuOptions, [main] { mnuOptions_Click(main); });
  main->SetMenuCommand(main->mnuSound, [main] { mnuSound_Click(main); });
  main->SetMenuCommand(main->mnuSystemInfo, [] { mnuSystemInfo_Click(); });
  main->SetMenuCommand(main->mnuAbout, [main] { mnuAbout_Click(main); });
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
