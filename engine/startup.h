#pragma once
// The program's start-up steps that need no window.

namespace vyn {

// The settings part of the main window's load, in its order: installation settings (NumLanes),
// race-format record (RaceType back to 0), options, the installation's demo switch again, the
// first lap and port, the race screen's files (FormHeight, RaceLag), the speed multipliers, the
// point system and the sound settings; NumRacers = NumLanes, CurHeat = 1. A failing step is
// skipped (after its own message where its window reports one) and the next step runs.
void LoadSettingsAtStartUp();

}  // namespace vyn
