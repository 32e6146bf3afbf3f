/*
 * Moves the race options between the window's form and the program's shared state. Form_Load makes
 * a normalised copy for display; cmdOK_Click checks a form, puts it into the application settings
 * and the current race format, and saves both. Edits stay in the form until OK, so a form that is
 * dropped changes nothing. The tips switch is also written to the per-user store, where
 * ShowTipsAtStartup reads it.
 */
#include "settings/optionswindow.h"

#include "common/apperror.h"
#include "settings/captions.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "settings/appsettings.h"
#include "settings/raceformatfile.h"

#include <QSettings>

namespace vyn::optionswindow {
namespace {

// A position outside the list becomes 0, the same item that the text functions of OptionsFile fall
// back to.
int16_t inList(int index, const QStringList& list) { return int16_t(index >= 0 && index < list.size() ? index : 0); }
// Option buttons use -1 for set and check boxes, through bit below, use 1; both helpers take any
// nonzero value as set.
int16_t truth(int16_t v) { return v != 0 ? int16_t(-1) : int16_t(0); }
int16_t bit(int16_t v) { return v != 0 ? int16_t(1) : int16_t(0); }

const QString kTipsKey = QStringLiteral("Options/Show Tips at Startup");

// The per-user settings store of the program.
const QString kOrganization = QStringLiteral("Quorvel");
const QString kApplication = QStringLiteral("VynTimer961");

}  // namespace

AutomationEnabled& automationEnabled() { return optionBoxesEnabled; }

OptionsForm Form_Load() {
  const AppSettings& s = appSettings();
  OptionsForm f;
  OptionsFile& o = f.file;
  // o refers to the form's own copy, so the corrections below do not reach the application
  // settings.
  o = s.options;
  o.StartDelayIndex = inList(o.StartDelayIndex, startDelayList());
  o.FirstLapIndex = inList(o.FirstLapIndex, firstLapList());
  o.MinLapTimeIndex = inList(o.MinLapTimeIndex, minLapTimeList());
  o.CoastTimeIndex = inList(o.CoastTimeIndex, coastTimeList());
  o.CoastIncludeIndex = inList(o.CoastIncludeIndex, coastTimeList());
  o.PenaltyDelayIndex = inList(o.PenaltyDelayIndex, penaltyDelayList());
  // The start-method options form one group: of several set, the one set last stands.
  const int16_t method = o.startMethod();
  // At most one option is left set; with no method chosen, None (-1) matches no index and all
  // three are cleared.
  for (int i = 0; i < 3; ++i) o.StartMethodOption[size_t(i)] = truth(method == i);
  const bool before = o.BeforeGreen != 0;
  o.BeforeGreen = truth(before);
  // BeforeGreen wins when both are stored as set: -1 and -1 load as BeforeGreen -1 and WithGreen
  // 0.
  o.WithGreen = truth(!before && o.WithGreen != 0);
  o.ShowTips = bit(o.ShowTips);
  o.MinLapBreakOut = bit(o.MinLapBreakOut);

  const RaceFormatRecord& rf = g.RaceFormat;
  f.TrackCallInstant = bit(rf.TrackCallInstant);
  f.AutoDelay = bit(rf.AutoDelay);
  f.AutoDisplayResults = bit(rf.AutoDisplayResults);
  f.AutoPrint = bit(rf.AutoPrint);
  f.DelayViewIndex = inList(rf.DelayViewIndex, delayMinSecList());
  f.DelayRotateIndex = inList(rf.DelayRotateIndex, delayMinSecList());
  f.AutoSave = {bit(rf.AutoSaveXls), bit(rf.AutoSaveTxt), bit(rf.AutoSaveHtml)};
  return f;
}

bool TrackPowerOptionsEnabled() { return appSettings().trackPowerOptionsEnabled(); }

bool cmdOK_Click(const OptionsForm& form) {
  const OptionsFile& o = form.file;
  // The check first, by value: a refused OK changes nothing.
  const QString coast = o.coastTimeText();
  const QString included = o.coastIncludeText();
  // Equal times pass: with a coast time of "0.50", an included time of "0.50" is accepted and
  // "0.75" is refused.
  if (listNumber(included) > listNumber(coast)) {
    MsgBox(QString::fromLatin1(kCoastText), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
  }

  AppSettings& s = appSettings();
  s.options = o;

  RaceFormatRecord& rf = g.RaceFormat;
  const AutomationEnabled& enabled = automationEnabled();
  rf.TrackCallInstant = bit(form.TrackCallInstant);
  // A tick left in a disabled print box is stored as 0.
  rf.AutoPrint = enabled.AutoPrint ? bit(form.AutoPrint) : int16_t(0);
  rf.AutoDelay = bit(form.AutoDelay);
  rf.AutoDisplayResults = bit(form.AutoDisplayResults);
  // The two delay positions are taken over unchecked, so the form must hold positions inside the
  // delay list, as Form_Load provides.
  rf.DelayViewIndex = form.DelayViewIndex;
  rf.DelayRotateIndex = form.DelayRotateIndex;
  rf.AutoSaveXls = bit(form.AutoSave[0]);
  rf.AutoSaveTxt = bit(form.AutoSave[1]);
  rf.AutoSaveHtml = bit(form.AutoSave[2]);
  // The coast, minimum lap time, first lap, start delay, penalty delay, break-out switch and the
  // delays' seconds (at the positions just chosen) follow the options.
  s.ApplyOptions();

  try {
    modVynTimer::SaveRaceFormatFile(QString::fromLatin1(kRaceFormatFileName), rf);
    s.SaveOptions();
  } catch (const AppError& e) {
    MsgBox(e.description());
    return false;
  }
  // Reached only when both files were saved; a failed save returns before the tips switch and the
  // captions are updated.
  SetShowTipsAtStartup(o.ShowTips);
  modVynTimer::UpdateCaptions();
  return true;
}

int16_t ShowTipsAtStartup() {
  const QSettings store(kOrganization, kApplication);
  // A missing entry reads as "1", so tips are shown until "0" has been stored.
  return store.value(kTipsKey, QStringLiteral("1")).toString() == QLatin1String("0") ? 0 : 1;
}

void SetShowTipsAtStartup(int16_t value) {
  QSettings store(kOrganization, kApplication);
  // bit keeps the stored text to "0" or "1", the form that ShowTipsAtStartup compares with.
  store.setValue(kTipsKey, QString::number(bit(value)));
}

}  // namespace vyn::optionswindow
