#pragma once
// The main window's commands that open the set-up windows.
namespace vyn {

class frmVynTimer;

// The Race Format, Select Racers and Racers Database menu items; the race screen is
// drawn again when they close.
void AddSetupCommands(frmVynTimer* window);

}  // namespace vyn
