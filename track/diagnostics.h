#pragma once
// Hardware diagnostics: the test window "Test" held in the core, and its procedures. It lists the
// ports that open with what each answers to the version request, counts the sensor hits of each
// lane, shows the track-call switch and switches the lane power on and off. While it is open it
// reads the serial input itself; its load switches race control's race loop off, and nothing here
// switches it on again.
//
// The ports are probed while window events keep being handled: the window is drawn and answers
// during the up to 3 s that each silent port takes, shows which port is being tried, and can be
// closed (the probe then stops after the port it is on). The race tick of the window does nothing
// while ports are probed. A port is closed on every way out of its turn.
//
// Also the sensor status window, shown by the protocol's sensor test when a sensor failed.
#include "common/hookslots.h"
#include "model/racescreen.h"
#include "model/racestate.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace vyn {

struct DiagWindow {
  QString Caption;
  QString lblTrackCallSwitchStatus = QStringLiteral("OFF");
  LaneArray<ScreenLabel> lblLaneNumber;
  LaneArray<ScreenLabel> lblHit;  // hit counters, as text
  bool fraTrackPowerEnabled = true;
  bool optOnEnabled = true;
  bool optOffEnabled = true;
  bool optOn = false;
  bool optOff = false;
  QString txtDiag;               // the port list
  int16_t TrackCallCount = 0;    // 1 after a track call, lowered by each tick
  bool tmrDiagEnabled = false;   // 300 ms
  int16_t ProbingPort = 0;       // the port being probed, 0 when none
  bool ProbeCancelled = false;   // the window was closed while ports were probed
  QByteArray Digits;             // digits of a clock increment, dropped at its CR
};

// The one diagnostics window of the program.
extern DiagWindow diagWindow;

namespace frmVynDiag {

inline constexpr int kTickMs = 300;
// How long a probed port may take to answer the version request.
inline constexpr int kProbeWaitMs = 3000;

// The load step: lane power on, the race loop off, the lane rows, the power buttons, the caption,
// the port probe, then the configured port opened again. The window is on screen while it runs;
// progress runs each time the probe moves on to another port or adds a line (the window draws the
// model again).
void Form_Load(const std::function<void()>& progress = {});
// The port list: "Com Ports Found:", then "COM" n, three blanks and the version reply of every
// port 1..16 that opens. The port is closed before and after.
void TestComPorts(const std::function<void()>& progress = {});
// True while ports are probed.
bool Probing();
// The 300 ms tick: the interface started, the switch shown, the waiting input read.
void tmrDiag_Timer();
void cmdReset_Click();
void optOn_Click();
void optOff_Click();
// Closing: the interface paused, the lane power off, the waiting input thrown away.
void Form_Unload();
// Help: the user manual, as Help > User Manual opens it (not while a race runs).
void cmdHelp_Click();

// What the load asks of race control, which lies above. Unset, the race loop is left as it is.
#define VYN_DIAGNOSTICS_SLOTS(SLOT)                                 \
  /* Switches the race loop off: the window reads the interface. */ \
  SLOT(void(), StopRaceLoop)
struct Calls {
  VYN_HOOK_SLOTS(VYN_DIAGNOSTICS_SLOTS)
};
Calls& calls();

}  // namespace frmVynDiag

struct SensorStatusWindow {
  QString txtMsg;
  bool Visible = false;
};
extern SensorStatusWindow sensorStatusWindow;

namespace frmStatus {

// The report of a sensor test: the warning, the possible causes, then one line per lane
// 1..NumLanes, good (non-zero) or "Problem Detected"; each line ended by CR LF.
QString SensorStatusReport(const std::array<int16_t, 9>& status);
// Writes the report and shows the window without blocking.
void DisplaySensorStatus(const std::array<int16_t, 9>& status);
void OK_Click();
// What the report asks of the windows. Unset, the report is written and not shown.
#define VYN_SENSOR_STATUS_SLOTS(SLOT)                    \
  /* Shows the sensor status window without blocking. */ \
  SLOT(void(), ShowWindow)
struct Calls {
  VYN_HOOK_SLOTS(VYN_SENSOR_STATUS_SLOTS)
};
Calls& calls();

}  // namespace frmStatus
}  // namespace vyn
