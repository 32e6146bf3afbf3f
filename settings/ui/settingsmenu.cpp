#include "settings/ui/settingsmenu.h"

#include "common/apperror.h"
#include "engine/captions.h"
#include "engine/racescreen.h"
#include "engine/racestate.h"
#include "engine/ui/frmvyntimer.h"
#include "settings/installationwindow.h"
#include "settings/modfiles.h"
#include "settings/ui/formsettings.h"
#include "settings/ui/frmsound.h"
#include "settings/ui/frmvynabout.h"
#include "settings/ui/frmvyninstallation.h"
#include "settings/ui/frmvynlogin.h"
#include "settings/ui/frmvynoptions.h"
#include "track/opencomport.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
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

// The main window's menu item of that name; until the main window carries it, an item of a
// settings menu of its own.
QAction* menuItem(QMainWindow* main, const char* name, const QString& menu, const QString& caption) {
  if (auto* action = main->findChild<QAction*>(QLatin1String(name))) return action;
  QMenu* owner = nullptr;
  for (QAction* top : main->menuBar()->actions()) {
    if (top->menu() && top->text() == menu) owner = top->menu();
  }
  if (!owner) owner = main->menuBar()->addMenu(menu);
  QAction* action = owner->addAction(caption);
  action->setObjectName(QLatin1String(name));
  return action;
}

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
  modVynTimer::setComPortWindows({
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
  });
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

  const QString settings = QStringLiteral("&Settings");
  QObject::connect(menuItem(main, "mnuInstallation", settings, QStringLiteral("Installation Settings")),
                   &QAction::triggered, main, [main] { mnuInstallation_Click(main); });
  QObject::connect(menuItem(main, "mnuOptions", settings, QStringLiteral("Options")), &QAction::triggered, main,
                   [main] { mnuOptions_Click(main); });
  QObject::connect(menuItem(main, "mnuSound", settings, QStringLiteral("S&ound")), &QAction::triggered, main,
                   [main] { mnuSound_Click(main); });
  const QString help = QStringLiteral("&Help");
  QObject::connect(menuItem(main, "mnuSystemInfo", help, QStringLiteral("System Info")), &QAction::triggered, main,
                   [] { mnuSystemInfo_Click(); });
  QObject::connect(menuItem(main, "mnuAbout", help, QStringLiteral("About Quorvel Vyn Timer...")), &QAction::triggered,
                   main, [main] { mnuAbout_Click(main); });
  for (const char* name : {"mnuInstallation", "mnuOptions", "mnuSound", "mnuSystemInfo", "mnuAbout"}) {
    if (auto* action = main->findChild<QAction*>(QLatin1String(name))) action->setEnabled(true);
  }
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
