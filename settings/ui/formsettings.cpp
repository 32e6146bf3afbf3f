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

// The stored size is the frame's; the window's own size is the frame less its decorations (none
// known before the window manager has framed it).
QSize decorationsOf(const QWidget* window) { return window->frameGeometry().size() - window->geometry().size(); }

void ApplyFrameSize(QWidget* window, const QSize& frame) {
  const QSize decorations = decorationsOf(window);
  window->resize(std::max(1, frame.width() - decorations.width()), std::max(1, frame.height() - decorations.height()));
}

constexpr const char* kFrameSizeWatch = "vynFrameSizeWhenFramed";

// Until the window manager has framed a window its decorations are not known, so the stored frame
// size was applied as the window's own. Once the frame is there (a title bar and borders around
// the shown window) the window is made the frame less them, unless something else has sized it
// meanwhile; then this goes, as it does when the window hides unframed (no window manager).
class FrameSizeWhenFramed : public QObject {
public:
  FrameSizeWhenFramed(QWidget* window, const QSize& frame) : QObject(window), frame_(frame), applied_(window->size()) {
    setObjectName(QLatin1String(kFrameSizeWatch));
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Hide:
        leave(window);
        break;
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
        if (!window->isVisible() || decorationsOf(window).isNull()) break;
        leave(window);
        if (window->size() == applied_) ApplyFrameSize(window, frame_);
        break;
      default:
        break;
    }
    return false;
  }

private:
  void leave(QWidget* window) {
    window->removeEventFilter(this);
    deleteLater();
  }
  QSize frame_;
  QSize applied_;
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
  const bool keepsSize = window->objectName() == QLatin1String(kKeepsSizeWindow);
  // A window keeping its own size takes it now, as its show would: a window first sized by its
  // show is placed by its inside there, not by its frame.
  if (keepsSize && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  window->move(px(p.Left), px(p.Top));
  if (!keepsSize) {
    const QSize frame(px(p.Width), px(p.Height));
    // One watch at a time: a load replaces the watch of an earlier one.
    for (QObject* watch : window->findChildren<QObject*>(QLatin1String(kFrameSizeWatch), Qt::FindDirectChildrenOnly)) {
      window->removeEventFilter(watch);
      delete watch;
    }
    ApplyFrameSize(window, frame);
    if (decorationsOf(window).isNull()) new FrameSizeWhenFramed(window, frame);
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
