#pragma once
// The folders the program's files live in, each ending with "/". Set at start-up by
// modFiles::FileMkDir (settings/modfiles); empty before.
#include <QString>

namespace vyn {

extern QString DataFolder;
extern QString SettingsFolder;
extern QString QualifiersFolder;
extern QString LapSoundFolder;
extern QString SoundFolder;
extern QString ManualsFolder;

}  // namespace vyn
