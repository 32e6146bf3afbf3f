#pragma once
// The race summary and the lap list as fixed-width text (left in shared strings that the save
// commands and the race text file write out) and as printed pages.
#include <QString>

namespace vyn {

class GridModel;

// The texts of the last SaveSummaryToText and SaveLapTimesToText, lines ended by CR LF.
extern QString SummaryTextHeader;
extern QString SummaryTextBody;
extern QString LapTextHeader;
extern QString LapTextBody;

namespace race {

// Fills SummaryTextHeader and SummaryTextBody: one row per place (per lane in practice) with
// name, colour, laps, time, gaps, speed, best, average and median lap, crash laps. In a race
// before any ranking it says "Insufficent data to display summary" and leaves the body empty.
// Disabled lanes get no row.
void SaveSummaryToText();
// SaveSummaryToText, then the header and the body each followed by a line end, as a file holds
// them.
QString SummaryText();
// Prints the summary (landscape). The job is ended when endJob is true or more than 10 racers
// take part; otherwise it stays open for the next printout. A printer that fails shows "There
// was a problem printing to your printer." and the job is left as far as it got.
void PrintSummary(bool endJob);
// Prints a summary as a table shows it (one opened from a data file): the same page, its rows
// from the table's rows 2..lanes + 1, each cell's text at its field's column; the layout (race or
// practice) from the table's titles. The job ends as PrintSummary's.
void PrintSummaryTable(const GridModel& grdSum, int lanes, const QString& title, bool endJob);
// Fills LapTextHeader and LapTextBody: the race title, the colour and name of each column, then
// one line per lap (the leader's laps in a race; in practice while any lane has a time).
void SaveLapTimesToText();
// Prints the lap list and ends the job (the same failure message as PrintSummary).
void PrintLaps();
// Prints a lap list as a table shows it (one opened from a data file): the same page with the
// given title, the colour names and racer names of the table's columns 1..lanes, then each lap
// row as it shows it, its label and times, up to the last row that holds a text. The line of
// place words only for a race's table (its laps start at lap 0). Ends the job as PrintLaps does.
void PrintLapsTable(const GridModel& grdLaps, int lanes, const QString& title);

}  // namespace race
}  // namespace vyn
