#pragma once
// The track tools' windows joined to the main window: its "Sell Time", "Test",
// "Install USB to serial driver" and "Device Manager" items, the sensor status window that the
// protocol's sensor test shows, the tools' Help buttons (the main window's user manual) and the
// race screen's time-left column redrawn on each sell-time tick.
namespace vyn {

class frmVynTimer;

void ConnectTrackWindows(frmVynTimer& main);

}  // namespace vyn
