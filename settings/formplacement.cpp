#include "settings/formplacement.h"

#include "common/apperror.h"
#include "common/filenames.h"
#include "common/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace vyn::modFormSettings {
namespace {

QString& folder() {
  static QString f;
  return f;
}

void putInt16(QByteArray& out, int16_t v) {
  const auto u = uint16_t(v);
  out.append(char(u & 0xFF)).append(char(u >> 8));
}

int16_t getInt16(const QByteArray& in, int offset) {
  return int16_t(uint16_t(uint8_t(in[offset])) | uint16_t(uint16_t(uint8_t(in[offset + 1])) << 8));
}

}  // namespace

void SetFormSettingsFolder(const QString& f) { folder() = f; }
QString FormSettingsFolder() { return folder(); }
QString PlacementFile(const QString& windowName) { return resolveCase(folder() + windowName); }

int16_t ToStored(double twips) {
  if (std::isnan(twips)) return 0;
  return int16_t(std::clamp(std::nearbyint(twips), -32768.0, 32767.0));
}

QByteArray PlacementBytes(const FormPlacement& p) {
  QByteArray out;
  for (int16_t v : {p.Top, p.Left, p.Width, p.Height}) putInt16(out, v);
  return out;
}

FormPlacement PlacementFromBytes(const QByteArray& bytes) {
  if (bytes.size() < kFormPlacementBytes) throw AppError(ErrorNo::InputPastEndOfFile);
  return {getInt16(bytes, 0), getInt16(bytes, 2), getInt16(bytes, 4), getInt16(bytes, 6)};
}

void WritePlacement(const QString& windowName, const FormPlacement& p) {
  // The record over the first 8 bytes, the rest of a longer file kept, in one safe write: a full
  // disk or a crash leaves the previous placement whole.
  writeFileHead(PlacementFile(windowName), PlacementBytes(p));
}

bool ReadPlacement(const QString& windowName, FormPlacement* p) {
  const QString path = PlacementFile(windowName);
  if (!QFileInfo(path).isFile()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw AppError(ErrorNo::PathFileAccessError);
  *p = PlacementFromBytes(file.read(kFormPlacementBytes));
  return true;
}

FormPlacement ClampToScreen(FormPlacement p, int32_t screenWidth, int32_t screenHeight) {
  // Sums and limits in 32 bits: a screen wider than 16 bits of twips never overflows a field.
  auto top = int32_t(p.Top), left = int32_t(p.Left), width = int32_t(p.Width), height = int32_t(p.Height);
  if (top < 200) top = 0;
  if (top + height > screenHeight) top = 0;
  if (left < 200) left = 0;
  if (height > screenHeight) height = screenHeight;
  if (height < 100) height = 3000;
  if (width > screenWidth) width = screenWidth;
  if (width < 200) width = 4500;
  if (left >= screenWidth - 200) left = 0;
  return {ToStored(top), ToStored(left), ToStored(width), ToStored(height)};
}

QRect KeptOnAScreen(const QRect& frame, const std::vector<QRect>& screens) {
  const QPoint corner = frame.topLeft();
  const QRect* nearest = nullptr;
  int64_t nearestDistance = 0;
  for (const QRect& screen : screens) {
    if (screen.isEmpty()) continue;
    if (screen.contains(corner)) return frame;
    // The squared distance from the corner to the screen's nearest pixel.
    const int64_t dx = std::max({int64_t(screen.left()) - corner.x(), int64_t(0), int64_t(corner.x()) - screen.right()});
    const int64_t dy = std::max({int64_t(screen.top()) - corner.y(), int64_t(0), int64_t(corner.y()) - screen.bottom()});
    const int64_t distance = dx * dx + dy * dy;
    if (!nearest || distance < nearestDistance) {
      nearest = &screen;
      nearestDistance = distance;
    }
  }
  if (!nearest) return frame;
  const QRect& s = *nearest;
  // In from the edge it lies beyond, by as much of the frame as the screen holds.
  const int x = std::clamp(corner.x(), s.left(), std::max(s.left(), s.right() + 1 - frame.width()));
  const int y = std::clamp(corner.y(), s.top(), std::max(s.top(), s.bottom() + 1 - frame.height()));
  return QRect(QPoint(x, y), frame.size());
}

QRect WithinArea(const QRect& frame, const QRect& area) {
  if (area.isEmpty()) return frame;
  const QSize size = frame.size().boundedTo(area.size());
  const int x = std::clamp(frame.left(), area.left(), area.right() + 1 - size.width());
  const int y = std::clamp(frame.top(), area.top(), area.bottom() + 1 - size.height());
  return QRect(QPoint(x, y), size);
}

}  // namespace vyn::modFormSettings
