#pragma once
// The abort dialog of heat races without its window. The abort button of a heat race asks what to
// do: go back to the race as it was, run the current heat again from its start, or give up the
// event and return to before heat 1 of the same rotation. Both actions leave the race loop
// stopped and the race idle; a restarted heat leaves no trace of the attempt that was aborted.
namespace vyn::frmAbort {

inline constexpr const char* kCaption = "Abort";
inline constexpr const char* kCancel = "&Cancel";
inline constexpr const char* kRestartHeat = "&Restart Heat";
inline constexpr const char* kAbortRace = "&Abort Race";

// Abort Race: heat 1 next, the rotation window closed, the idle flag, nobody on deck, the race
// and its lanes reset and the menus on again. The field and the rotation stay.
void cmdAbortRace_Click();
// Restart Heat: the current heat's attempt taken out of the event, the race reset, the lanes named
// after the heat's racers again; the red flag after heat 1, the idle flag with nobody on deck in
// heat 1. The heat counter stays, so the next start runs the same heat; the menus stay off.
void cmdStartHeat_Click();
// Cancel: nothing changes.
void cmdCancel_Click();

// Takes what the current heat has counted so far out of the racer records: the laps, time, best
// lap and points of each racer's run in it, the laps of its lane, and the best laps that run may
// have set (the best of the earlier heats again); then the totals over the heats are recomputed.
void ClearHeatAttempt();

}  // namespace vyn::frmAbort
