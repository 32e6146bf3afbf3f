#pragma once
// The options window's logic without the window: what its controls hold, its load, OK and the
// automation switches. OK checks before it changes anything; Cancel (closing the window) changes
// nothing, and the next load shows the saved options again.
#include "model/raceformat.h"
#include "settings/options.h"

#include <QString>
#include <array>

namespace vyn::optionswindow {

// Everything the window's controls hold (list positions and check / option values).
struct OptionsForm {
  OptionsFile file;                     // the 13 items of VynOptions.dat, as the controls show them
  int16_t TrackCallInstant = 0;         // chkTrackCallInstant
  int16_t AutoDelay = 0;                // chkAutoDelay
  int16_t AutoDisplayResults = 0;       // chkAutoDisplayResults
  int16_t AutoPrint = 0;                // chkAutoPrint
  int16_t DelayViewIndex = 0;           // cmbDelayView
  int16_t DelayRotateIndex = 0;         // cmbDelayRotate
  std::array<int16_t, 3> AutoSave{};    // chkAutoSave(0..2): xls, txt, html
  bool operator==(const OptionsForm&) const = default;
};

// Which automation boxes the chosen race format offers: the states the race-format dialog's
// format click and the stored format at start-up set (a disabled box counts as off where the
// options say so).
using AutomationEnabled = OptionBoxesEnabled;
AutomationEnabled& automationEnabled();

// The window's load: the saved options (VynOptions.dat as the settings hold it; a missing file
// was reported once, at start-up) and the race format's automation fields, every position kept
// within its list.
OptionsForm Form_Load();

// Whether the track-power options can be chosen: not with the relay type "None".
bool TrackPowerOptionsEnabled();

inline constexpr const char* kCoastText = "Coast Time NOT included can not be greater then Coast Time";

// cmdOK_Click: refuses a counted coast longer than the coast ("Coast Time NOT included can not be
// greater then Coast Time") with nothing changed; otherwise sets the shared values and the race
// format's automation fields, saves VynRaceFormatSettings.dat and VynOptions.dat and the per-user
// tips switch, and updates the captions. True when the window may close; a file that cannot be
// written is reported (its description) and keeps the window open.
bool cmdOK_Click(const OptionsForm& form);

// The per-user switch "Show Tips at Startup" (section "Options"; default 1).
int16_t ShowTipsAtStartup();
void SetShowTipsAtStartup(int16_t value);

}  // namespace vyn::optionswindow
