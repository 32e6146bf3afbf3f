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

// Every item and command of the main window's menu bar, by the name of its control: the program's
// wiring gives each its command through the main window's SetMenuCommand.
enum class MainMenuItem {
  mnuFile,            // "&File"
  mnuOpen,            //   "&Open" (Ctrl+O)
  mnuExit,            //   "E&xit" (Ctrl+Q)
  mnuRaceFormat,      // "R&ace Format"
  mnuRace,            //   "Race Format" (Ctrl+F)
  mnuViewData,        // "&View Data"
  mnuLapTimes,        //   "Lap Times" (Ctrl+L)
  mnuSummary,         //   "Summary" (Ctrl+U)
  mnuRaceResults,     //   "Race Results" (Ctrl+H)
  mnuBestLaps2,       //   "Best Laps"
  mnuQualifyResults,  //   "Qualify results"
  mnuHeatSequence,    //   "Rotation Sequence"
  mnuRaceR,           // "&Racers"
  mnuSelectRacers,    //   "Select Racers"
  mnuAddRacer,        //   "Racers Database" (Ctrl+R)
  mnuLateRacer,       //   "Late Racer"
  mnuRaceSetting,     // "&Settings"
  mnuInstallation,    //   "Installation Settings"
  mnuOptions,         // "Options"
  mnuSound,           // "S&ound"
  mnuSellTime,        // "Sell Time" (F2), shown only while selling time
  mnuDiagnostic,      // "Test"
  mnuHelp,            // "&Help"
  mnuHelpContent,     //   "User Manual" (F1)
  deviceManager,      //   "Device Manager"
  mnuInstallDriver,   //   "Install USB to serial driver"
  mnuSystemInfo,      //   "System Info"
  mnuAbout,           //   "About Quorvel Vyn Timer..."
};
inline constexpr int kMainMenuItems = int(MainMenuItem::mnuAbout) + 1;

}  // namespace vyn
