#include "engine/startup.h"

#include "common/apperror.h"
#include "common/textfile.h"
#include "engine/racecontrol.h"
#include "engine/raceengine.h"
#include "model/racers.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/racetimer.h"
#include "results/heatfiles.h"
#include "settings/appsettings.h"
#include "settings/captions.h"
#include "settings/defaults.h"
#include "settings/modfiles.h"
#include "settings/raceformatfile.h"
#include "settings/racescreen.h"
#include "setup/pointsystem.h"
#include "setup/raceformatdialog.h"
#include "track/iprotocol.h"
#include "track/opencomport.h"

namespace vyn {

namespace {
// A file the start-up reads without a message of its own: a missing one leaves the values as they
// were, in silence; one that is there but cannot be read is named in the message of the procedure
// that reads it, once.
void tellUnreadable(const AppError& e, const QString& procedure, ObjectKind kind, const QString& object) {
  if (e.file().isEmpty() || isMissingFile(e)) return;
  if (readFailureToTell(e)) MsgBox(errorReport(e, procedure, kind, object));
}

void tellUnreadableAtLoad(const AppError& e) {
  tellUnreadable(e, QStringLiteral("Form_Load"), ObjectKind::Form, QStringLiteral("frmVynTimer"));
}
}  // namespace

void LoadSettingsAtStartUp() {
  AppSettings& s = appSettings();
  s.LoadInstallation();

  // The race-format record: its defaults are written when the file is missing or empty. The
  // stored format stands: its practice and heat flags and its lane sequence.
  try {
    frmVynRaceFormat::LoadRaceFormatFile(QString::fromLatin1(kRaceFormatFileName), g.RaceFormat);
  } catch (const AppError& e) {
    clampRaceFormat(g.RaceFormat);
    reportSettingsLoadError(e, QStringLiteral("LoadRaceFormatFile"), QStringLiteral("frmVynRaceFormat"),
                            kRaceFormatFileName);
  }
  s.ApplyFormatFlags(g.RaceFormat.RaceType);
  frmVynRaceFormat::Sequence();

  // The options (the first lap among them); the port came with the installation.
  s.LoadOptions();

  // The race screen's files: its height and its column choices, and the speed multipliers. A file
  // that is missing or damaged leaves what its reader says; one that cannot be read is named.
  const ReadErrorSink unreadable = tellUnreadableAtLoad;
  modVynTimer::LoadFormHeight(unreadable);
  modVynTimer::LoadColumnChoices(unreadable);
  s.LoadSpeedMultipliers(unreadable);
  // The point system: the shipped points when the file is missing, damaged or cannot be read.
  try {
    modVynTimer::LoadPointSystem();
  } catch (const AppError& e) {
    tellUnreadable(e, QStringLiteral("LoadPointSystem"), ObjectKind::Module, QStringLiteral("modVynTimer"));
  }

  s.LoadSounds();

  modRotation::NumRacers = g.NumLanes;
  modRotation::CurHeat = 1;
}

void RunStartUp(StartUpWindow& window) {
  modFiles::FileMkDir();
  // Temporary files of saves that a crash or a kill cut off are cleared away.
  modFiles::RemoveLeftoverSaves();
  // No rescaling while start-up loads the settings, the height and the placement.
  g.ResizeEnabled = 0;
  // A heat block that a kill or a crash cut short is taken out of the running result files, then
  // the running race file is put aside when it has grown large; a step that fails is skipped.
  modSaveData::TakeOutCutBlocks();
  try {
    modSaveData::CheckDefaultRaceFile();
  } catch (const AppError&) {
  }
  LoadSettingsAtStartUp();
  window.LayOutLanes(g.NumLanes, g.FormHeight + 120);
  window.LoadPlacementWindows();
  race::Timer1().setEnabled(false);
  modVynTimer::LoadNamesIntoComboBoxes();
  race::Reset();
  frmVynRaceFormat::ApplyStoredFormat();
  raceScreen.lblDemoVisible = g.DemoMode != 0;
  if (g.DemoMode == 0) modVynTimer::OpenComPort(g.CommPort);
  window.ShowRaceScreen();
}

void FlashLanePower() {
  if (!Protocol) return;
  for (bool on : {true, false, true, false}) {
    Protocol->SendRelayON(on);
    Delay(200);
  }
  Protocol->Pause();
}

void EndStartUp() {
  FlashLanePower();
  g.InstallationReady = -1;
  g.ResizeEnabled = -1;
}

void ShowDemoNotice() {
  if (g.DemoMode != 1) return;
  MsgBox(QStringLiteral("To remove Demo mode go to Settings>Installation Settings>Hardware\r\n"), MsgButtons::Ok,
         MsgIcon::Exclamation, QStringLiteral("DEMO"));
}

void DemoNoticeTiming::FlashDone() {
  flashDone_ = true;
  noticeWhenReady();
}

void DemoNoticeTiming::SplashEnded() {
  splashEnded_ = true;
  noticeWhenReady();
}

void DemoNoticeTiming::noticeWhenReady() {
  if (!flashDone_ || !splashEnded_ || noticeGiven_) return;
  noticeGiven_ = true;
  ShowDemoNotice();
}

}  // namespace vyn
