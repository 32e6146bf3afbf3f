#include "engine/hooks.h"

#include "engine/finishrules.h"
#include "engine/racecontrol.h"
#include "engine/raceengine.h"
#include "engine/raceover.h"
#include "engine/startsequence.h"
#include "engine/installationwindow.h"
#include "track/diagnostics.h"
#include "track/opencomport.h"
#include "track/selltime.h"

#include <cstring>

namespace vyn {
namespace {

// Who fills each slot, as "hook.slot".
struct Owned {
  const char* name;
  HookOwner owner;
};
constexpr HookOwner kCore = HookOwner::Core;
constexpr HookOwner kWindows = HookOwner::Windows;
constexpr Owned kOwners[] = {
    // The interface reached from the finish rules and the race loop.
    {"FinishCalls.SendRelayON", kCore},
    {"FinishCalls.Pause", kCore},
    {"FinishCalls.StopRaceTimer", kWindows},
    {"ProtocolCalls.InitSensorBits", kCore},
    {"ProtocolCalls.GetData", kCore},
    {"RaceControlCalls.BusyPointer", kWindows},
    {"RaceControlCalls.ShowCountdown", kWindows},
    {"RaceControlCalls.ShowDragRacing", kWindows},
    {"RaceControlCalls.ShowFormula1", kWindows},
    {"RaceControlCalls.ShowAbortDialog", kWindows},
    {"RaceControlCalls.UnloadNextHeat", kWindows},
    {"RaceControlCalls.RaceLimitsUnset", kWindows},
    {"RaceControlCalls.ShowRaceFormat", kWindows},
    // The result files of a heat are written with or without a window.
    {"RaceOverCalls.SaveHeatResults", kCore},
    {"RaceOverCalls.SaveLapTimes", kCore},
    {"RaceOverCalls.SaveSummaryLaps", kCore},
    {"RaceOverCalls.SaveLapsToExcel", kCore},
    {"RaceOverCalls.SaveQualifyResults", kCore},
    {"RaceOverCalls.AutoPrintSummary", kWindows},
    {"RaceOverCalls.AutoPrintResults", kWindows},
    {"RaceOverCalls.ReshowResultWindows", kWindows},
    {"RaceOverCalls.ShowQualify", kWindows},
    {"RaceOverCalls.ShowRaceResults", kWindows},
    {"RaceOverCalls.CloseOptions", kWindows},
    {"RaceOverCalls.ModalWindowOpen", kWindows},
    {"MainWindowCalls.redraw", kWindows},
    {"ProgramCalls.refreshMainWindow", kWindows},
    {"ProgramCalls.restoreMainWindow", kWindows},
    {"ProgramCalls.endProgram", kWindows},
    {"ComPortCalls.refreshMainWindow", kWindows},
    {"ComPortCalls.installationVisible", kWindows},
    {"ComPortCalls.showInstallationModal", kWindows},
    {"ComPortCalls.unloadInstallation", kWindows},
    // The track tools' Help opens the manual as Help > User Manual does.
    {"frmTime::Calls.ShowHelp", kCore},
    {"frmTime::Calls.ShowLogin", kWindows},
    {"frmVynDiag::Calls.ShowHelp", kCore},
    {"frmStatus::Calls.ShowWindow", kWindows},
};

std::optional<HookOwner> ownerOf(const char* hook, const char* slot) {
  const size_t hookLength = std::strlen(hook);
  for (const Owned& entry : kOwners) {
    if (std::strncmp(entry.name, hook, hookLength) == 0 && entry.name[hookLength] == '.' &&
        std::strcmp(entry.name + hookLength + 1, slot) == 0) {
      return entry.owner;
    }
  }
  return std::nullopt;
}

// Runs visit(hook name, slot name, slot) over every slot of every hook.
template <typename Visit>
void visitSlots(Visit&& visit) {
  const auto hook = [&visit](const char* name, auto& calls) {
    calls.forEachSlot([&](const char* slot, auto& function) { visit(name, slot, function); });
  };
  hook("FinishCalls", race::finishCalls());
  hook("ProtocolCalls", race::protocolCalls());
  hook("RaceControlCalls", race::raceControlCalls());
  hook("RaceOverCalls", race::raceOverCalls());
  hook("MainWindowCalls", startseq::mainWindowCalls());
  hook("ProgramCalls", installationwindow::programCalls());
  hook("ComPortCalls", modVynTimer::comPortCalls());
  hook("frmTime::Calls", frmTime::calls());
  hook("frmVynDiag::Calls", frmVynDiag::calls());
  hook("frmStatus::Calls", frmStatus::calls());
}

}  // namespace

void ForEachHookSlot(const std::function<void(const HookSlot&)>& visit) {
  visitSlots([&visit](const char* hook, const char* slot, const auto& function) {
    visit(HookSlot{hook, slot, ownerOf(hook, slot), bool(function)});
  });
}

void ClearHooks(std::optional<HookOwner> owner) {
  visitSlots([owner](const char* hook, const char* slot, auto& function) {
    if (!owner || ownerOf(hook, slot) == owner) function = nullptr;
  });
}

}  // namespace vyn
