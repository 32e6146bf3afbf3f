/*
 * Moves the installation settings, the lane speed multipliers and the master password between
 * their files and memory, and supplies the lists whose positions the installation file stores.
 * Parsing and text building are kept apart from file access, and each reader must take its items
 * in the order its writer puts them. The two settings readers treat bad items differently: the
 * installation reader stops with an exception, while the multiplier reader puts in a default and
 * reports the damage.
 */
#include "settings/installation.h"

#include "common/apperror.h"
#include "common/filenames.h"
#include "common/itemform.h"
#include "common/textfile.h"
#include "settings/defaults.h"
#include "settings/filedamage.h"
#include "settings/modfiles.h"
#include "settings/passwordhash.h"

#include <QFile>
#include <cmath>
#include <optional>

namespace vyn {
namespace {

// Both ends are included, and width pads with zeros: numbers(0, 10, 2) gives "00", "01" up to
// "10".
QStringList numbers(int first, int last, int width = 1) {
  QStringList out;
  for (int i = first; i <= last; ++i) out << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
  return out;
}

// The installation file stores a position in this table, so inserting or reordering entries would
// change the meaning of files already written; position 7 is 24, shown as "1:24".
constexpr std::array<int16_t, 13> kScaleFactors = {1, 2, 4, 8, 10, 12, 18, 24, 25, 32, 43, 64, 72};
// Runs parallel to laneColorNames and must keep the same order. Red is in the lowest byte:
// position 6, "Red", is 0xFF.
constexpr std::array<int32_t, 8> kLaneColors = {0xFFFF, 0xFF00, 0xFF8080, 0xFFFFFF, 0xFF00FF, 0x80FF, 0xFF, 0xC0C0C0};

// The name is appended as it is, so SettingsFolder has to end with its separator.
QString path(const char* name) { return SettingsFolder + QString::fromLatin1(name); }

}  // namespace

QStringList laneCountList() { return numbers(1, 8); }
QStringList scaleList() {
  QStringList out;
  for (int16_t n : kScaleFactors) out << QStringLiteral("1:%1").arg(n);
  return out;
}
QStringList relayTypeList() {
  return {QStringLiteral("None"), QStringLiteral("Normally Closed Contacts"), QStringLiteral("Normally Open Contacts")};
}
QStringList sensorTypeList() { return {QStringLiteral("Reed Switches/Dead Strip"), QStringLiteral("Infrared Sensors")}; }
QStringList debounceList() { return numbers(1, 4); }
QStringList laneColorNames() {
  return {QStringLiteral("Yellow"), QStringLiteral("Green"),  QStringLiteral("Blue"), QStringLiteral("White"),
          QStringLiteral("Purple"), QStringLiteral("Orange"), QStringLiteral("Red"),  QStringLiteral("Grey")};
}
QStringList trackNumberList() { return numbers(0, 10, 2); }

bool laneColorValue(const QString& name, int32_t* color) {
  // The match is exact, including case; when the name is not found, the caller's colour is left
  // untouched.
  const qsizetype i = laneColorNames().indexOf(name);
  if (i < 0) return false;
  *color = kLaneColors[size_t(i)];
  return true;
}

bool scaleFactorOf(const QString& scaleText, int16_t* factor) {
  const qsizetype i = scaleList().indexOf(scaleText);
  if (i < 0) return false;
  *factor = kScaleFactors[size_t(i)];
  return true;
}

float speedMultiplier(float trackLengthFeet, int scaleFactor) {
  // Feet become miles, a lap per second becomes a lap per hour, and the scale enlarges the result.
  // For 44 feet at 1:32 that is 44 / 5280 * 3600 * 32 = 960, so a 10 second lap shows 96. The work
  // is done in double and rounded to single once, at the end.
  return float(double(trackLengthFeet) / 5280.0 * 3600.0 * double(scaleFactor));
}

QString listText(const QStringList& list, int index) {
  return index >= 0 && index < list.size() ? list.at(index) : QString();
}

void readInstallationItems(const QString& text, InstallationFile& f) {
  // The items carry no names, so the order of these reads is the file format. Values go straight
  // into f, so a caller that wants all or nothing must read into a copy.
  ItemReader r(text);
  f.LanesIndex = r.readInt16();
  f.ScaleIndex = r.readInt16();
  f.RelayIndex = r.readInt16();
  f.SensorType = r.readInt16();
  f.CommPort = r.readInt16();
  // Each per-lane group is complete before the next starts: eight colour indexes, then eight
  // colours, not pairs by lane.
  for (int lane = 1; lane <= kMaxLanes; ++lane) f.ColorIndexByLane[size_t(lane)] = r.readInt16();
  for (int lane = 1; lane <= kMaxLanes; ++lane) f.ColorByLane[size_t(lane)] = r.readInt32();
  for (int lane = 1; lane <= kMaxLanes; ++lane) f.DisabledByLane[size_t(lane)] = r.readInt16();
  for (int lane = 1; lane <= kMaxLanes; ++lane) f.TrackLengthByLane[size_t(lane)] = r.readSingle();
  f.SellTimeEnabled = r.readInt16();
  f.TrackName = r.readString();
  f.DebounceIndex = r.readInt16();
  f.PasswordEnabled = r.readInt16();
  f.SettingsPassword = r.readString();
  f.SellTimeHardware = r.readInt16();
  f.DemoMode = r.readInt16();
  f.WirelessSellTime = r.readInt16();
  f.TrackNumber = r.readString();
}

QString installationFileText(const InstallationFile& f) {
  ItemWriter w;
  w.write(int(f.LanesIndex)).write(int(f.ScaleIndex)).write(int(f.RelayIndex)).write(int(f.SensorType));
  w.write(int(f.CommPort));
  for (int lane = 1; lane <= kMaxLanes; ++lane) w.write(int(f.ColorIndexByLane[size_t(lane)]));
  for (int lane = 1; lane <= kMaxLanes; ++lane) w.write(int(f.ColorByLane[size_t(lane)]));
  for (int lane = 1; lane <= kMaxLanes; ++lane) w.write(int(f.DisabledByLane[size_t(lane)]));
  for (int lane = 1; lane <= kMaxLanes; ++lane) w.write(f.TrackLengthByLane[size_t(lane)]);
  w.write(int(f.SellTimeEnabled)).write(f.TrackName).write(int(f.DebounceIndex)).write(int(f.PasswordEnabled));
  // This is the one item transformed on the way out, so reading the text back can give a different
  // SettingsPassword from the one in f.
  w.write(storedPasswordForm(f.SettingsPassword));
  w.write(int(f.SellTimeHardware)).write(int(f.DemoMode)).write(int(f.WirelessSellTime)).write(f.TrackNumber);
  return w.endLine().text();
}

void readInstallationFile(InstallationFile& f) { readInstallationItems(readAnsiFile(path(kInstallationFileName)), f); }

void writeInstallationFile(const InstallationFile& f) {
  // The text carries the stored password, hence the owner-only access that the multiplier file
  // does without.
  writeAnsiFile(path(kInstallationFileName), installationFileText(f), WriteMode::Replace, FileAccess::OwnerOnly);
}

bool isShowableSpeedMultiplier(float multiplier) {
  // The limit is strict and covers both signs: 999999 passes, while 1000000, infinity and NaN do
  // not.
  return std::isfinite(multiplier) && std::fabs(multiplier) < 1e6f;
}

bool readSpeedMultiplierItems(const QString& text, LaneArray<float>& multipliers, int lanes) {
  const LaneArray<float> shipped = defaultSpeedMultipliers();
  ItemReader r(text);
  bool sound = true;
  for (int lane = 1; lane <= kMaxLanes; ++lane) {
    std::optional<float> item;
    // Caught for each item, so a bad one costs only its own lane the value from the file, and the
    // loop goes on to the next lane.
    try {
      item = r.readSingle();
    } catch (const AppError&) {
      sound = false;
    }
    if (item && !isShowableSpeedMultiplier(*item)) {
      item.reset();
      sound = false;
    }
    // All eight items are read and checked even when fewer lanes are in use: with lanes at 4, a
    // bad item for lane 6 makes the file unsound but changes no multiplier.
    if (lane <= lanes) multipliers[size_t(lane)] = item.value_or(shipped[size_t(lane)]);
  }
  // A ninth item also makes the text unsound, although every lane has taken its value by then.
  return sound && r.atEnd();
}

QString speedMultiplierFileText(const LaneArray<float>& multipliers) {
  ItemWriter w;
  for (int lane = 1; lane <= kMaxLanes; ++lane) w.write(multipliers[size_t(lane)]);
  return w.endLine().text();
}

void readSpeedMultiplierFile(LaneArray<float>& multipliers, int lanes) {
  const QString file = path(kSpeedMultiplierFileName);
  const QString text = readAnsiFile(file);
  // The multipliers are filled while the argument is worked out, so they are ready for use before
  // any message appears.
  reportFileDamage(file, text, !readSpeedMultiplierItems(text, multipliers, lanes));
}

void writeSpeedMultiplierFile(const LaneArray<float>& multipliers) {
  writeAnsiFile(path(kSpeedMultiplierFileName), speedMultiplierFileText(multipliers), WriteMode::Replace);
}

// A file that is absent, cannot be read or does not hold a hashed password gives the same empty
// result, so the caller cannot tell these cases apart.
QString readMasterPassword() {
  const QString file = modFiles::installFolder() + QString::fromLatin1(kMasterPasswordFileName);
  if (!existsAnyCase(file)) return QString();
  try {
    ItemReader r(readAnsiFile(file));
    const QString stored = r.readString();
    // Only the hashed form counts: a master password is never kept in clear.
    return isHashedPassword(stored) ? stored : QString();
  } catch (const AppError&) {
    return QString();
  }
}

void writeMasterPassword(const QString& password) {
  const QString file = resolveCase(modFiles::installFolder() + QString::fromLatin1(kMasterPasswordFileName));
  if (password.isEmpty()) {
    QFile::remove(file);
    return;
  }
  ItemWriter w;
  // Only the hash enters the text, which is also the only form readMasterPassword accepts.
  w.write(hashPassword(password));
  writeAnsiFile(file, w.endLine().text(), WriteMode::Replace, FileAccess::OwnerOnly);
}

}  // namespace vyn
