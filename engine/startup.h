#pragma once
// The program's start-up: its order and every step that needs no window. The main window only
// draws what a step asks of it (StartUpWindow).
#include <cstdint>

namespace vyn {

// The settings part of the main window's load, in its order: installation settings (NumLanes,
// the port, the demo switch), the stored race-format record (its practice and heat flags, its lane
// sequence), options (the first lap among them), the race screen's files (FormHeight, RaceLag),
// the speed multipliers, the point system and the sound settings; NumRacers = NumLanes,
// CurHeat = 1. A failing step is skipped (after its own message where its window reports one) and
// the next step runs.
void LoadSettingsAtStartUp();

// What the start-up asks of the main window, in the order RunStartUp asks it.
class StartUpWindow {
public:
  virtual ~StartUpWindow() = default;
  // Rows 1..lanes and their per-lane controls, the width of the first start, the height for
  // heightTwips (the lane count's height plus the caption), and the layout that the window keeps
  // in proportion once start-up is over.
  virtual void LayOutLanes(int lanes, int32_t heightTwips) = 0;
  // The placement memory of the window and the installation window (hidden).
  virtual void LoadPlacementWindows() = 0;
  // The race screen drawn from its model.
  virtual void ShowRaceScreen() = 0;
};

// The load step of the main window, in its order: the data folders made, the temporary files of
// saves that a crash or a kill cut off removed, rescaling off, the block that a crash or a kill cut
// short taken out of the running result files, the running race file put aside when it has grown
// large, the settings (LoadSettingsAtStartUp); then the window's lanes, its
// placement and race control's race loop off; the name lists, the race reset and the stored race
// format with the field accepted last (ApplyStoredFormat);
// the demo label (raceScreen), the track interface's port opened unless in demo mode, and the
// race screen drawn. A step that fails is skipped and the next one runs.
void RunStartUp(StartUpWindow& window);

// Two flashes of the lane power (on, off, on, off, 200 ms apart on the program's clock), then the
// interface paused. Without a protocol object nothing is asked; in demo mode the port is closed,
// so nothing reaches the interface.
void FlashLanePower();

// Once the main window is on screen: the lane power flash, then start-up is over (installation
// ready, the window keeps its proportions on a resize).
void EndStartUp();

// The demo-mode notice, in demo mode only.
void ShowDemoNotice();

// The demo notice waits for both the lane power flash and the splash, whichever ends last, and
// comes once.
class DemoNoticeTiming {
public:
  void FlashDone();
  void SplashEnded();

private:
  void noticeWhenReady();
  bool flashDone_ = false;
  bool splashEnded_ = false;
  bool noticeGiven_ = false;
};

}  // namespace vyn
