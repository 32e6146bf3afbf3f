#include "platform/ui/bgrcolor.h"

#include <gtest/gtest.h>

using namespace vyn;

TEST(BgrColor, RedIsTheLowByteAndTheTopByteIsNotRead) {
  struct Case {
    int32_t stored;
    int red, green, blue;
  };
  const Case cases[] = {
      {0x000000FF, 255, 0, 0},        // red
      {0x0000FF00, 0, 255, 0},        // green
      {0x00FF0000, 0, 0, 255},        // blue
      {0x000080FF, 255, 128, 0},      // the lane colour "Orange"
      {0x00C0C0C0, 192, 192, 192},    // the lane colour "Grey"
      {0x7F0000FF, 255, 0, 0},        // a top byte that is not a colour
      {-1, 255, 255, 255},            // every bit set
  };
  for (const Case& c : cases) {
    const QColor color = bgrColor(c.stored);
    EXPECT_EQ(color, QColor(c.red, c.green, c.blue)) << std::hex << c.stored;
    EXPECT_EQ(color.alpha(), 255) << std::hex << c.stored;
  }
}
