/*
 * Decides whether unsaved results may be given up: the two flags pick a row of kUnsaved, the
 * caller's question picks the wording, and a Yes/No box gives the answer.
 */
#include "engine/unsaved.h"

#include "model/racestate.h"
#include "platform/prompts.h"

#include <array>

namespace vyn::race {

namespace {

struct Unsaved {
  bool summary;
  bool laps;
  const char* title;
  const char* exitText;
  const char* resetText;
};

// Each caller keeps its own words.
constexpr std::array<Unsaved, 3> kUnsaved = {{
    {true, true, "Files not saved", "Summary & Lap files have not been saved.", "Summary & Lap files have not be saved."},
    {true, false, "Summary not saved", "Summary file has not been saved.", "Summary file has not be saved."},
    {false, true, "Laps not saved", "Lap file has not been saved.", "Lap file has not be saved."},
}};

}  // namespace

bool UnsavedFilesAccepted(UnsavedQuestion question) {
  const bool summary = g.SummaryNotSaved != 0;
  const bool laps = g.LapsNotSaved != 0;
  // The rows cover each combination with at least one flag set. With both flags clear no row
  // matches, and the result is true without a box.
  for (const Unsaved& row : kUnsaved) {
    if (row.summary != summary || row.laps != laps) continue;
    const bool exit = question == UnsavedQuestion::Exit;
    const QString text = QString::fromLatin1(exit ? row.exitText : row.resetText) +
                         (exit ? QStringLiteral("\r\nDo you want to exit?") : QStringLiteral("\r\nDo you want to Reset?"));
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromLatin1(row.title)) == MsgResult::Yes;
  }
  return true;
}

// Practice is tested first, so the short circuit keeps the box from opening there.
bool ExitQuestions() { return g.IsPractice != 0 || UnsavedFilesAccepted(UnsavedQuestion::Exit); }

}  // namespace vyn::race
