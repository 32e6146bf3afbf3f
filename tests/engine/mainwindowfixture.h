#pragma once
// The main window offscreen over a race engine at rest (the program's state as at start-up), test
// seams, and a settings folder whose installation file gives the lane count.
#include "settings/captions.h"
#include "engine/ui/frmvyntimer.h"
#include "support/programwindows.h"
#include "enginefixture.h"
#include "settings/defaults.h"

#include <memory>

namespace vyntest {

// The shipped installation settings with the given number of lanes, written to the settings folder.
inline void writeInstallationLanes(int lanes) {
  using namespace vyn;
  InstallationFile installation = defaultInstallation();
  installation.LanesIndex = int16_t(lanes - 1);
  writeFile(SettingsFolder + "VynInstallation.dat", installationFileText(installation).toLatin1());
}

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    clearEngine();
    vyn::modFiles::FileMkDir();
    openWindow(4);
  }
  // Derived fixtures let go of what they added after the window, then call this.
  void TearDown() override {
    results.reset();
    window.reset();
    clearEngine();
  }
  // A new main window for the number of lanes, loaded and shown; derived fixtures add their
  // track interface after it.
  virtual void openWindow(int lanes) {
    results.reset();
    window.reset();
    writeInstallationLanes(lanes);
    window = std::make_unique<vyn::frmVynTimer>();
    results = wireProgram(*window);
    ASSERT_TRUE(window->Form_Load());
    window->show();
  }

  TempFolders folders;
  vyn::ScopedTestServices seams;
  std::unique_ptr<vyn::frmVynTimer> window;
  // The result windows, wired with the main window as the program wires them.
  std::unique_ptr<vyn::ResultWindows> results;
};

}  // namespace vyntest
