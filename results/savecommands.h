#pragma once
// The save, export and print commands of the result windows, without their windows: each works
// on the tables of `resultGrids`. A save says "File ... has been saved" and clears its not-saved
// flag only when the file was written; a file that could not be written is reported ("Error n
// (...) in procedure ... of Form ...") and the flag stays. Cancelling a dialog writes nothing.
#include <QString>

namespace vyn::resultCommands {

// Race results window: the results table to a spreadsheet (default name: data folder and date
// stamp). True when written.
bool ResultsSaveToExcel();

// Summary window. Save To TextFile: a name holding ".txt" gets the summary text, any other name
// the summary data file.
bool SummarySaveToTextFile();
bool SummarySaveToExcel();
// Prints the summary of the race, or the rows of a summary opened from a data file.
void SummaryPrint();

// Lap times window. Save To TextFile: a name holding ".txt" gets the lap text, any other name the
// lap data file. Save to Excel exports the lap table as it stands (default name in "Stats" of the
// data folder).
bool LapsSaveToTextFile();
bool LapsSaveToExcel();
// Prints the lap list of the race, or the laps and names of a lap table opened from a data file.
void LapsPrint();

// The end of a heat's export: the lap table filled from the race first, then exported as the lap
// window's Save to Excel does.
bool SaveLapsToExcel();

}  // namespace vyn::resultCommands
