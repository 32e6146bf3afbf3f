#pragma once
// The running text record of an event in the data folder: after each heat a block of results and
// a block of lap times are appended to TAB-separated text files (Windows-1252, CR LF), and at
// start-up the running file "DefaultRaceFile.txt" is put aside when it has grown large.
#include <QString>
#include <cstdint>

namespace vyn {

namespace modSaveData {

// The running result files of the data folder: every heat of a heat race appends its heat block
// to the first, its heat block and then its lap block to the second.
inline constexpr const char* kRaceFileName = "DefaultRaceFile.txt";
inline constexpr const char* kRaceFileWithLapsName = "DefaultRaceFileWithLaps.txt";

// Appends the heat block of the current heat to the file of that name in the data folder, after
// taking out the start of a block that an earlier append left cut short (TakeOutCutBlock). A file
// that cannot be written is reported ("Error n (...) in procedure SaveHeatResults of Module
// modSaveData") and the call returns; the end of the heat goes on.
void SaveHeatResults(const QString& fileName);
// Appends the lap block of the current heat (reported the same way, procedure SaveLapTimes).
void SaveLapTimes(const QString& fileName);
// Builds the summary text and appends its header and body, each followed by a line end
// (reported the same way, procedure SaveSummaryLaps).
void SaveSummaryLaps(const QString& fileName);
// The heat block and lap block as text, for the writers above and for tests.
QString HeatResultsText();
QString LapTimesText();
// An append cut off by a kill or a crash leaves the start of a block at the end of a result file.
// Whole blocks are told by their own bytes, as the writers above shape them:
// - a heat block: the event's separator of three empty lines before heat 1, the line "Heat h of
//   n" with its date and time (two TABs), the title line "Racers" with a "Lane i" column per lane,
//   then one line per racer, its name padded to 15 characters and a TAB after it, with lanes + 3
//   TABs in all;
// - a lap block, after each heat block of the file with laps: the lane titles, "Lap" and the lane
//   racers' names, one line per lap (its number, lanes + 1 TABs), then four empty lines.
// Every line ends with CR LF. TakeOutCutBlock cuts the file of that name in the data folder back
// to where its whole blocks end, when it ends with the start of a block cut short; a file that
// ends with a whole block, or holds what these writers never wrote, is left as it is. A heat block
// of a file without laps is whole once it has a racer line: one cut at the end of a racer line
// cannot be told from the block of a smaller field. The file with laps (kRaceFileWithLapsName)
// ends each heat with its lap block; every other file is one of heat blocks. A missing file is
// left; errors go to the caller.
void TakeOutCutBlock(const QString& fileName);
// At start-up: TakeOutCutBlock for both running files; a file that cannot be read is left.
void TakeOutCutBlocks();
// Puts "DefaultRaceFile.txt" aside as "DefaultRaceFile<yyyy mm>.txt" when it holds more than
// 50000 bytes (a second archive in one month gets "-2", "-3" ...). Errors go to the caller.
void CheckDefaultRaceFile();
// The file's size in bytes; AppError 53 when it is missing.
int64_t GetFileSize(const QString& path);
// The file name in the data folder of a name given by a caller: the folder separators and
// control characters that a race format name may bring are taken out, so the file stays there.
QString DataFilePath(const QString& fileName);

}  // namespace modSaveData

namespace modFlexGrid {
// "yyyy mm dd, H-MM" of now: the date stamp of spreadsheet names and of the race file archive.
QString ExcelDateStamp();
}  // namespace modFlexGrid

}  // namespace vyn
