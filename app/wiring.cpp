#include "app/wiring.h"

#include "engine/hooks.h"
#include "engine/labelcommands.h"
#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "engine/startsequence.h"
#include "engine/ui/frmvyntimer.h"
#include "engine/ui/startwindows.h"
#include "model/mainmenus.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "platform/racetimer.h"
#include "platform/ui/busypointer.h"
#include "results/resultgrids.h"
#include "results/ui/resultwindows.h"
#include "settings/captions.h"
#include "engine/installationwindow.h"
#include "settings/ui/frmvyninstallation.h"
#include "settings/ui/frmvynlogin.h"
#include "settings/ui/settingsmenu.h"
#include "setup/ui/frmabort.h"
#include "setup/ui/frmnextheat.h"
#include "setup/ui/frmselectracers.h"
#include "setup/ui/frmvynaddracer.h"
#include "setup/ui/frmvynlateracer.h"
#include "setup/ui/frmvynraceformat.h"
#include "track/diagnostics.h"
#include "track/opencomport.h"
#include "track/selltime.h"
#include "track/ui/frmtime.h"
#include "track/ui/frmvyndiag.h"

#include <QApplication>
#include <QPointer>
#include <optional>

namespace vyn {

namespace {

// The main window's redraw (after each tick of the race loop, a start sequence's step, the
// sell-time tick) and titles, and the windows race control opens.
void wireRace(const QPointer<frmVynTimer>& window) {
  startseq::mainWindowCalls().redraw = [window] {
    if (window) window->ShowRaceScreen();
  };
  startseq::mainWindowCalls().showTitles = [window] {
    if (window) window->ShowTitles();
  };
  race::raceControlCalls().BusyPointer = &BusyPointer::Show;
  race::raceOverCalls().ModalWindowOpen = [] { return QApplication::activeModalWidget() != nullptr; };
  race::raceControlCalls().ShowCountdown = [window] {
    if (window) window->startSequenceWindows().frmVynCountdown_.ShowModal();
  };
  race::raceControlCalls().ShowDragRacing = [window] {
    if (window) window->startSequenceWindows().frmVynDragRacing.ShowLights();
  };
  race::raceControlCalls().ShowFormula1 = [window] {
    if (window) window->startSequenceWindows().frmVynFormula1.ShowLights();
  };
  // Race control's abort of a heat race asks with the abort dialog; its reset and the dialog's
  // Abort Race close the rotation table window.
  race::raceControlCalls().ShowAbortDialog = [window] { ShowAbortDialog(window); };
  race::raceControlCalls().UnloadNextHeat = [] { UnloadNextHeat(); };
  // Continue with a race-format dialog open that has neither a time nor a lap count asks for one
  // there.
  race::raceControlCalls().ShowRaceFormat = [] { FocusRaceFormatTimeList(); };
}

// The Race Format, Racers and Rotation Sequence items; the race screen is drawn again when their
// windows close.
void wireSetup(frmVynTimer& main, const QPointer<frmVynTimer>& window) {
  main.SetMenuCommand(MainMenuItem::mnuRace, [window] {
    ShowRaceFormatDialog(window);
    if (window) window->ShowRaceScreen();
  });
  main.SetMenuCommand(MainMenuItem::mnuSelectRacers, [window] {
    BusyPointer busy;
    // In demo mode the race title names the heat format while racers are chosen; Cancel, Esc and
    // the close box put back the title it replaced (OK gives the title of the new field).
    const QString shownTitle = windowTitles.lblRaceFormat;
    const QString demoTitle = modVynTimer::DemoRacersTitle();
    if (!demoTitle.isNull()) {
      windowTitles.lblRaceFormat = demoTitle;
      if (window) window->ShowTitles();
    }
    if (frmSelectRacersWindow* selection = ShowSelectRacers(window, false)) {
      QObject::connect(selection, &QDialog::finished, window, [window, shownTitle, demoTitle](int result) {
        if (result != QDialog::Accepted && !demoTitle.isNull() && windowTitles.lblRaceFormat == demoTitle) {
          windowTitles.lblRaceFormat = shownTitle;
          window->ShowTitles();
        }
        window->ShowRaceScreen();
      });
    }
  });
  main.SetMenuCommand(MainMenuItem::mnuAddRacer, [window] {
    frmVynAddRacerWindow roster(window);
    roster.exec();
    if (window) window->ShowRaceScreen();
  });
  main.SetMenuCommand(MainMenuItem::mnuLateRacer, [window] {
    if (!race::LateRacerAllowed()) return;
    auto* late = new frmVynLateRacerWindow(window);
    late->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(late, &QDialog::accepted, window, [window] {
      window->ShowRaceScreen();
      if (rotationTable()) ShowNextHeat(window);
    });
    late->show();
  });
  main.SetMenuCommand(MainMenuItem::mnuHeatSequence, [window] { ShowNextHeat(window); });
}

// The installation, options, sound and about windows; what a failed port open and the
// installation's OK do to the main window; the options window closed at the end of the results
// viewing time.
void wireSettings(frmVynTimer& main, ResultWindows& results, const QPointer<frmVynTimer>& window) {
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
        if (window) window->ShowRaceScreen();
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
  race::raceOverCalls().CloseOptions = [] { settingsui::CloseOptionsWithoutSaving(); };

  main.SetMenuCommand(MainMenuItem::mnuInstallation, [window] { settingsui::mnuInstallation_Click(window); });
  // The results, summary and lap-times windows on screen close before the options window opens.
  main.SetMenuCommand(MainMenuItem::mnuOptions, [window, &results] {
    results.UnloadForOptions();
    settingsui::mnuOptions_Click(window);
  });
  main.SetMenuCommand(MainMenuItem::mnuSound, [window] { settingsui::mnuSound_Click(window); });
  main.SetMenuCommand(MainMenuItem::mnuSystemInfo, [] { settingsui::mnuSystemInfo_Click(); });
  main.SetMenuCommand(MainMenuItem::mnuAbout, [window] { settingsui::mnuAbout_Click(window); });
}

// The Sell Time, Test, driver and Device Manager items, the sell-time login, the race loop stopped
// by the test window's load and the sensor status window.
void wireTrack(frmVynTimer& main, const QPointer<frmVynTimer>& window) {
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
  main.SetMenuCommand(MainMenuItem::mnuSellTime, [window] { SellTimeWindowOf(window).ShowWindow(); });
  frmVynDiag::calls().StopRaceLoop = [] { race::Timer1().setEnabled(false); };
  main.SetMenuCommand(MainMenuItem::mnuDiagnostic, [window] {
    // Building the window reads the interface: busy pointer while it is built, not while it is open.
    std::optional<frmVynDiagWindow> diag;
    {
      BusyPointer busy;
      diag.emplace(window);
    }
    diag->exec();
    if (window) window->ShowRaceScreen();
  });
  // On this system the converter's driver comes with the system: both items show what is there.
  const auto converters = [window] {
    auto* info = new frmUSBdriver(window);
    info->show();
  };
  main.SetMenuCommand(MainMenuItem::mnuInstallDriver, converters);
  main.SetMenuCommand(MainMenuItem::deviceManager, converters);
  frmStatus::calls().ShowWindow = [window] {
    static QPointer<frmStatusWindow> status;
    if (status.isNull()) status = new frmStatusWindow(window);
    status->ShowModel();
  };
}

// A command of the result windows, run while they live.
template <typename... Args>
std::function<void(Args...)> whileAlive(const QPointer<ResultWindows>& results,
                                        void (ResultWindows::*command)(Args...)) {
  return [results, command](Args... args) {
    if (results) (results.data()->*command)(args...);
  };
}

// The View Data items, File > Open, the automatic prints and result windows at the end of a heat,
// the captions after a redraw tick rebuilt a table, the result windows closed at the program's
// end. The result windows go before the main window: their slots then reach nothing.
void wireResults(frmVynTimer& main, ResultWindows& results) {
  const QPointer<ResultWindows> alive(&results);
  race::RaceOverCalls& over = race::raceOverCalls();
  over.AutoPrintSummary = whileAlive(alive, &ResultWindows::AutoPrintSummary);
  over.AutoPrintResults = whileAlive(alive, &ResultWindows::AutoPrintResults);
  over.ReshowResultWindows = whileAlive(alive, &ResultWindows::ReshowResultWindows);
  over.ShowQualify = whileAlive(alive, &ResultWindows::ShowQualify);
  over.ShowRaceResults = whileAlive(alive, &ResultWindows::ShowRaceResults);
  resultWindowCalls().tablesRefreshed = whileAlive(alive, &ResultWindows::ShowCaptions);
  resultWindowCalls().UnloadResultWindows = whileAlive(alive, &ResultWindows::UnloadAll);
  main.SetMenuCommand(MainMenuItem::mnuOpen, [&results] { results.mnuOpen_Click(); });
  main.SetMenuCommand(MainMenuItem::mnuLapTimes, [&results] { results.mnuLapTimes_Click(); });
  main.SetMenuCommand(MainMenuItem::mnuSummary, [&results] { results.mnuSummary_Click(); });
  main.SetMenuCommand(MainMenuItem::mnuRaceResults, [&results] { results.mnuRaceResults_Click(); });
  main.SetMenuCommand(MainMenuItem::mnuBestLaps2, [&results] { results.mnuBestLaps2_Click(); });
  main.SetMenuCommand(MainMenuItem::mnuQualifyResults, [&results] { results.mnuQualifyResults_Click(); });
}

}  // namespace

void WireWindows(frmVynTimer& main, ResultWindows& results) {
  const QPointer<frmVynTimer> window(&main);
  wireRace(window);
  wireSetup(main, window);
  wireSettings(main, results, window);
  wireTrack(main, window);
  wireResults(main, results);
  // Notices (the printouts saved at the end of a heat) leave the lane rows in view.
  noticeCalls().KeepInView = [window] { return window ? window->laneRowsOnScreen() : QRect(); };
  // The main window gone, nothing reaches a window through a hook any more, and race control's
  // timers (the race loop, which it drew, and the count-downs between heats, which would start the
  // next heat) stop.
  QObject::connect(&main, &QObject::destroyed, [] {
    ClearHooks();
    race::StopTimers();
  });
}

}  // namespace vyn
