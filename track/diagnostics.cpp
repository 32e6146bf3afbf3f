/*
 * Runs the hardware test window and the sensor status window as plain model state, which the
 * screen draws from. Loading resets that state, probes the ports and reopens the configured one;
 * from then on each tick starts the interface and drains its input into hit counts and the
 * track-call state. Probing and ticking share one serial port, so the tick stands back while a
 * port number is set as being probed. Closing cancels a running probe through a flag in the same
 * state.
 */
#include "track/diagnostics.h"

#include "common/apperror.h"
#include "settings/captions.h"
#include "platform/serial/seriallink.h"
#include "settings/appsettings.h"
#include "settings/appshell.h"
#include "track/installationtexts.h"
#include "track/iprotocol.h"
#include "track/modautodetectcomport.h"
#include "track/opencomport.h"

#include <algorithm>

namespace vyn {

DiagWindow diagWindow;
SensorStatusWindow sensorStatusWindow;

namespace frmVynDiag {
namespace {

DiagWindow& w() { return diagWindow; }

}  // namespace

// The slots live in a function-local static, built on first use, so they can be filled whatever
// the order in which other globals are initialised.
Calls& calls() {
  static Calls made;
  return made;
}

bool Probing() { return w().ProbingPort != 0; }

void Form_Load(const std::function<void()>& progress) {
  // Clears what an earlier opening left behind, including the cancel flag and the hit counts, so
  // it must come before anything else is set.
  w() = DiagWindow{};
  w().tmrDiagEnabled = true;
  optOn_Click();
  // From here on the window reads the interface; the race loop would read it too.
  if (calls().StopRaceLoop) calls().StopRaceLoop();
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    const size_t l = size_t(lane);
    if (lane <= g.NumLanes) {
      w().lblLaneNumber[l] = {QString::number(lane), appSettings().laneColor(lane), kColorBlack};
      w().lblHit[l] = {QStringLiteral("0"), appSettings().laneColor(lane), kColorBlack};
    } else {
      w().lblLaneNumber[l] = {QString(), kColorWhite, kColorBlack};
      w().lblHit[l] = {QString(), kColorWhite, kColorBlack};
    }
  }
  const bool power = installationtexts::RelayText() != installationtexts::kRelayNone;
  w().fraTrackPowerEnabled = w().optOnEnabled = w().optOffEnabled = power;
  w().Caption = modVynTimer::VersionCaption(appSettings().installation.TrackNumber);
  w().optOn = true;
  w().optOff = false;
  TestComPorts(progress);
  modVynTimer::OpenComPort(g.CommPort);
}

// A port that opens but stays silent is listed with a blank version, while one that fails to open
// gets no line. The guard matters because events are handled during the wait, so a second call
// could arrive in the middle of a probe.
void TestComPorts(const std::function<void()>& progress) {
  if (Probing()) return;
  SerialLink& port = MSComm1();
  track::ClosePort();
  w().txtDiag = QStringLiteral("Com Ports Found:\r\n");
  w().ProbeCancelled = false;
  for (int16_t n = 1; n <= 16 && !w().ProbeCancelled; ++n) {
    w().ProbingPort = n;
    if (progress) progress();
    try {
      port.setCommPort(n);
      port.setPortOpen(true);
      const std::optional<QByteArray> reply = track::RequestVersionProcessingEvents(kProbeWaitMs);
      QString version;
      if (reply) {
        version = track::VersionText(*reply);
        // Each answering port overwrites this, so after the probe it holds the reply of the
        // highest-numbered one that answered.
        g.InterfaceVersion = version;
      }
      w().txtDiag += QStringLiteral("COM%1   %2\r\n").arg(n).arg(version);
    } catch (const AppError&) {
      // A port that does not open is not listed.
    }
    // Reached after a failed open as well, since the exception is caught inside the loop.
    track::ClosePort();
  }
  // Cleared before the last progress call, so that redraw already sees the probe as finished.
  w().ProbingPort = 0;
  if (progress) progress();
}

void tmrDiag_Timer() {
  SerialLink& port = MSComm1();
  if (!w().tmrDiagEnabled || Probing() || !port.PortOpen()) return;
  if (Protocol) Protocol->Start();
  // Shown before the input is read, so a "W" read in this tick sets the count to 1, the next tick
  // shows ON and lowers it to 0, and the one after shows OFF.
  w().lblTrackCallSwitchStatus = w().TrackCallCount >= 1 ? QStringLiteral("ON") : QStringLiteral("OFF");
  w().TrackCallCount = int16_t(std::max(w().TrackCallCount - 1, 0));
  while (port.InBufferCount() > 0) {
    const char c = port.Input();
    if (c >= '0' && c <= '9') {
      // Clock increments play no part here; a run of digits is kept only up to its CR.
      if (w().Digits.size() < 16) w().Digits.append(c);
    } else if (c == '\r') {
      w().Digits.clear();
    } else if (c == 'W') {
      w().TrackCallCount = 1;
    } else if (c >= 'A' && c <= 'H') {
      // Lane letters map to indexes from 1: "C" gives 2 + 1 = 3.
      QString& hits = w().lblHit[size_t(c - 'A' + 1)].Caption;
      hits = QString::number(hits.toLongLong() + 1);
    }
  }
}

void cmdReset_Click() {
  // Stops at the configured lanes, so the unused rows are not given a "0".
  for (int lane = 1; lane <= std::min<int>(g.NumLanes, kMaxLanes); ++lane) {
    w().lblHit[size_t(lane)].Caption = QStringLiteral("0");
  }
}

void optOn_Click() {
  if (Protocol) Protocol->SendRelayON(true);
}

void optOff_Click() {
  if (Protocol) Protocol->SendRelayON(false);
}

void Form_Unload() {
  // Set before the port check below, because a probe must stop even if the port happens to be
  // closed at this moment.
  w().ProbeCancelled = true;
  w().tmrDiagEnabled = false;
  SerialLink& port = MSComm1();
  if (!port.PortOpen()) return;
  if (Protocol) {
    Protocol->Pause();
    Protocol->SendRelayON(false);
  }
  port.DiscardInput();
}

void cmdHelp_Click() { appshell::OpenHelpWhileHelpMenuOn(); }

}  // namespace frmVynDiag

namespace frmStatus {

QString SensorStatusReport(const std::array<int16_t, 9>& status) {
  QString text = QStringLiteral(
      "Warning!!! One(or more) sensors may have a problem. Check that the correct sensor type has been selected "
      "in: Settings>Installation Settings>Hardware>Sensor Type\r\n"
      "Possible causes:\r\n"
      "Infrared sensors - car over sensor, gantry disconnected, not enough overhead light\r\n"
      "Reed switches - car stopped over reed sensors\r\n"
      "Dead Strip - car stopped on dead strip\r\n"
      "Sensor Status:\r\n");
  // Entry 0 of the status array is unused; the clamp keeps a lane count out of range from indexing
  // past the lanes.
  for (int lane = 1; lane <= std::clamp<int>(g.NumLanes, 0, kMaxLanes); ++lane) {
    text += QStringLiteral("Sensor %1%2\r\n")
                .arg(lane)
                .arg(status[size_t(lane)] != 0 ? QStringLiteral(" is Good ") : QStringLiteral(" Problem Detected "));
  }
  return text;
}

void DisplaySensorStatus(const std::array<int16_t, 9>& status) {
  sensorStatusWindow.txtMsg = SensorStatusReport(status);
  sensorStatusWindow.Visible = true;
  if (calls().ShowWindow) calls().ShowWindow();
}

void OK_Click() { sensorStatusWindow.Visible = false; }

Calls& calls() {
  static Calls c;
  return c;
}

}  // namespace frmStatus
}  // namespace vyn
