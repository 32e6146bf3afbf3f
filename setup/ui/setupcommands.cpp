#include "setup/ui/setupcommands.h"

#include "engine/ui/frmvyntimer.h"
#include "setup/ui/frmselectracers.h"
#include "setup/ui/frmvynaddracer.h"
#include "setup/ui/frmvynraceformat.h"

namespace vyn {

void AddSetupCommands(frmVynTimer* window) {
  window->SetMenuCommand(window->mnuRace, [window] {
    ShowRaceFormatDialog(window);
    window->ShowRaceScreen();
  });
  window->SetMenuCommand(window->mnuSelectRacers, [window] {
    if (frmSelectRacersWindow* selection = ShowSelectRacers(window, false)) {
      QObject::connect(selection, &QDialog::finished, window, [window] { window->ShowRaceScreen(); });
    }
  });
  window->SetMenuCommand(window->mnuAddRacer, [window] {
    frmVynAddRacerWindow roster(window);
    roster.exec();
    window->ShowRaceScreen();
  });
}

}  // namespace vyn
