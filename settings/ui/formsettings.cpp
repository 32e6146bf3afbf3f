#include "settings/ui/formsettings.h"

#include "common/apperror.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace vyn::modFormSettings {
namespace {

QScreen* screenOf(const QWidget* window) {
  QScreen* s = window->screen();
  return s ? s : QGuiApplication::primaryScreen();
}

// The stored size is the frame's; the window's own size is the frame less its decorations.
void ApplyFrameSize(QWidget* window, const QSize& frame) {
  const QSize decorations = window->frameGeometry().size() - window->geometry().size();
  window->resize(std::max(1, frame.width() - decorations.width()), std::max(1, frame.height() - decorations.height()));
}

// Sets a window's frame size at its first show, then goes.
class FrameSizeOnShow : public QObject {
public:
  FrameSizeOnShow(QWidget* window, const QSize& frame) : QObject(window), frame_(frame) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      ApplyFrameSize(static_cast<QWidget*>(watched), frame_);
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

private:
  QSize frame_;
};

}  // namespace

double TwipsPerPixel(const QWidget* window) {
  const QScreen* s = screenOf(window);
  const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

FormPlacement PlacementOf(const QWidget* window) {
  const double t = TwipsPerPixel(window);
  // A maximized window reports its maximized frame; a shown window's frame includes the title bar.
  const QRect frame = window->frameGeometry();
  return {ToStored(frame.top() * t), ToStored(frame.left() * t), ToStored(frame.width() * t),
          ToStored(frame.height() * t)};
}

void SaveFormSettings(const QWidget* window) { WritePlacement(window->objectName(), PlacementOf(window)); }

bool SaveFormSettingsIf(const QWidget* window, SaveWhen when) {
  const Qt::WindowStates state = window->windowState();
  if (when != SaveWhen::Always && (state & Qt::WindowMinimized)) return false;
  if (when == SaveWhen::NormalState && (state & (Qt::WindowMaximized | Qt::WindowFullScreen))) return false;
  SaveFormSettings(window);
  return true;
}

bool LoadFormSettings(QWidget* window) {
  FormPlacement p;
  if (!ReadPlacement(window->objectName(), &p)) return false;
  const double t = TwipsPerPixel(window);
  // The screen: every monitor together, less the panels; a window on a monitor that is gone comes
  // back to the left edge.
  const QScreen* s = screenOf(window);
  const QRect desk = s ? s->availableVirtualGeometry() : QRect(0, 0, 1024, 768);
  p = ClampToScreen(p, int32_t((desk.right() + 1) * t), int32_t((desk.bottom() + 1) * t));
  const auto px = [t](int16_t twips) { return int(std::lround(twips / t)); };
  window->move(px(p.Left), px(p.Top));
  if (window->objectName() != QLatin1String(kKeepsSizeWindow)) {
    const QSize frame(px(p.Width), px(p.Height));
    ApplyFrameSize(window, frame);
    // A window not shown yet has no frame: its size is set again once it is shown.
    if (!window->isVisible()) new FrameSizeOnShow(window, frame);
  }
  return true;
}

void LoadPlacementQuietly(QWidget* window) {
  if (FormSettingsFolder().isEmpty()) return;
  try {
    LoadFormSettings(window);
  } catch (const AppError&) {
  }
}

void SavePlacementQuietly(const QWidget* window, SaveWhen when) {
  if (FormSettingsFolder().isEmpty()) return;
  try {
    SaveFormSettingsIf(window, when);
  } catch (const AppError&) {
  }
}

}  // namespace vyn::modFormSettings
