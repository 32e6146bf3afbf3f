#pragma once
// The event's result files not saved yet: one table of the questions asked before they are lost,
// in the words of each caller (the end of the program, race control's reset).
#include <QString>

namespace vyn::race {

// Who asks: the end of the program ("Do you want to exit?") or the reset of the event ("Do you
// want to Reset?").
enum class UnsavedQuestion { Exit, Reset };

// With the summary or the lap file of the event not saved (g.SummaryNotSaved, g.LapsNotSaved),
// asks the caller's question, Yes or No; true when nothing is unsaved or the answer is Yes.
bool UnsavedFilesAccepted(UnsavedQuestion question);

// Before the program ends: practice asks nothing; outside it, the questions about the unsaved
// files. True to go on.
bool ExitQuestions();

}  // namespace vyn::race
