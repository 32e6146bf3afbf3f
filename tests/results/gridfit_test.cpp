// Fitting a table's texts: the widths a window gives its columns stand while every text fits;
// a column whose text needs more gets it, the others give way, and then the font shrinks.
#include "results/gridfit.h"

#include <gtest/gtest.h>

using namespace vyn;

namespace {
// A column of n characters, each as wide in pixels as the font is in points.
gridfit::ColumnNeed charsWide(std::vector<int> chars) {
  return [chars](int c, double points) { return int(chars[size_t(c)] * points); };
}
}  // namespace

TEST(GridFit, TheGivenWidthsStandWhileEveryTextFitsAndGiveWayToATextThatDoesNot) {
  struct Case {
    const char* what;
    std::vector<int> chars;
    int room;
    double fontSize;
    std::vector<int> widths;
  };
  const std::vector<int> given = {100, 100, 100};
  const Case cases[] = {
      // Needs 50 each at 10 points: the given widths.
      {"all fit", {5, 5, 5}, 300, 10, {100, 100, 100}},
      // The first needs 150: the other two give up 25 each (150 + 75 + 75 = 300).
      {"one too narrow", {15, 5, 5}, 300, 10, {150, 75, 75}},
      // 250 of needs in 200: 8 points is the largest quarter step that fits (120 + 40 + 40;
      // 8.25 needs 123 + 41 + 41).
      {"too little room", {15, 5, 5}, 200, 8, {120, 40, 40}},
      // Not even 6 points fit into 50: the needs at 6 points, and the table scrolls.
      {"no room", {15, 5, 5}, 50, 6, {90, 30, 30}},
  };
  for (const Case& c : cases) {
    const gridfit::Fit fit = gridfit::ShrinkToFit(given, c.room, 10, 6, charsWide(c.chars));
    EXPECT_EQ(fit.fontSize, c.fontSize) << c.what;
    EXPECT_EQ(fit.widths, c.widths) << c.what;
  }
}

TEST(GridFit, WideningKeepsTheFontAndMakesOnlyTheColumnsThatNeedItWider) {
  EXPECT_EQ(gridfit::Widen({100, 100, 100}, 10, charsWide({15, 5, 0})), (std::vector<int>{150, 100, 100}));
}
