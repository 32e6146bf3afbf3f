// Window placement on two screens side by side (tests/settings/twoscreens.json): A, 2560 x 1440
// at the left, and B, 1920 x 2400 beside it, so that below A lies no screen. A place is kept in
// 16-bit twips, at most 32767 twips (2184 px at 96 dpi) from the left or top: a window further
// right is kept at that limit, never wrapped to a negative place, and comes back on a screen.
#include "settings/formplacement.h"
#include "settings/modfiles.h"
#include "settings/ui/formsettings.h"
#include "support/tempfolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }
QT_END_NAMESPACE

using namespace vyn;
using namespace vyn::modFormSettings;

namespace {

class PlacementOnTwoScreens : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run through CTest (two offscreen screens)";
    modFiles::FileMkDir();
    SetFormSettingsFolder(SettingsFolder);
  }
  void TearDown() override { SetFormSettingsFolder(""); }
  vyntest::TempFolders folders;
};

}  // namespace

TEST_F(PlacementOnTwoScreens, AWindowBeyondTheSixteenBitLimitIsKeptAtItAndComesBackOnAScreen) {
  struct Case {
    const char* what;
    QPoint closedAt;  // the frame's corner
    int16_t storedTop, storedLeft;
    QPoint opensAt;
  } cases[] = {
      // Stored 2184 px from the left, on A.
      {"on B, level with A", QPoint(3000, 500), 7500, 32767, QPoint(2184, 500)},
      // 2184 px from the left is below A, on no screen: in to B's left edge.
      {"on B, below A's bottom", QPoint(3000, 2000), 30000, 32767, QPoint(2560, 2000)},
      // Beyond 2184 px from the top too: stored at the limit, where the window would hang below the
      // screens, so it goes to the top (on A).
      {"at B's foot", QPoint(3500, 2300), 32767, 32767, QPoint(2184, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      QWidget window;
      window.setObjectName("frmVynResults");
      window.resize(396, 296);
      window.show();
      window.move(c.closedAt);
      ASSERT_EQ(window.frameGeometry().size(), QSize(400, 300));
      ASSERT_TRUE(SaveFormSettingsIf(&window, SaveWhen::Always));
    }
    FormPlacement stored;
    ASSERT_TRUE(ReadPlacement("frmVynResults", &stored));
    EXPECT_EQ(stored.Top, c.storedTop);
    EXPECT_EQ(stored.Left, c.storedLeft);
    EXPECT_EQ(stored.Width, 400 * 15);
    EXPECT_EQ(stored.Height, 300 * 15);

    QWidget again;
    again.setObjectName("frmVynResults");
    ASSERT_TRUE(LoadFormSettings(&again));
    again.show();
    EXPECT_EQ(again.frameGeometry().topLeft(), c.opensAt);
    EXPECT_EQ(again.frameGeometry().size(), QSize(400, 300));
    bool onAScreen = false;
    for (const QScreen* screen : QGuiApplication::screens()) onAScreen |= screen->geometry().contains(again.frameGeometry().topLeft());
    EXPECT_TRUE(onAScreen);
  }
}
