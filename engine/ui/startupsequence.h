#pragma once
// The program's start. The splash comes first and stays on top for its second; the main window
// does not wait for it: its load runs at once and the window shows behind the splash, then the
// lane power flashes. The demo notice comes when both the flash and the splash are over
// (DemoNoticeTiming), so the box never stands behind the splash.
#include "engine/startup.h"

#include <functional>

namespace vyn {

class frmVynTimer;

class StartUpSequence {
public:
  // beforeShow runs between the load and the show (the sound device and its slots).
  explicit StartUpSequence(frmVynTimer& window, std::function<void()> beforeShow = {});

  // The load step, then the window shown. The program does not end while no window is shown (a
  // message of the load closed while the splash has already gone). False when the program is to
  // end.
  bool LoadAndShow();
  // After the show: the lane power flash, then the demo notice once the splash has gone.
  void AfterShow();
  // The splash has closed.
  void SplashEnded();

private:
  frmVynTimer& window_;
  std::function<void()> beforeShow_;
  DemoNoticeTiming notice_;
};

}  // namespace vyn
