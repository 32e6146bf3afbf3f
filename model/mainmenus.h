#pragma once
// The main window's menu items that a race switches on and off, held in the core: the start of a
// race greys the items that must not change the race under way, its end enables them again. The
// main window draws it (a greyed item's shortcut does nothing).
namespace vyn {

struct MainMenus {
  bool mnuFile = true;          // "&File"
  bool mnuRaceFormat = true;    // "R&ace Format"
  bool mnuRaceSetting = true;   // "&Settings"
  bool mnuInstallation = true;  // "Installation Settings"
  bool mnuDiagnostic = true;    // "Test"
  bool mnuSelectRacers = true;  // "Select Racers"
  bool mnuAddRacer = true;      // "Racers Database"
  bool mnuHelp = true;          // "&Help"
  bool mnuLateRacer = false;    // "Late Racer"

  bool operator==(const MainMenus&) const = default;
};

// The one menu model of the program.
extern MainMenus mainMenus;

}  // namespace vyn
