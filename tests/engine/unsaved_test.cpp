// The questions about the event's unsaved result files, in the words of each caller: the end of
// the program and race control's reset.
#include "engine/unsaved.h"

#include "enginefixture.h"

using namespace vyn;

namespace {

class Unsaved : public vyntest::EngineTest {};

TEST_F(Unsaved, EachCallerAsksInItsOwnWordsAndNoKeepsTheFiles) {
  struct Case {
    int16_t summary, laps;
    race::UnsavedQuestion question;
    const char* text;  // null: nothing is asked
    const char* title;
  };
  using Q = race::UnsavedQuestion;
  const Case cases[] = {
      {-1, -1, Q::Exit, "Summary & Lap files have not been saved.\r\nDo you want to exit?", "Files not saved"},
      {-1, 0, Q::Exit, "Summary file has not been saved.\r\nDo you want to exit?", "Summary not saved"},
      {0, -1, Q::Exit, "Lap file has not been saved.\r\nDo you want to exit?", "Laps not saved"},
      {0, 0, Q::Exit, nullptr, nullptr},
      {-1, -1, Q::Reset, "Summary & Lap files have not be saved.\r\nDo you want to Reset?", "Files not saved"},
      {-1, 0, Q::Reset, "Summary file has not be saved.\r\nDo you want to Reset?", "Summary not saved"},
      {0, -1, Q::Reset, "Lap file has not be saved.\r\nDo you want to Reset?", "Laps not saved"},
      {0, 0, Q::Reset, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
      const std::string what = std::string(c.text ? c.text : "nothing unsaved") +
                               (answer == MsgResult::Yes ? " / Yes" : " / No");
      g.SummaryNotSaved = c.summary;
      g.LapsNotSaved = c.laps;
      seams.prompts.clear();
      seams.prompts.answerMessage(answer);
      const bool accepted = race::UnsavedFilesAccepted(c.question);
      if (!c.text) {
        EXPECT_TRUE(accepted) << what;
        EXPECT_TRUE(seams.prompts.messages().isEmpty()) << what;
        continue;
      }
      EXPECT_EQ(accepted, answer == MsgResult::Yes) << what;
      ASSERT_EQ(seams.prompts.messages().size(), 1) << what;
      EXPECT_EQ(seams.prompts.messages()[0].text, c.text);
      EXPECT_EQ(seams.prompts.messages()[0].title, c.title);
      EXPECT_EQ(seams.prompts.messages()[0].buttons, MsgButtons::YesNo);
      EXPECT_EQ(seams.prompts.messages()[0].icon, MsgIcon::Exclamation);
      EXPECT_EQ(g.SummaryNotSaved, c.summary) << what << ": asking changes nothing";
      EXPECT_EQ(g.LapsNotSaved, c.laps) << what;
    }
  }
}

TEST_F(Unsaved, ExitAsksOutsidePracticeOnly) {
  g.SummaryNotSaved = -1;
  g.LapsNotSaved = -1;
  g.IsPractice = -1;
  EXPECT_TRUE(race::ExitQuestions());
  EXPECT_TRUE(seams.prompts.messages().isEmpty());

  g.IsPractice = 0;
  seams.prompts.answerMessage(MsgResult::No);
  EXPECT_FALSE(race::ExitQuestions());
  ASSERT_EQ(seams.prompts.messages().size(), 1);
  EXPECT_EQ(seams.prompts.messages()[0].title, "Files not saved");
  seams.prompts.answerMessage(MsgResult::Yes);
  EXPECT_TRUE(race::ExitQuestions());
}

// The reset of the event lets the unsaved files go once the operator said Yes; No keeps them
// unsaved and the event as it was.
TEST_F(Unsaved, ResetClearsTheUnsavedFlagsOnlyOnYes) {
  for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    vyntest::raceFormat(RaceTypes::LapRace, 10);
    raceScreen.cmdStartState = StartButton::Reset;
    g.SummaryNotSaved = -1;
    g.LapsNotSaved = 0;
    seams.prompts.clear();
    seams.prompts.answerMessage(answer);
    race::cmdStart_Click();
    ASSERT_EQ(seams.prompts.messages().size(), 1);
    EXPECT_EQ(seams.prompts.messages()[0].title, "Summary not saved");
    const bool yes = answer == MsgResult::Yes;
    EXPECT_EQ(g.SummaryNotSaved, yes ? 0 : -1);
    EXPECT_EQ(g.LapsNotSaved, 0);
    EXPECT_EQ(startButtonCaption(raceScreen.cmdStartState), yes ? "Start" : "Reset");
  }
}

}  // namespace
