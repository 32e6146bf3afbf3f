// VynTimer961: race timer and lap counter for slot-car tracks.
#include "app/wiring.h"
#include "common/apperror.h"
#include "engine/programstate.h"
#include "engine/singleinstance.h"
#include "engine/ui/frmvyntimer.h"
#include "engine/ui/startupsequence.h"
#include "platform/media/dx7sound.h"
#include "platform/media/speechvoice.h"
#include "platform/processend.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/ui/desktopshell.h"
#include "platform/ui/qtprinter.h"
#include "platform/ui/widgetprompts.h"
#include "results/ui/resultwindows.h"
#include "engine/enginesink.h"
#include "settings/modfiles.h"
#include "settings/ui/frmvynsplash1.h"

#include <QApplication>
#include <QTimer>

namespace {

int runProgram(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VynTimer961"));
  QApplication::setOrganizationName(QStringLiteral("Quorvel"));

  vyn::WidgetPrompts prompts;
  vyn::services().setPrompts(&prompts);
  // Printouts go to the default printer, or without one into PDF files of the data folder's
  // "Printouts" folder; a job still open at exit is sent when this goes away.
  vyn::QtPrintJob printer([] {
    return vyn::DataFolder.isEmpty() ? QString() : vyn::DataFolder + QLatin1String(vyn::kPrintoutsFolderName);
  });
  vyn::services().setPrinter(&printer);
  vyn::DesktopShell shell;
  vyn::services().setShell(&shell);

  // Another running copy: say so and end before any file is touched.
  vyn::SingleInstance instance;
  if (!instance.acquire()) {
    vyn::MsgBox(QStringLiteral("Application is already running"), vyn::MsgButtons::Ok, vyn::MsgIcon::Critical,
                QApplication::applicationName());
    return 0;
  }

  // Lap times are spoken by the flite engine; without it laps are counted in silence.
  vyn::FliteSpeechVoice voice;
  vyn::services().setSpeech(&voice);
  vyn::DX7Sound sound;
  vyn::services().setWavePlayer(&sound);

  // The core's state as at start-up; then the protocol object of the track interface, reporting
  // to the race engine.
  vyn::ResetProgramState();
  vyn::track::InstallProtocol();

  vyn::frmVynTimer window;
  // The View Data menu's result windows.
  vyn::ResultWindows resultWindows(&window);
  vyn::WireWindows(window, resultWindows);
  // Sound: the default output (none: the slots report it once), then 41 slots holding the lap
  // sound "goby1.wav".
  vyn::StartUpSequence startUp(window, [&sound] {
    try {
      sound.InitDirectSound();
    } catch (const vyn::AppError&) {
    }
    sound.InitSoundBuffers(40, vyn::LapSoundFolder + QStringLiteral("goby1.wav"));
  });
  // The splash comes first, on top for its second; the main window loads and shows behind it as
  // soon as the splash is on screen.
  vyn::frmVynSplash1 splash([&startUp] { startUp.SplashEnded(); });
  splash.show();
  QTimer::singleShot(0, &splash, [&startUp, &splash] {
    if (!startUp.LoadAndShow()) {
      QApplication::quit();
      return;
    }
    splash.raise();
    // Start-up measurement (bench/startup_bench.cpp): end once the window has been drawn.
    if (QApplication::arguments().contains(QStringLiteral("--quit-when-shown"))) {
      QApplication::processEvents();
      QApplication::exit(0);
      return;
    }
    startUp.AfterShow();
  });
  const int rc = QApplication::exec();
  vyn::services().reset();
  return rc;
}

}  // namespace

int main(int argc, char* argv[]) {
  // What the program saves is saved and its windows, players and application are gone by now; the
  // process ends without the library teardown that can crash on the way out.
  vyn::endProcess(runProgram(argc, argv));
}
