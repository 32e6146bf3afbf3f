/*
 * Keeps the race-format record in a file under SettingsFolder. Loading asks for the file's status
 * first: a missing or empty file is written with the defaults and DemoMode is set, then the same
 * read path runs, so a fresh file and an old one both end in clampRaceFormat. Failures leave as
 * AppError for the caller.
 */
#include "setup/raceformat.h"

#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"
#include "engine/racestate.h"
#include "settings/modfiles.h"
#include "setup/rotation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vyn {

namespace modVynTimer {

void SaveRaceFormatFile(const QString& file, const RaceFormatRecord& rf) {
  const QString path = resolveCase(SettingsFolder + file);
  const QByteArray image = raceFormatImage(rf);
  QFile out(path);
  // Written from the first byte; an existing longer file keeps its tail.
  if (!out.open(QIODevice::ReadWrite)) {
    if (!QFileInfo(path).absoluteDir().exists()) throw AppError(ErrorNo::PathNotFound);
    if (out.error() == QFileDevice::PermissionsError) throw AppError(ErrorNo::PermissionDenied);
    throw AppError(ErrorNo::PathFileAccessError);
  }
  // The flush belongs to the test: write may only fill a buffer, and a full disk can show first
  // when it is emptied.
  if (!out.seek(0) || out.write(image) != image.size() || !out.flush()) throw AppError(ErrorNo::DiskFull);
}

// Gives -1 for a missing path or a folder, 0 for an empty file, 1 for content; LoadRaceFormatFile
// writes defaults for the first two.
int16_t DataFileStatus(const QString& file) {
  const QFileInfo info(resolveCase(SettingsFolder + file));
  if (!info.exists() || !info.isFile()) return -1;
  return info.size() > 0 ? 1 : 0;
}

}  // namespace modVynTimer

namespace frmVynRaceFormat {

void DefaultRaceFormatFile() {
  SetRaceFormatDefaults(g.RaceFormat, g.NumLanes);
  modRotation::ShowLaneSequences();
  g.DemoMode = 1;
  modVynTimer::SaveRaceFormatFile(QString::fromLatin1(kRaceFormatFileName), g.RaceFormat);
}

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
