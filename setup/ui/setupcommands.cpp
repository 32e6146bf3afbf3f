#include "setup/ui/setupcommands.h"

#include "engine/captions.h"
#include "engine/labelcommands.h"
#include "engine/racecontrol.h"
#include "engine/ui/frmvyntimer.h"
#include "platform/prompts.h"
#include "platform/ui/busypointer.h"
#include "setup/lateracer.h"
#include "setup/ui/frmabort.h"
#include "setup/ui/frmnextheat.h"
#include "setup/ui/frmselectracers.h"
#include "setup/ui/frmvynaddracer.h"
#include "setup/ui/frmvynlateracer.h"
#include "setup/ui/frmvynraceformat.h"

namespace vyn {

void AddSetupCommands(frmVynTimer* window) {
  window->SetMenuCommand(window->mnuRace, [window] {
    ShowRaceFormatDialog(window);
    window->ShowRaceScreen();
  });
  window->SetMenuCommand(window->mnuSelectRacers, [window] {
    BusyPointer busy;
    // In demo mode the race title names the heat format while racers are chosen.
    const QString demoTitle = modVynTimer::DemoRacersTitle();
    if (!demoTitle.isNull()) {
      windowTitles.lblRaceFormat = demoTitle;
      window->ShowTitles();
    }
    if (frmSelectRacersWindow* selection = ShowSelectRacers(window, false)) {
      QObject::connect(selection, &QDialog::finished, window, [window] { window->ShowRaceScreen(); });
    }
  });
  window->SetMenuCommand(window->mnuAddRacer, [window] {
    frmVynAddRacerWindow roster(window);
    roster.exec();
    window->ShowRaceScreen();
  });
  window->SetMenuCommand(window->mnuLateRacer, [window] {
    // A full event says so; otherwise only while a racer added now still gets heats and the heats
    // run so far would stay as they are.
    if (!frmVynLateRacer::CheckLateRacerFits()) return;
    if (!race::CanAddLateRacer() || !frmVynLateRacer::LateRacerKeepsHeatsRun()) {
      MsgBox(frmVynLateRacer::tooLateMessage());
      return;
    }
    auto* late = new frmVynLateRacerWindow(window);
    late->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(late, &QDialog::accepted, window, [window] {
      window->ShowRaceScreen();
      if (rotationTable()) ShowNextHeat(window);
    });
    late->show();
  });
  window->SetMenuCommand(window->mnuHeatSequence, [window] { ShowNextHeat(window); });

  // Race control's abort of a heat race asks with the abort dialog; its reset and the dialog's
  // Abort Race close the rotation table window.
  race::raceControlCalls().ShowAbortDialog = [window] { ShowAbortDialog(window); };
  race::raceControlCalls().UnloadNextHeat = [] { UnloadNextHeat(); };
  QObject::connect(window, &QObject::destroyed, [] {
    race::raceControlCalls().ShowAbortDialog = nullptr;
    race::raceControlCalls().UnloadNextHeat = nullptr;
  });
}

}  // namespace vyn
