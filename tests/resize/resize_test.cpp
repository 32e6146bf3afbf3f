#include "resize/resize_class.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using vynresize::Resize_Class;

namespace {

// A window whose controls are placed by position, at 400 x 300: a label with a 10 pt font, a
// button inside a plain frame, and a horizontal line from x 40 to 240 at y 100, 2 px wide.
struct PositionedWindow {
  QWidget frm;
  QLabel* label = new QLabel(QStringLiteral("Lane 1"), &frm);
  QFrame* box = new QFrame(&frm);
  QPushButton* button = new QPushButton(QStringLiteral("Start"), box);
  QFrame* line = new QFrame(&frm);

  PositionedWindow() {
    frm.resize(400, 300);
    label->setGeometry(40, 30, 100, 20);
    QFont f = label->font();
    f.setPointSizeF(10);
    label->setFont(f);
    box->setGeometry(200, 150, 120, 60);
    button->setGeometry(10, 10, 100, 30);
    QFont bf = button->font();
    bf.setPointSizeF(8);
    button->setFont(bf);
    line->setFrameShape(QFrame::HLine);
    line->setLineWidth(2);
    line->setGeometry(40, 99, 200, 3);  // centre row 100
  }
};

}  // namespace

// Doubling both sides doubles every place and size, inside containers too; the font doubles.
// Unequal ratios (width x 2, height x 1.5) scale each side by its own ratio and the font by the
// smaller one.
TEST(ResizeClass, ScalesPlacesBySideAndFontsByTheSmallerRatio) {
  struct Case {
    int width, height;
    QRect label, box, button;
    double labelFont, buttonFont;
  };
  const Case cases[] = {
      {800, 600, {80, 60, 200, 40}, {400, 300, 240, 120}, {20, 20, 200, 60}, 20.0, 16.0},
      {800, 450, {80, 45, 200, 30}, {400, 225, 240, 90}, {20, 15, 200, 45}, 15.0, 12.0},
  };
  for (const Case& c : cases) {
    PositionedWindow w;
    Resize_Class r;
    r.InitResizeClass(&w.frm);
    ASSERT_TRUE(r.Initialized());
    w.frm.resize(c.width, c.height);
    r.ResizeControls(&w.frm);
    EXPECT_EQ(w.label->geometry(), c.label) << c.width << "x" << c.height;
    EXPECT_EQ(w.box->geometry(), c.box);
    EXPECT_EQ(w.button->geometry(), c.button);
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), c.labelFont);
    EXPECT_DOUBLE_EQ(w.button->font().pointSizeF(), c.buttonFont);
    EXPECT_EQ(r.LastScaleWidth(), c.width);
    EXPECT_EQ(r.LastScaleHeight(), c.height);
  }
}

// A line's end points follow width and height; its width follows the smaller ratio.
TEST(ResizeClass, LineEndsScaleBySideAndItsWidthByTheSmallerRatio) {
  PositionedWindow w;
  Resize_Class r;
  r.InitResizeClass(&w.frm);
  w.frm.resize(800, 900);  // x 2, y 3
  r.ResizeControls(&w.frm);
  const QRect g = w.line->geometry();
  EXPECT_EQ(g.left(), 80);
  EXPECT_EQ(g.left() + g.width(), 480);
  EXPECT_EQ(g.top() + g.height() / 2, 300);
  EXPECT_EQ(w.line->lineWidth(), 4);
}

// The first call on a fresh object only records; a later call at the same size (a move) changes
// nothing, even a control moved by hand since.
TEST(ResizeClass, FirstCallRecordsAndAnUnchangedSizeMovesNothing) {
  PositionedWindow w;
  Resize_Class r;
  w.frm.resize(800, 600);
  r.ResizeControls(&w.frm);
  EXPECT_TRUE(r.Initialized());
  EXPECT_EQ(w.label->geometry(), QRect(40, 30, 100, 20));
  EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), 10.0);

  w.label->move(5, 5);
  r.ResizeControls(&w.frm);
  EXPECT_EQ(w.label->geometry(), QRect(5, 5, 100, 20));

  // Back to the size it was recorded at from elsewhere: recorded places again.
  w.frm.resize(400, 300);
  r.ResizeControls(&w.frm);
  EXPECT_EQ(w.label->geometry(), QRect(20, 15, 50, 10));
}

// Nothing is recorded at a zero size (the fractions would collapse every control later), and a
// minimized window is left alone; a control added after the recording keeps its place, and the
// recorded ones still get theirs.
TEST(ResizeClass, ZeroSizeMinimizedAndLaterControlsAreLeftAlone) {
  PositionedWindow w;
  Resize_Class r;
  w.frm.resize(0, 0);
  r.InitResizeClass(&w.frm);
  EXPECT_FALSE(r.Initialized());

  w.frm.resize(400, 300);
  r.InitResizeClass(&w.frm);
  ASSERT_TRUE(r.Initialized());
  auto* added = new QLabel(QStringLiteral("late"), &w.frm);
  added->setGeometry(1, 2, 30, 40);

  w.frm.showMinimized();
  w.frm.resize(800, 600);
  r.ResizeControls(&w.frm);
  EXPECT_EQ(w.label->geometry(), QRect(40, 30, 100, 20));

  w.frm.showNormal();
  r.ResizeControls(&w.frm);
  EXPECT_EQ(w.label->geometry(), QRect(80, 60, 200, 40));
  EXPECT_EQ(added->geometry(), QRect(1, 2, 30, 40));

  delete w.label;  // a control destroyed since the recording is skipped
  w.frm.resize(1200, 900);
  r.ResizeControls(&w.frm);
  EXPECT_EQ(w.button->geometry(), QRect(30, 30, 300, 90));
}

// Controls placed by a layout keep the geometry the layout gives them; only their font scales.
TEST(ResizeClass, LaidOutControlsKeepTheirLayoutAndScaleTheirFont) {
  QWidget frm;
  auto* row = new QHBoxLayout(&frm);
  auto* label = new QLabel(QStringLiteral("Laps"));
  QFont f = label->font();
  f.setPointSizeF(12);
  label->setFont(f);
  row->addWidget(label);
  frm.resize(400, 300);
  frm.show();
  Resize_Class r;
  r.InitResizeClass(&frm);
  frm.resize(1200, 600);  // x 3, x 2
  r.ResizeControls(&frm);
  EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 24.0);
  EXPECT_EQ(label->geometry(), row->itemAt(0)->geometry());
}
