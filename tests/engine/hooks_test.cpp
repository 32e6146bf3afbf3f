// The hook registry: every slot of every hook is visited once, a set slot is seen as set, and the
// hooks are emptied all at once.
#include "engine/hooks.h"
#include "engine/installationwindow.h"
#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "engine/startsequence.h"
#include "results/resultgrids.h"
#include "track/diagnostics.h"
#include "track/selltime.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace vyn;

namespace {

// Walks the registry once and keys each slot as hook, dot, slot, so hook "frmTime::Calls" with
// slot "ShowLogin" becomes "frmTime::Calls.ShowLogin". A name met twice fails the test but the
// walk goes on, and the map keeps the first entry.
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

TEST(HookRegistry, VisitsEverySlotOfEveryHook) {
  // The hooks are shared by the whole test program, so a slot filled by an earlier test would
  // otherwise show up as set here.
  ClearHooks();
  const auto visited = visitedSlots();
  std::set<std::string> hooks;
  for (const auto& [name, s] : visited) {
    hooks.insert(s.hook);
    EXPECT_FALSE(s.set) << name;
  }
  // Compared as a whole set: a hook added to or dropped from the registry fails here until this
  // list is changed too. The slot names below are only a sample, so a new slot needs no entry.
  EXPECT_EQ(hooks, (std::set<std::string>{"RaceControlCalls", "RaceOverCalls", "MainWindowCalls", "ResultWindowCalls",
                                          "ProgramCalls", "ComPortCalls", "frmTime::Calls", "frmVynDiag::Calls",
                                          "frmStatus::Calls", "NoticeCalls"}));
  for (const char* name :
       {"RaceControlCalls.ShowAbortDialog", "RaceOverCalls.ShowRaceResults", "MainWindowCalls.redraw",
        "MainWindowCalls.showTitles", "ResultWindowCalls.tablesRefreshed", "ResultWindowCalls.UnloadResultWindows",
        "ProgramCalls.endProgram", "ComPortCalls.showInstallationModal", "frmTime::Calls.ShowLogin",
        "frmVynDiag::Calls.StopRaceLoop", "frmStatus::Calls.ShowWindow", "NoticeCalls.KeepInView"}) {
    EXPECT_TRUE(visited.count(name)) << name;
  }
}

TEST(HookRegistry, ASetSlotIsSeenAndClearingEmptiesEverySlot) {
  ClearHooks();
  // What these lambdas do is irrelevant; they only make their slots non-empty.
  race::raceOverCalls().ModalWindowOpen = [] { return false; };
  startseq::mainWindowCalls().redraw = [] {};
  resultWindowCalls().UnloadResultWindows = [] {};
  frmTime::calls().ShowLogin = [] {};
  frmStatus::calls().ShowWindow = [] {};
  installationwindow::programCalls().endProgram = [] {};
  // Must match the assignments above, because the loop checks both ways:
  // "RaceOverCalls.ModalWindowOpen" has to be set, "RaceOverCalls.ShowRaceResults" has to be
  // empty.
  const std::set<std::string> set = {"RaceOverCalls.ModalWindowOpen",         "MainWindowCalls.redraw",
                                     "ResultWindowCalls.UnloadResultWindows", "frmTime::Calls.ShowLogin",
                                     "frmStatus::Calls.ShowWindow",           "ProgramCalls.endProgram"};
  for (const auto& [name, s] : visitedSlots()) EXPECT_EQ(s.set, set.count(name) == 1) << name;

  ClearHooks();
  for (const auto& [name, s] : visitedSlots()) EXPECT_FALSE(s.set) << name;
  // Asks two hooks directly, without relying on what the registry's walk reports.
  EXPECT_FALSE(race::raceOverCalls().ModalWindowOpen);
  EXPECT_FALSE(startseq::mainWindowCalls().redraw);
}
