#include "platform/services.h"

#include <gtest/gtest.h>

using namespace vyn;

TEST(Seams, ScriptedPromptsAnswerWithoutWaiting) {
  ScopedTestServices seams;
  // Nothing scripted: the default button, the default text, Cancel for a file dialog.
  EXPECT_EQ(MsgBox("Save?", MsgButtons::YesNo, MsgIcon::Question, "t", 1), MsgResult::No);
  EXPECT_EQ(services().prompts().input({"Name", "", "Bob"}), std::optional<QString>("Bob"));
  EXPECT_EQ(services().prompts().openFile({}), std::nullopt);
  seams.prompts.answerMessage(MsgResult::Yes);
  seams.prompts.answerFile(QStringLiteral("/tmp/a.txt"));
  EXPECT_EQ(MsgBox("Again?", MsgButtons::YesNo), MsgResult::Yes);
  EXPECT_EQ(services().prompts().saveFile({}), std::optional<QString>("/tmp/a.txt"));
  EXPECT_EQ(seams.prompts.messageTexts(), (QStringList{"Save?", "Again?"}));
  EXPECT_EQ(seams.prompts.messages().front().icon, MsgIcon::Question);
}

TEST(Seams, ManualClockMovesOnlyWhenTold) {
  ScopedTestServices seams;
  EXPECT_EQ(services().clock().monotonicMs(), 0);
  Delay(200);
  Delay(-5);
  EXPECT_EQ(services().clock().monotonicMs(), 200);
  EXPECT_EQ(seams.clock.waits(), (QVector<int32_t>{200, -5}));
  seams.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(20, 30)));
  EXPECT_EQ(services().clock().now(), QDateTime(QDate(2026, 12, 17), QTime(20, 30)));
}

TEST(Seams, RandomValuesStayInTheUnitInterval) {
  UniformRandom r(1);
  for (int i = 0; i < 10000; ++i) {
    const double v = r.next();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
  }
  SequenceRandom s({0.1, 0.9});
  EXPECT_EQ(s.next(), 0.1);
  EXPECT_EQ(s.next(), 0.9);
  EXPECT_EQ(s.next(), 0.1);
}

TEST(Seams, TestServicesAreRemovedAfterwards) {
  Clock* builtIn = &services().clock();
  {
    ScopedTestServices seams;
    EXPECT_EQ(&services().clock(), &seams.clock);
  }
  EXPECT_EQ(&services().clock(), builtIn);
}

// A notice of 400 x 150 pixels (frame included) on a screen whose usable area is 1920 x 1040.
TEST(Seams, ANoticeTakesTheCornerThatCoversTheLeastOfTheLaneRowsThenOfItsWindow) {
  struct Case {
    const char* what;
    QRect usable;
    QRect keepInView;
    QRect window;
    QPoint corner;
  };
  const QRect screen(0, 0, 1920, 1040);
  const Case cases[] = {
      {"everything clear: top right", screen, QRect(460, 300, 1000, 400), QRect(440, 200, 1040, 600), {1520, 0}},
      {"nothing to keep in view, on a second screen", QRect(1920, 0, 1280, 1024), QRect(), QRect(), {2800, 0}},
      {"the window at the top right: bottom right", screen, QRect(1000, 0, 920, 400), QRect(1000, 0, 920, 600),
       {1520, 890}},
      // The window fills the screen; its lane rows, y 40..919, leave 30 rows of a bottom corner to the
      // notice against 110 of a top one.
      {"a full screen: the corner over the fewest lane rows", screen, QRect(0, 40, 1920, 880), screen, {1520, 890}},
      // Lane rows clear of every corner, a window down the right edge: the left.
      {"then clear of the window", screen, QRect(1400, 500, 520, 100), QRect(1400, 0, 520, 1040), {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vyn::NoticeCorner(c.usable, QSize(400, 150), c.keepInView, c.window), c.corner) << c.what;
  }
}
