/*
 * Sells track time by the lane: the selling controls change the minutes held for each lane,
 * cmdOK_Click() starts the lanes that have minutes but are not yet running, and
 * tmrSellTime_Timer() works out what is left. Lane state lives in the shared g arrays and is
 * mirrored in the window's captions, so both must change together. A lane counts down only while
 * its running flag is set and its minutes are above zero; fResetRelay() clears both.
 */
#include "track/selltime.h"

#include "common/apperror.h"
#include "common/textformat.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "settings/appsettings.h"
#include "settings/appshell.h"
#include "settings/raceformatfile.h"
#include "track/iprotocol.h"

#include <algorithm>

namespace vyn {
namespace frmTime {
namespace {

SellTimeWindow& w() { return sellTimeWindow; }

// The clamp keeps lane loops within the per-lane tables whatever NumLanes holds.
int lanesInUse() { return std::clamp<int>(g.NumLanes, 0, kMaxLanes); }

int32_t baseHeightTwips() { return int32_t(g.NumLanes) * kRowTwips + 1795; }

// Minutes plus a step, kept within what the seconds can count.
int32_t addMinutes(int32_t minutes, int32_t step) {
  // The sum is made in 64 bits, so it cannot overflow before it is clamped.
  return int32_t(std::clamp<int64_t>(int64_t(minutes) + step, INT32_MIN, kMaxSellMinutes));
}

void addStep(int lane) {
  const size_t l = size_t(lane);
  g.SellMinutesByLane[l] = addMinutes(g.SellMinutesByLane[l], fIncrementValue());
  // Minutes go through the seconds formatter, so 90 minutes gets the caption of 90 seconds.
  w().lblTimeSold[l].Caption = SecondsToMinSec(g.SellMinutesByLane[l]);
}

}  // namespace

const QStringList& TimeIncrements() {
  static const QStringList steps{QStringLiteral("1 minute"),   QStringLiteral("5 minutes"),
                                 QStringLiteral("10 minutes"), QStringLiteral("15 minutes"),
                                 QStringLiteral("30 minutes"), QStringLiteral("60 minutes")};
  return steps;
}

Calls& calls() {
  static Calls c;
  return c;
}

void ColorLaneLabels(int lanes) {
  for (int lane = 1; lane <= std::min(lanes, kMaxLanes); ++lane) {
    w().lblTimeSold[size_t(lane)].BackColor = appSettings().laneColor(lane);
    w().lblTimeRemaining[size_t(lane)].BackColor = appSettings().laneColor(lane);
  }
}

void Form_Load() {
  // With selling switched off the window is left untouched and not marked as loaded.
  if (appSettings().installation.SellTimeEnabled == 0) return;
  w().Loaded = true;
  ColorLaneLabels(lanesInUse());
  for (int lane = 1; lane <= kMaxLanes; ++lane) w().RowVisible[size_t(lane)] = lane <= g.NumLanes;
  w().HeightTwips = baseHeightTwips();
  cmbTimeIncrement_Click(g.RaceFormat.SellIncrementIndex);
}

void HideSell() {
  for (int lane = 1; lane <= lanesInUse(); ++lane) {
    w().chkSelect[size_t(lane)] = false;
    w().chkSelectEnabled[size_t(lane)] = false;
  }
  // The chosen step is kept in g while the ticks are dropped, so the next sale starts with no lane
  // selected.
  g.TimeIncrementIndex = w().cmbTimeIncrement;
  w().SellingFramesVisible = false;
  w().cmdSellTimeVisible = true;
  w().HeightTwips = baseHeightTwips();
}

int32_t fIncrementValue() {
  const int16_t index = w().cmbTimeIncrement;
  if (index < 0 || index >= TimeIncrements().size()) return 0;
  const QString& step = TimeIncrements().at(index);
  // The number ends one blank before the "m": in "10 minutes" that is index 3, so the first two
  // characters give 10.
  const qsizetype m = step.indexOf(QLatin1Char('m'));
  bool ok = false;
  const int32_t minutes = step.left(std::max<qsizetype>(m - 1, 0)).trimmed().toInt(&ok);
  return ok ? minutes : 0;
}

void fResetRelay(int lane) {
  if (!isLane(lane)) return;
  const size_t l = size_t(lane);
  // Clearing the flag and the minutes makes the timer skip this lane until time is sold and
  // confirmed again.
  g.SellRunningByLane[l] = 0;
  g.SellMinutesByLane[l] = 0;
  g.SellRemainingByLane[l] = 0;
  w().lblTimeSold[l].Caption = QStringLiteral("00:00");
  w().lblTimeRemaining[l].Caption = QStringLiteral("0:00:00");
}

void cmbTimeIncrement_Click(int16_t index) {
  // An index outside the list becomes -1, nothing chosen, for which fIncrementValue() gives 0 and
  // the increase and decrease steps change no minutes.
  w().cmbTimeIncrement = (index >= 0 && index < TimeIncrements().size()) ? index : int16_t(-1);
  g.TimeIncrementIndex = w().cmbTimeIncrement;
}

void cmdSellTime_Click() {
  if (appSettings().installation.PasswordEnabled == 1) {
    // With a password set, the selling controls stay closed here and only the login is requested.
    if (calls().ShowLogin) calls().ShowLogin();
    return;
  }
  OpenSellingControls();
}

void OpenSellingControls() {
  w().SellingFramesVisible = true;
  w().cmdSellTimeVisible = false;
  w().HeightTwips = baseHeightTwips() + 1200;
  for (int lane = 1; lane <= lanesInUse(); ++lane) {
    // Disabled lanes get no usable box, and the select-all handler passes over them too.
    if (!appSettings().laneDisabled(lane)) w().chkSelectEnabled[size_t(lane)] = true;
  }
}

void cmdSelectAll_Click() {
  for (int lane = 1; lane <= lanesInUse(); ++lane) {
    if (!appSettings().laneDisabled(lane)) w().chkSelect[size_t(lane)] = true;
  }
}

void cmdDeSelectAll_Click() {
  for (int lane = 1; lane <= lanesInUse(); ++lane) {
    if (!appSettings().laneDisabled(lane)) w().chkSelect[size_t(lane)] = false;
  }
}

void cmdIncrease_Click() {
  for (int lane = 1; lane <= lanesInUse(); ++lane) {
    if (!w().chkSelect[size_t(lane)] || appSettings().laneDisabled(lane)) continue;
    // Adding time by this button resets the lane's laps even when the lane is already running; the
    // number keys add time without doing so.
    modVynTimer::ResetLaneLaps(lane);
    addStep(lane);
  }
}

void Form_KeyPress(int key) {
  // Key '3' has code 51, and less 48 that is lane 3. No tick is needed for this route.
  const int lane = key - '0';
  if (lane < 1 || lane > 9 || lane > g.NumLanes) return;
  // A disabled lane's sold label names it " Disabled": it holds no time to add to.
  if (appSettings().laneDisabled(lane)) return;
  addStep(lane);
}

void cmdDecrease_Click() {
  for (int lane = 1; lane <= lanesInUse(); ++lane) {
    const size_t l = size_t(lane);
    if (!w().chkSelect[l] || g.SellMinutesByLane[l] <= 0) continue;
    g.SellMinutesByLane[l] = addMinutes(g.SellMinutesByLane[l], -fIncrementValue());
    // Taking 10 from 5 minutes leaves -5, so the lane is reset and its running countdown ends. The
    // caption is then written again from the zeroed minutes.
    if (g.SellMinutesByLane[l] < 1) fResetRelay(lane);
    w().lblTimeSold[l].Caption = SecondsToMinSec(g.SellMinutesByLane[l]);
  }
}

void cmdReset_Click() {
  for (int lane = 1; lane <= lanesInUse(); ++lane) {
    if (w().chkSelect[size_t(lane)]) fResetRelay(lane);
  }
}

void cmdOK_Click() {
  Clock& clock = services().clock();
  for (int lane = 1; lane <= lanesInUse(); ++lane) {
    const size_t l = size_t(lane);
    // A running lane keeps its first start time, so minutes added to it lengthen the same
    // countdown: 30 sold and 10 added later end 40 minutes after the start.
    if (g.SellRunningByLane[l] != 0 || g.SellMinutesByLane[l] <= 0) continue;
    g.SellStartMsByLane[l] = clock.monotonicMs();
    g.SellRunningByLane[l] = -1;
  }
  w().tmrSellTimeEnabled = true;
  g.RaceFormat.SellIncrementIndex = w().cmbTimeIncrement;
  // The lanes and the timer are already started, so a failed save costs only the stored step
  // choice: the message appears, then the window closes as usual.
  try {
    modVynTimer::SaveRaceFormatFile(QString::fromLatin1(kRaceFormatFileName), g.RaceFormat);
  } catch (const AppError& e) {
    MsgBox(errorReport(e, QStringLiteral("cmdOK_Click"), ObjectKind::Form, QStringLiteral("frmTime")));
  }
  HideSell();
  w().Visible = false;
}

void tmrSellTime_Timer() {
  if (appSettings().installation.SellTimeEnabled == 0) {
    w().tmrSellTimeEnabled = false;
    return;
  }
  const int64_t nowMs = services().clock().monotonicMs();
  for (int lane = 1; lane <= lanesInUse(); ++lane) {
    const size_t l = size_t(lane);
    if (g.SellMinutesByLane[l] < 1 || g.SellRunningByLane[l] == 0) continue;
    // Whole seconds passed: a lane ends when its last second is over, not half a second before.
    const int64_t elapsed = std::max<int64_t>(nowMs - g.SellStartMsByLane[l], 0) / 1000;
    // Working from the start time means late or missed ticks do not stretch the sale. With 1
    // minute sold, 59999 ms counts as 59 seconds and leaves 1; at 60000 ms nothing is left and the
    // lane ends.
    const int64_t remaining = int64_t(g.SellMinutesByLane[l]) * 60 - elapsed;
    g.SellRemainingByLane[l] = int32_t(std::max<int64_t>(remaining, 0));
    w().lblTimeRemaining[l].Caption =
        remaining < 0 ? QStringLiteral("00:00") : SecondsToMinSec(g.SellRemainingByLane[l]);
    // Must follow the caption update, since the reset puts the idle text in its place.
    if (g.SellRemainingByLane[l] == 0) fResetRelay(lane);
  }
  // Placed after the loop, so lanes that ran out on this tick are already cleared when power is
  // requested. It is requested on each tick while the start button shows Pause.
  if (raceScreen.cmdStartState == StartButton::Pause && Protocol) Protocol->SendRelayON(true);
  if (raceScreen.lblBestLap.mode == BestColumn::TimeLeft && g.IsPractice != 0) {
    for (int lane = 1; lane <= lanesInUse(); ++lane) {
      raceScreen.lblBest[size_t(lane)].Caption = SecondsToMinSec(g.SellRemainingByLane[size_t(lane)]);
    }
  }
}

bool Form_Unload() {
  // With selling on, the window is only hidden and stays loaded, and the result is true; otherwise
  // it is marked unloaded and the result is false.
  if (appSettings().installation.SellTimeEnabled == 1) {
    HideSell();
    w().Visible = false;
    return true;
  }
  w().Visible = false;
  w().Loaded = false;
  return false;
}

void cmdHelp_Click() { appshell::OpenHelpWhileHelpMenuOn(); }

}  // namespace frmTime
}  // namespace vyn
