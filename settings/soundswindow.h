#pragma once
// The sound settings window's logic without the window: its load, OK, the lap-sound file choice
// and the test plays.
#include "settings/sounds.h"

#include <QString>
#include <QStringList>

namespace vyn::soundswindow {

inline constexpr const char* kInstructionText = "Click on \"Change\" Button to change Wav file then select wav file";

// The window's load: the sound settings as saved (VynSounds.dat was read, and a failure reported,
// at start-up); a lap sound name that is not a plain file name shows as none.
SoundsFile Form_Load();

// cmdOK_Click: the switches take the form's values and VynSounds.dat is written whole (beside,
// then renamed: a failed write keeps the previous file). A failure shows its description; the
// window closes either way.
void cmdOK_Click(const SoundsFile& form);

// The wave files of the lap-sound folder that can be chosen (".wav" in any case), in name order.
QStringList LapSoundFiles();
// The caption of a picked file: each word capitalised. A name that is not a plain file name
// gives "".
QString PickedFileName(const QString& file);
// "Select" CR LF and the caption of the lap sound being picked.
QString SelectCaption(int lapSound);

// cmdTest(k): plays the lap sound shown from the lap-sound folder.
void cmdTest_Click(const QString& shownFile);
// A press on a race sound of the list: plays its file from the race-sound folder.
void PlayRaceSound(int raceSound);

}  // namespace vyn::soundswindow
