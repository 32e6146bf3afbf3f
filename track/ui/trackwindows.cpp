#include "track/ui/trackwindows.h"

#include "engine/ui/frmvyntimer.h"
#include "platform/ui/busypointer.h"
#include "settings/ui/frmvynlogin.h"
#include "track/diagnostics.h"
#include "track/selltime.h"
#include "track/ui/frmtime.h"
#include "track/ui/frmvyndiag.h"

#include <QAction>
#include <QPointer>
#include <optional>

namespace vyn {

void ConnectTrackWindows(frmVynTimer& main) {
  frmVynTimer* window = &main;
  const auto help = [window] {
    if (window->mnuHelpContent != nullptr && window->mnuHelpContent->isEnabled()) window->mnuHelpContent->trigger();
  };
  frmTime::calls().ShowHelp = help;
  frmVynDiag::calls().ShowHelp = help;

  // With the settings protected, the selling controls open after a right password.
  frmTime::calls().ShowLogin = [window] {
    frmTimeWindow* sell = &SellTimeWindowOf(window);
    RunProtected(
        [sell] {
          frmTime::OpenSellingControls();
          sell->ShowModel();
        },
        sell);
  };
  main.SetMenuCommand(main.mnuSellTime, [window] {
    frmTimeWindow& sell = SellTimeWindowOf(window);
    sell.RaceScreenChanged = [window] { window->ShowRaceScreen(); };
    sell.ShowWindow();
  });
  main.SetMenuCommand(main.mnuDiagnostic, [window] {
    // Building the window reads the interface: busy pointer while it is built, not while it is open.
    std::optional<frmVynDiagWindow> diag;
    {
      BusyPointer busy;
      diag.emplace(window);
    }
    diag->exec();
    window->ShowRaceScreen();
  });
  // On this system the converter's driver comes with the system: both items show what is there.
  const auto converters = [window] {
    auto* info = new frmUSBdriver(window);
    info->show();
  };
  main.SetMenuCommand(main.mnuInstallDriver, converters);
  main.SetMenuCommand(main.deviceManager, converters);

  static QPointer<frmStatusWindow> status;
  frmStatus::calls().ShowWindow = [window] {
    if (status.isNull()) status = new frmStatusWindow(window);
    status->ShowModel();
  };
}

}  // namespace vyn
