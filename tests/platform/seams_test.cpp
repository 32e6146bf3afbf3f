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
