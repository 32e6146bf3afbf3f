#include "engine/keys.h"

#include "engine/columnheaders.h"
#include "engine/finishrules.h"
#include "engine/lapcount.h"
#include "engine/raceengine.h"
#include "model/mainmenus.h"
#include "model/racescreen.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "settings/appsettings.h"
#include "setup/raceformatdialog.h"
#include "track/iprotocol.h"

namespace vyn::race {

namespace {

// A lap race with the race-format dialog's settings, as the dialog's OK makes it.
void lapRaceFromTheDialog() {
  frmVynRaceFormat::RaceFormatDialog dialog;
  dialog.Form_Load();
  // Choosing the list entry runs the list's click, as the operator's choice does.
  dialog.c.cmbRaceFormat = 2;
  dialog.cmbRaceFormat_Click();
  dialog.cmdOk_Click();
}

}  // namespace

KeyResult KeyDown(int keyCode, int shift, const KeyWindowSteps& window) {
  const auto step = [](const std::function<void()>& run) {
    if (run) run();
  };
  KeyResult result;
  const auto digitLane = [keyCode](int base) {
    return keyCode >= base + 1 && keyCode <= base + 8 ? keyCode - base : 0;
  };
  if (shift == 0) {
    if (const int lane = digitLane(kKey0)) {
      g.BestLapMsByLane[size_t(lane)] = kNoBestLapMs;
      // Practice: the lane starts again with no crossing (a race beginning with lap 1 too).
      if (g.RaceFormat.RaceType == 0) g.LapCountByLane[size_t(lane)] = g.FirstLapMinus1;
    } else if (const int pad = digitLane(kKeyNumpad0)) {
      g.BestLapMsByLane[size_t(pad)] = kNoBestLapMs;
    }
    switch (keyCode) {
      case kKeyF1 + 3:  // F4
        step(window.closeNameLists);
        lblLag_Click();
        break;
      case kKeyF1 + 4:  // F5
        step(window.closeNameLists);
        lblBestLap_Click();
        break;
      case 'O':
        if (Protocol) Protocol->SendRelayON(false);
        break;
      case 'P':
        if (Protocol) Protocol->SendRelayON(true);
        break;
      case kKeyF1 + 11:  // F12
        raceScreen.lblDemoVisible = false;
        break;
      case 'L':
        // Only while no race or event is under way (as the Race Format menu).
        if (mainMenus.mnuRaceFormat) lapRaceFromTheDialog();
        break;
      case kKeySpace:
        if (raceScreen.cmdStartEnabled) step(window.pressStart);
        // The start button with the focus must not take the same Space as a second press.
        result.swallowed = true;
        break;
      case 'S':
        step(window.pressStart);
        break;
      case kKeyF1 + 7:  // F8
        result.fontStep = -1;
        break;
      case kKeyF1 + 8:  // F9
        result.fontStep = +1;
        break;
      default:
        break;
    }
  }
  const bool yellow = flagDisplay.Picture == FlagPicture::Yellow;
  if (yellow) UpdateRaceScreen();
  if (shift == 1 || shift == 2) {
    if (keyCode > kKey0 + g.NumLanes) {
      result.swallowed = true;
      result.redraw = yellow;
      return result;
    }
    if (const int lane = digitLane(kKey0)) {
      if (shift == 1) {
        AddLap(int16_t(lane));
      } else {
        SubtractLap(int16_t(lane));
      }
    }
  } else if (shift == 4) {
    if (const int lane = digitLane(kKey0)) g.AnnounceByLane[size_t(lane)] ^= 1;
  }
  return result;
}

bool NameListsUsed() { return g.RaceFormat.HeatRace == 0; }

bool NameListAllowed(int lane) {
  if (raceScreen.cmdStartState != StartButton::Start) return false;
  if (appSettings().laneDisabled(lane)) {
    MsgBox(QStringLiteral("This lane is disabled.\r\nGo to Settings to enable it."), MsgButtons::Ok,
           MsgIcon::Exclamation, QStringLiteral("Lane Disabled"));
    return false;
  }
  return true;
}

}  // namespace vyn::race
