/*
 * Lists the program's hook structs in one place and walks their slots, either to report which are
 * set or to empty them. Both public functions go through visitSlots, so a hook struct added there
 * is reported and cleared alike, and one left out of it is neither.
 */
#include "engine/hooks.h"

#include "engine/racecontrol.h"
#include "engine/raceover.h"
#include "engine/startsequence.h"
#include "engine/installationwindow.h"
#include "platform/prompts.h"
#include "results/resultgrids.h"
#include "track/diagnostics.h"
#include "track/opencomport.h"
#include "track/selltime.h"

namespace vyn {
namespace {

// Runs visit(hook name, slot name, slot) over every slot of every hook.
template <typename Visit>
void visitSlots(Visit&& visit) {
  // Takes the structs and slots by reference, because ClearHooks assigns to the slot it is handed;
  // a copy would leave the real one set.
  const auto hook = [&visit](const char* name, auto& calls) {
    calls.forEachSlot([&](const char* slot, auto& function) { visit(name, slot, function); });
  };
  hook("RaceControlCalls", race::raceControlCalls());
  hook("RaceOverCalls", race::raceOverCalls());
  hook("MainWindowCalls", startseq::mainWindowCalls());
  hook("ResultWindowCalls", resultWindowCalls());
  hook("ProgramCalls", installationwindow::programCalls());
  hook("ComPortCalls", modVynTimer::comPortCalls());
  hook("frmTime::Calls", frmTime::calls());
  hook("frmVynDiag::Calls", frmVynDiag::calls());
  hook("frmStatus::Calls", frmStatus::calls());
  hook("NoticeCalls", noticeCalls());
}

}  // namespace

void ForEachHookSlot(const std::function<void(const HookSlot&)>& visit) {
  visitSlots([&visit](const char* hook, const char* slot, const auto& function) {
    visit(HookSlot{hook, slot, bool(function)});
  });
}

void ClearHooks() {
  visitSlots([](const char*, const char*, auto& function) { function = nullptr; });
}

}  // namespace vyn
