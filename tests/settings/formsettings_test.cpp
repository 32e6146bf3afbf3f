#include "common/textfile.h"
#include "settings/modfiles.h"
#include "settings/ui/formsettings.h"
#include "support/diskfaults.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace vyn;
using namespace vyn::modFormSettings;

namespace {

class WindowPlacement : public ::testing::Test {
protected:
  void SetUp() override {
    modFiles::FileMkDir();
    SetFormSettingsFolder(SettingsFolder);
  }
  void TearDown() override { SetFormSettingsFolder(""); }
  // A placement in twips that is a whole number of pixels on the test screen.
  int16_t twips(int px) const { return ToStored(px * TwipsPerPixel(&probe)); }
  vyntest::TempFolders folders;
  QWidget probe;
};

// The window's Top, Left, Width and Height in twips as its frame stands now (position and outer
// size; each kept within 16 bits).
FormPlacement placementOf(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  const QRect frame = handle ? window->geometry().marginsAdded(handle->frameMargins()) : window->frameGeometry();
  const double t = TwipsPerPixel(window);
  return {ToStored(frame.top() * t), ToStored(frame.left() * t), ToStored(frame.width() * t), ToStored(frame.height() * t)};
}

}  // namespace

TEST_F(WindowPlacement, AWindowComesBackWhereItWasSaved) {
  QWidget window;
  window.setObjectName("frmVynViewLaps");
  window.setGeometry(300, 200, 500, 400);
  window.show();
  ASSERT_TRUE(SaveFormSettingsIf(&window, SaveWhen::NormalState));
  EXPECT_EQ(readFileBytes(SettingsFolder + "frmVynViewLaps").size(), 8);

  QWidget again;
  again.setObjectName("frmVynViewLaps");
  again.resize(100, 100);
  ASSERT_TRUE(LoadFormSettings(&again));
  again.show();
  EXPECT_EQ(placementOf(&again), placementOf(&window));
}

TEST_F(WindowPlacement, MissingFileKeepsTheDesignPlacementAndTheCountDownKeepsItsSize) {
  QWidget window;
  window.setObjectName("frmNextHeat");
  window.setGeometry(40, 50, 320, 240);
  EXPECT_FALSE(LoadFormSettings(&window));
  EXPECT_EQ(window.geometry(), QRect(40, 50, 320, 240));

  WritePlacement("frmRotationCountDown", {twips(120), twips(140), twips(600), twips(500)});
  QWidget countDown;
  countDown.setObjectName("frmRotationCountDown");
  countDown.resize(200, 150);
  ASSERT_TRUE(LoadFormSettings(&countDown));
  EXPECT_EQ(countDown.pos(), QPoint(140, 120));
  EXPECT_EQ(countDown.size(), QSize(200, 150));
}

TEST_F(WindowPlacement, SavedOnlyInTheStatesTheCallerAllows) {
  struct Case {
    Qt::WindowState state;
    SaveWhen when;
    bool saves;
  } cases[] = {
      {Qt::WindowNoState, SaveWhen::NormalState, true},   {Qt::WindowMaximized, SaveWhen::NormalState, false},
      {Qt::WindowMinimized, SaveWhen::NormalState, false}, {Qt::WindowMaximized, SaveWhen::NotMinimized, true},
      {Qt::WindowMinimized, SaveWhen::NotMinimized, false}, {Qt::WindowMinimized, SaveWhen::Always, true},
  };
  for (const Case& c : cases) {
    QWidget window;
    window.setObjectName("frmVynResults");
    LoadFormSettings(&window);
    window.show();
    window.setWindowState(c.state);
    EXPECT_EQ(SaveFormSettingsIf(&window, c.when), c.saves) << int(c.state) << " " << int(c.when);
  }
}

// A window closed on a full disk: its placement file keeps the previous placement whole (the disk
// is full after 3 bytes), and closing says nothing.
TEST_F(WindowPlacement, APlacementSavedOnAFullDiskKeepsThePreviousOneInSilence) {
  WritePlacement("frmVynResults", {1500, 3000, 9000, 4000});
  const QByteArray before = readFileBytes(SettingsFolder + "frmVynResults");
  QWidget window;
  window.setObjectName("frmVynResults");
  window.setGeometry(300, 200, 500, 400);
  window.show();
  const int result = vyntest::onFullDisk(3, [&window] {
    SavePlacementQuietly(&window, SaveWhen::Always);
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(readFileBytes(SettingsFolder + "frmVynResults"), before);
  EXPECT_EQ(QDir(SettingsFolder).entryList({"*vynsave*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A window keeps only a place it was shown at: one never shown, or not shown again since its last
// load, leaves its file as it is, wherever the program moved it meanwhile.
TEST_F(WindowPlacement, AWindowNotShownSinceItsLoadKeepsNothing) {
  const FormPlacement before{twips(100), twips(200), twips(400), twips(300)};
  const QString file = SettingsFolder + "frmVynResults";
  {
    QWidget never;
    never.setObjectName("frmVynResults");
    never.setGeometry(0, 0, 1, 1);
    EXPECT_FALSE(SaveFormSettingsIf(&never, SaveWhen::Always));
    EXPECT_FALSE(QFile::exists(file));
  }
  WritePlacement("frmVynResults", before);
  const QByteArray bytes = readFileBytes(file);
  QWidget window;
  window.setObjectName("frmVynResults");
  ASSERT_TRUE(LoadFormSettings(&window));
  window.move(0, 0);
  EXPECT_FALSE(SaveFormSettingsIf(&window, SaveWhen::Always));
  EXPECT_EQ(readFileBytes(file), bytes);

  // Shown and closed where it was put: kept. Loaded again and closed unseen: that place stays.
  window.show();
  window.move(260, 140);
  ASSERT_TRUE(SaveFormSettingsIf(&window, SaveWhen::Always));
  window.hide();
  const FormPlacement shown{twips(140), twips(260), twips(400), twips(300)};
  FormPlacement now;
  ASSERT_TRUE(ReadPlacement("frmVynResults", &now));
  EXPECT_EQ(now, shown);
  ASSERT_TRUE(LoadFormSettings(&window));
  window.move(0, 0);
  window.resize(10, 10);
  EXPECT_FALSE(SaveFormSettingsIf(&window, SaveWhen::Always));
  ASSERT_TRUE(ReadPlacement("frmVynResults", &now));
  EXPECT_EQ(now, shown);
}
