// The hook registry: every slot of every hook is visited with the owner that fills it, and the
// hooks can be emptied by owner or all at once.
#include "engine/finishrules.h"
#include "engine/hooks.h"
#include "engine/raceover.h"
#include "engine/installationwindow.h"
#include "track/diagnostics.h"
#include "track/selltime.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace vyn;

namespace {

std::map<std::string, HookSlot> visitedSlots() {
  std::map<std::string, HookSlot> out;
  ForEachHookSlot([&out](const HookSlot& s) {
    const std::string name = std::string(s.hook) + "." + s.slot;
    EXPECT_FALSE(out.count(name)) << name << " visited twice";
    out.emplace(name, s);
  });
  return out;
}

}  // namespace

TEST(HookRegistry, EverySlotOfEveryHookHasTheOwnerThatFillsIt) {
  ClearHooks();
  const auto visited = visitedSlots();
  std::set<std::string> hooks;
  for (const auto& [name, s] : visited) {
    hooks.insert(s.hook);
    EXPECT_TRUE(s.owner.has_value()) << name << " has no owner";
    EXPECT_FALSE(s.set) << name;
  }
  EXPECT_EQ(hooks, (std::set<std::string>{"FinishCalls", "ProtocolCalls", "RaceControlCalls", "RaceOverCalls",
                                          "MainWindowCalls", "ProgramCalls",
                                          "ComPortCalls", "frmTime::Calls", "frmVynDiag::Calls", "frmStatus::Calls"}));
  // The heat's files and the interface are the core's own; what shows or asks is the windows'.
  const std::map<std::string, HookOwner> sample = {
      {"RaceOverCalls.SaveHeatResults", HookOwner::Core},      {"RaceOverCalls.SaveQualifyResults", HookOwner::Core},
      {"ProtocolCalls.GetData", HookOwner::Core},              {"FinishCalls.SendRelayON", HookOwner::Core},
      {"frmTime::Calls.ShowHelp", HookOwner::Core},            {"FinishCalls.StopRaceTimer", HookOwner::Windows},
      {"RaceOverCalls.CloseOptions", HookOwner::Windows},      {"frmStatus::Calls.ShowWindow", HookOwner::Windows},
      {"ComPortCalls.showInstallationModal", HookOwner::Windows}};
  for (const auto& [name, owner] : sample) {
    ASSERT_TRUE(visited.count(name)) << name;
    EXPECT_EQ(visited.at(name).owner, owner) << name;
  }
}

TEST(HookRegistry, ClearingTheWindowsSlotsKeepsTheCoresAndClearingAllEmptiesEvery) {
  ClearHooks();
  race::finishCalls().SendRelayON = [](bool) {};
  race::finishCalls().StopRaceTimer = [] {};
  race::raceOverCalls().SaveLapTimes = [](const QString&) {};
  race::raceOverCalls().ModalWindowOpen = [] { return false; };
  frmTime::calls().ShowHelp = [] {};
  frmTime::calls().ShowLogin = [] {};
  frmStatus::calls().ShowWindow = [] {};
  installationwindow::programCalls().endProgram = [] {};
  auto visited = visitedSlots();
  for (const char* name : {"FinishCalls.SendRelayON", "FinishCalls.StopRaceTimer", "RaceOverCalls.SaveLapTimes",
                           "RaceOverCalls.ModalWindowOpen", "frmTime::Calls.ShowHelp", "frmTime::Calls.ShowLogin",
                           "frmStatus::Calls.ShowWindow", "ProgramCalls.endProgram"}) {
    EXPECT_TRUE(visited.at(name).set) << name;
  }
  EXPECT_FALSE(visited.at("FinishCalls.Pause").set);

  ClearHooks(HookOwner::Windows);
  EXPECT_TRUE(race::finishCalls().SendRelayON);
  EXPECT_TRUE(race::raceOverCalls().SaveLapTimes);
  EXPECT_TRUE(frmTime::calls().ShowHelp);
  EXPECT_FALSE(race::finishCalls().StopRaceTimer);
  EXPECT_FALSE(race::raceOverCalls().ModalWindowOpen);
  EXPECT_FALSE(frmTime::calls().ShowLogin);
  EXPECT_FALSE(frmStatus::calls().ShowWindow);
  EXPECT_FALSE(installationwindow::programCalls().endProgram);

  ClearHooks();
  for (const auto& [name, s] : visitedSlots()) EXPECT_FALSE(s.set) << name;
}
