#include "common/apperror.h"
#include "common/textfile.h"
#include "settings/formplacement.h"
#include "settings/modfiles.h"
#include "support/diskfaults.h"
#include "support/tempfolder.h"

#include <QRect>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os) { *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height(); }
QT_END_NAMESPACE

using namespace vyn;
using namespace vyn::modFormSettings;

TEST(FormPlacement, KeptOnTheScreenInTheOrderOfTheRules) {
  struct Case {
    FormPlacement saved;  // Top, Left, Width, Height
    FormPlacement shown;
  } cases[] = {
      // Screen 19200 x 12000 twips.
      {{150, 5000, 6000, 4000}, {0, 5000, 6000, 4000}},     // close to the top edge snaps to it
      {{1000, 199, 6000, 4000}, {1000, 0, 6000, 4000}},     // and to the left edge
      {{1000, 200, 6000, 4000}, {1000, 200, 6000, 4000}},   // 200 stays
      {{-500, -300, 6000, 4000}, {0, 0, 6000, 4000}},       // partly off the top and left
      {{1000, 1000, 6000, 50}, {1000, 1000, 6000, 3000}},   // too low: 3000 high
      {{1000, 1000, 100, 4000}, {1000, 1000, 4500, 4000}},  // too narrow: 4500 wide
      {{9000, 1000, 6000, 4000}, {0, 1000, 6000, 4000}},    // hangs below: to the top, height kept
      {{8000, 1000, 6000, 4000}, {8000, 1000, 6000, 4000}}, // ends at the bottom edge exactly
      {{2000, 1000, 25000, 15000}, {0, 1000, 19200, 12000}},  // larger than the screen
      {{1000, 15000, 6000, 4000}, {1000, 15000, 6000, 4000}}, // sticks out on the right: stays
      {{1000, 19000, 6000, 4000}, {1000, 0, 6000, 4000}},   // its left edge off the screen
      {{1000, 32000, 6000, 4000}, {1000, 0, 6000, 4000}},   // a monitor that is gone
  };
  for (const Case& c : cases) {
    const FormPlacement p = ClampToScreen(c.saved, 19200, 12000);
    EXPECT_EQ(p, c.shown) << c.saved.Top << " " << c.saved.Left << " " << c.saved.Width << " " << c.saved.Height
                          << " -> " << p.Top << " " << p.Left << " " << p.Width << " " << p.Height;
  }
  // Top + Height is summed in 32 bits: 30000 + 30000 is beyond the screen, not a negative sum.
  EXPECT_EQ(ClampToScreen({30000, 300, 6000, 30000}, 60000, 40000).Top, 0);
}

// Two screens side by side, of different heights: A 2560 x 1440 at the left, B 1920 x 2400 beside
// it. Below A lies no screen.
TEST(FormPlacement, AFrameWhoseCornerIsOnNoScreenMovesOntoTheNearestOne) {
  const std::vector<QRect> screens = {QRect(0, 0, 2560, 1440), QRect(2560, 0, 1920, 2400)};
  struct Case {
    const char* what;
    QRect frame;
    QRect kept;
  } cases[] = {
      {"on A", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},
      {"on B, hanging below A's bottom", QRect(3000, 2000, 400, 300), QRect(3000, 2000, 400, 300)},
      {"corner on A, the rest on B", QRect(2400, 1200, 400, 300), QRect(2400, 1200, 400, 300)},
      {"corner on A's last pixel", QRect(2559, 1439, 400, 300), QRect(2559, 1439, 400, 300)},
      // Below A: B is 376 px away, A 561 px; in to B's left edge.
      {"below A, nearer B", QRect(2184, 2000, 400, 300), QRect(2560, 2000, 400, 300)},
      // Below A: A is 61 px away, B 460 px; up into A as far as its height needs.
      {"below A, nearer A", QRect(2100, 1500, 400, 300), QRect(2100, 1140, 400, 300)},
      // Beyond B's right edge: into B, its right edge at B's.
      {"right of B", QRect(5000, 500, 400, 300), QRect(4080, 500, 400, 300)},
      // Larger than the screen it comes back to: its corner at that screen's.
      {"below A, larger than A", QRect(100, 1600, 3000, 2000), QRect(0, 0, 3000, 2000)},
  };
  for (const Case& c : cases) EXPECT_EQ(KeptOnAScreen(c.frame, screens), c.kept) << c.what;
  EXPECT_EQ(KeptOnAScreen(QRect(5000, 5000, 10, 10), {}), QRect(5000, 5000, 10, 10)) << "no screens";
}

// The usable area of a 1920 x 1080 screen with a panel of 40 px along its top: (0, 40) to
// (1919, 1079).
TEST(FormPlacement, AFrameIsKeptWholeInsideTheUsableArea) {
  const QRect area(0, 40, 1920, 1040);
  struct Case {
    const char* what;
    QRect frame;
    QRect kept;
  } cases[] = {
      {"inside", QRect(381, 320, 600, 400), QRect(381, 320, 600, 400)},
      {"filling the area", QRect(0, 40, 1920, 1040), QRect(0, 40, 1920, 1040)},
      // Its bottom at 320 + 1030 = 1350: up by 270, to the area's bottom edge.
      {"below the bottom edge", QRect(381, 320, 1040, 1030), QRect(381, 50, 1040, 1030)},
      // Its right edge at 1500 + 600 = 2100: left by 180.
      {"beyond the right edge", QRect(1500, 100, 600, 400), QRect(1320, 100, 600, 400)},
      {"over the panel", QRect(200, 10, 600, 400), QRect(200, 40, 600, 400)},
      {"beyond the left edge", QRect(-50, 500, 600, 400), QRect(0, 500, 600, 400)},
      // Higher than the area: as high as the area, at its top.
      {"higher than the area", QRect(381, 320, 1040, 1300), QRect(381, 40, 1040, 1040)},
      {"larger both ways", QRect(100, 100, 2500, 1300), QRect(0, 40, 1920, 1040)},
  };
  for (const Case& c : cases) EXPECT_EQ(WithinArea(c.frame, area), c.kept) << c.what;
  EXPECT_EQ(WithinArea(QRect(5000, 5000, 10, 10), QRect()), QRect(5000, 5000, 10, 10)) << "no area";
}

TEST(FormPlacement, StoredValuesAreWholeTwipsWithinSixteenBits) {
  EXPECT_EQ(ToStored(1234.4), 1234);
  EXPECT_EQ(ToStored(1234.6), 1235);
  EXPECT_EQ(ToStored(32767.4), 32767);
  EXPECT_EQ(ToStored(40000), 32767);   // a second monitor far to the right
  EXPECT_EQ(ToStored(-40000), -32768);
  EXPECT_EQ(PlacementBytes({1, -2, 0x1234, 32767}), QByteArray::fromHex("0100feff3412ff7f"));
  EXPECT_EQ(PlacementFromBytes(QByteArray::fromHex("0100feff3412ff7f")), (FormPlacement{1, -2, 0x1234, 32767}));
}

TEST(FormPlacement, FileIsEightBytesWrittenInPlaceAndAMissingOneIsNoError) {
  vyntest::TempFolders folders;
  modFiles::FileMkDir();
  SetFormSettingsFolder(SettingsFolder);
  FormPlacement p;
  EXPECT_FALSE(ReadPlacement("frmVynResults", &p));

  WritePlacement("frmVynResults", {100, 200, 3000, 4000});
  EXPECT_EQ(readFileBytes(SettingsFolder + "frmVynResults"), QByteArray::fromHex("6400c800b80ba00f"));
  ASSERT_TRUE(ReadPlacement("frmVynResults", &p));
  EXPECT_EQ(p, (FormPlacement{100, 200, 3000, 4000}));

  // An existing file is overwritten from its start, not truncated.
  writeFileBytes(SettingsFolder + "frmBestLaps", QByteArray::fromHex("00000000000000007a7b"));
  WritePlacement("frmBestLaps", {1, 2, 3, 4});
  EXPECT_EQ(readFileBytes(SettingsFolder + "frmBestLaps"), QByteArray::fromHex("01000200030004007a7b"));

  // A short file is the caller's error (Input past end of file).
  writeFileBytes(SettingsFolder + "frmQualify", QByteArray::fromHex("010002"));
  try {
    ReadPlacement("frmQualify", &p);
    ADD_FAILURE() << "a short file was read";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 62);
  }
  SetFormSettingsFolder("");
}

// A placement written on a full disk fails (error 61) and the file keeps the previous placement,
// not a few new bytes over the old ones: the disk is full after 1 byte, or after 3.
TEST(FormPlacement, AWriteOnAFullDiskLeavesThePreviousPlacementWhole) {
  vyntest::TempFolders folders;
  modFiles::FileMkDir();
  SetFormSettingsFolder(SettingsFolder);
  WritePlacement("frmVynSummary", {1500, 3000, 9000, 4000});
  const QByteArray before = readFileBytes(SettingsFolder + "frmVynSummary");
  for (rlim_t limit : {1, 3}) {
    const int error = vyntest::onFullDisk(limit, [] {
      WritePlacement("frmVynSummary", {0, 0, 600, 500});
      return 0;
    });
    EXPECT_EQ(error, 61) << limit;
    EXPECT_EQ(readFileBytes(SettingsFolder + "frmVynSummary"), before) << limit;
  }
  SetFormSettingsFolder("");
}
