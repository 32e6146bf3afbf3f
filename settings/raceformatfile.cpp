#include "settings/raceformatfile.h"

#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"
#include "model/racestate.h"
#include "settings/modfiles.h"

#include <QFileInfo>

namespace vyn {

namespace modVynTimer {

void SaveRaceFormatFile(const QString& file, const RaceFormatRecord& rf) {
  // The image from the first byte; an existing longer file keeps its tail. One safe write of the
  // whole file: a full disk or a crash leaves the previous file as it was.
  writeFileHead(SettingsFolder + file, raceFormatImage(rf));
}

int16_t DataFileStatus(const QString& file) {
  const QFileInfo info(resolveCase(SettingsFolder + file));
  if (!info.exists() || !info.isFile()) return -1;
  return info.size() > 0 ? 1 : 0;
}

}  // namespace modVynTimer

namespace frmVynRaceFormat {

void LoadRaceFormatFile(const QString& file, RaceFormatRecord& rf) {
  if (modVynTimer::DataFileStatus(file) <= 0) {
    SetRaceFormatDefaults(rf, g.NumLanes);
    g.DemoMode = 1;
    modVynTimer::SaveRaceFormatFile(file, rf);
  }
  readRaceFormatImage(readFileBytes(SettingsFolder + file), rf);
  clampRaceFormat(rf);
}

}  // namespace frmVynRaceFormat
}  // namespace vyn
