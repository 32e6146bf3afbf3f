#pragma once
// Where every file of the program lives, and the first-run filling of the data folder.
#include "common/datafolders.h"

#include <QString>
#include <QStringList>

namespace vyn {
namespace modFiles {

// The name of the program's folder inside the documents folder.
inline constexpr const char* kDataFolderName = "Quorvel-slotcar-timer";

// The user's documents folder with a closing "/" (created with its parents when missing), or ""
// when there is none.
QString GetMyDocumentsPath();

// Sets the folder variables, then creates and fills the missing folders from the installation
// folder. An error shows "Error n (...) in procedure FileMkDir of Module modFiles" and ends the call.
void FileMkDir();

// Removes what interrupted saves left behind (the temporary files of safe writes cut off by a
// crash or a kill) from the folders the program saves to: the data folder, its settings, racers,
// qualifiers and Stats folders, and the sound and manual folders the first run fills. Files of
// any other name are left alone, and a folder that cannot be read is passed over in silence.
// Called at start-up, after FileMkDir and before any file is written.
void RemoveLeftoverSaves();

// Rewrites racers/Racers.txt with the eight lane name captions, one per line. Errors go to the
// caller (AppError).
void SaveLaneNames(const QStringList& laneCaptions);
// The lane names of racers/Racers.txt, lanes 1..8 in order, read item by item (blanks around a
// name dropped); fewer when the file ends early. A name the program could not have written (a
// control character, too long) reads as "" and the damaged file is told to the operator once.
// A file that cannot be read throws AppError.
QStringList ReadLaneNames();

// The installation folder (the program's own folder unless set) that the first run copies from.
QString installFolder();
void setInstallFolder(const QString& folder);
// Replaces the documents folder (tests, and an operator's machine without one).
void setDocumentsFolder(const QString& folder);

}  // namespace modFiles
}  // namespace vyn
