#pragma once
// The settings that a new installation starts with. The copies shipped in the installation's
// VynDat folder are written from these by the program's own writers
// (tests/settings/write_default_settings), so the shipped bytes are exactly what the program writes.
#include "model/raceformat.h"
#include "settings/installation.h"
#include "settings/options.h"
#include "settings/pointsystemfile.h"
#include "settings/racescreen.h"
#include "settings/sounds.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace vyn {

InstallationFile defaultInstallation();
LaneArray<float> defaultSpeedMultipliers();
OptionsFile defaultOptions();
SoundsFile defaultSounds();
RaceLagFile defaultRaceLag();
int16_t defaultFormHeight();
PointSystemFile defaultPointSystem();
RaceFormatRecord defaultRaceFormat();

// Every shipped settings file: file name -> bytes.
QMap<QString, QByteArray> defaultSettingsFiles();

}  // namespace vyn
