/*
 * Defines the shared folder paths once for all including code.
 */
#include "common/datafolders.h"

namespace vyn {

QString DataFolder;
QString SettingsFolder;
QString QualifiersFolder;
QString LapSoundFolder;
QString SoundFolder;
QString ManualsFolder;

}  // namespace vyn
