#pragma once
// The running text record of an event in the data folder: after each heat a block of results and
// a block of lap times are appended to TAB-separated text files (Windows-1252, CR LF), and at
// start-up the running file "DefaultRaceFile.txt" is put aside when it has grown large.
#include <QString>
#include <cstdint>

namespace vyn {

namespace modSaveData {

// Appends the heat block of the current heat to the file of that name in the data folder. A file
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
