#include "settings/ui/formsettings.h"

#include "common/apperror.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vyn::modFormSettings {
namespace {

QScreen* screenOf(const QWidget* window) {
  QScreen* s = window->screen();
  return s ? s : QGuiApplication::primaryScreen();
}

// Sizes the window so that, with the decorations around it, its frame is frameSize.
void applyFrameSize(QWidget* window, const QSize& frameSize, const QMargins& decorations) {
  window->resize(std::max(1, frameSize.width() - decorations.left() - decorations.right()),
                 std::max(1, frameSize.height() - decorations.top() - decorations.bottom()));
}

// On X11 a window manager puts the frame (title bar and borders) around a shown window in its own
// time; until it has, a window has no decorations and its frame is not known. Other platforms
// either draw the decorations themselves, and know them at once, or have none.
bool framesComeLater() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The frame of a shown window as it now stands, when it can be taken as the window's place: the
// window itself within the decorations of its platform window (asked of it each time; the
// widget's own copy of them can be left over from an earlier showing, or worked out while the
// window was not yet framed), none of them negative, present where a window manager frames the
// windows, and the window at least its minimum size.
std::optional<QRect> settledFrame(const QWidget* window, QMargins* decorations = nullptr) {
  if (!window->isVisible() || window->isMinimized()) return std::nullopt;
  const QWindow* handle = window->windowHandle();
  if (!handle) return std::nullopt;
  const QMargins m = handle->frameMargins();
  if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return std::nullopt;
  // A window manager's frame holds the window inside it, below a title bar or within a border;
  // what a window not yet framed reports has it at the frame's corner.
  if (framesComeLater() && m.left() == 0 && m.top() == 0) return std::nullopt;
  const QRect inside = window->geometry();
  const QSize least = window->minimumSize().expandedTo(QSize(1, 1));
  if (inside.width() < least.width() || inside.height() < least.height()) return std::nullopt;
  if (decorations) *decorations = m;
  return inside.marginsAdded(m);
}

constexpr const char* kWatchName = "vynPlacementWatch";

// What the placement code knows of one window, from its load on: whether it was shown since, the
// frame it was last seen at on the screen (or, before that, the place its load gave it), and the
// decorations the window manager gave it. A window is placed where it was last seen, not where a
// read of its geometry at the moment it closes would put it: a window closed before the window
// manager has framed it, or one whose frame the window system has not yet reported again, keeps
// the place it had.
class PlacementWatch : public QObject {
public:
  explicit PlacementWatch(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kWatchName));
    window->installEventFilter(this);
  }

  static PlacementWatch* of(const QWidget* window) {
    return window->findChild<PlacementWatch*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly);
  }
  static PlacementWatch* made(QWidget* window) {
    PlacementWatch* watch = of(window);
    return watch ? watch : new PlacementWatch(window);
  }

  // The load gave the window this frame (none when it keeps its design placement).
  void loaded(std::optional<QRect> frame) {
    known_ = frame;
    shownSinceLoad_ = window_->isVisible();
    pendingFrameSize_.reset();
  }
  // The size was applied before the decorations were known: frameSize becomes the window's frame
  // once the window manager has framed it, unless something else sized the window meanwhile.
  void sizeOnceFramed(const QSize& frameSize) {
    pendingFrameSize_ = frameSize;
    sizeApplied_ = window_->size();
  }

  // The decorations last seen around the window, if it has been seen framed.
  std::optional<QMargins> decorations() const { return decorations_; }

  // The frame to keep for the window: none when it has not been shown since its load; its frame
  // now when that is settled; else the frame it was last seen at (or its load gave it).
  std::optional<QRect> frameToKeep() {
    if (!shownSinceLoad_) return std::nullopt;
    if (framed_) look(false);
    return known_;
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        shownSinceLoad_ = true;
        framed_ = false;
        look(event->spontaneous());
        break;
      case QEvent::Hide:
        framed_ = false;
        // Hidden before it was framed (no window manager): the size stands as applied.
        pendingFrameSize_.reset();
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
      case QEvent::WindowStateChange:
        look(event->spontaneous());
        break;
      default:
        break;
    }
    return false;
  }

private:
  // Takes the window's frame when it is settled. A report of the window system (a spontaneous
  // event) with the frame settled means the window manager has framed the window for this
  // showing; from then on a change the program makes is taken too. Before it, what the window
  // reports is the place asked for, not yet the one it got.
  void look(bool fromWindowSystem) {
    QMargins m;
    const std::optional<QRect> frame = settledFrame(window_, &m);
    if (!frame) return;
    if (fromWindowSystem || !framesComeLater()) framed_ = true;
    if (!framed_) return;
    decorations_ = m;
    if (pendingFrameSize_) {
      const QSize wanted = *pendingFrameSize_;
      pendingFrameSize_.reset();
      if (window_->size() == sizeApplied_) {
        applyFrameSize(window_, wanted, m);
        look(false);
        return;
      }
    }
    known_ = *frame;
  }

  QWidget* window_;
  std::optional<QRect> known_;
  std::optional<QMargins> decorations_;
  std::optional<QSize> pendingFrameSize_;
  QSize sizeApplied_;
  bool shownSinceLoad_ = false;
  bool framed_ = false;
};

constexpr const char* kKeeperName = "vynScreenKeeper";

// Keeps a window that sizes itself to what it shows whole inside the usable area of its screen. It
// acts when the window is shown, once the window manager has framed it for this showing (a report
// of the window system with its decorations there), and when the window has sized itself
// (keepSoon()); a window the operator moves or sizes is left there.
class ScreenKeeper : public QObject {
public:
  explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kKeeperName));
    window->installEventFilter(this);
  }

  void keep() {
    if (!window_->isVisible() || framePending_) return;
    const Qt::WindowStates state = window_->windowState();
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    // Its frame: the window within its decorations. Where a window manager frames the windows,
    // a window not yet framed for this showing waits for it: until then neither its frame nor
    // where a move puts it is known.
    QMargins m;
    const std::optional<QRect> settled = settledFrame(window_, &m);
    if (!settled) return;
    QRect frame = *settled;
    const QRect area = usableArea(frame);
    const QRect kept = WithinArea(frame, area);
    if (kept.size() != frame.size()) {
      window_->resize(std::max(1, kept.width() - m.left() - m.right()),
                      std::max(1, kept.height() - m.top() - m.bottom()));
      // As large as its minimum size lets it become.
      frame.setSize(window_->size().grownBy(m));
    }
    const QRect placed = WithinArea(frame, area);
    if (placed.topLeft() != frame.topLeft()) window_->move(placed.topLeft());
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        // Where the window manager frames a window in its own time, that is when its frame is
        // known; elsewhere it is known now.
        framePending_ = framesComeLater();
        keepSoon();
        break;
      case QEvent::Hide:
        framePending_ = false;
        break;
      case QEvent::Resize:
      case QEvent::Move:
      case QEvent::WindowActivate:
        // The first report of the window system with the frame there: the window manager has put
        // its frame around the window and placed it.
        if (framePending_ && event->spontaneous() && settledFrame(window_)) {
          framePending_ = false;
          keepSoon();
        }
        break;
      default:
        break;
    }
    return false;
  }

  // Once the events of the moment are handled (a window's layout has given it its size, and a
  // place given to a window while it is being shown is not the one the window system gives it).
  void keepSoon() {
    if (soon_) return;
    soon_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          soon_ = false;
          keep();
        },
        Qt::QueuedConnection);
  }

private:
  // The usable area of the screen that holds the most of the frame (the window's own screen when
  // none does).
  QRect usableArea(const QRect& frame) const {
    const QScreen* best = nullptr;
    qint64 most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
      const QRect common = screen->geometry().intersected(frame);
      const qint64 shared = qint64(common.width()) * common.height();
      if (!common.isEmpty() && shared > most) {
        best = screen;
        most = shared;
      }
    }
    if (!best) best = screenOf(window_);
    return best ? best->availableGeometry() : QRect();
  }

  QWidget* window_;
  bool framePending_ = false;
  bool soon_ = false;
};

// Puts the window's frame at corner. QWidget::move() places a frame by the widget's own copy of
// its decorations, which a showing the window manager framed without moving the window leaves at
// none: the window would open that much too high and too far left (and keep creeping so from one
// showing to the next). Where the decorations it was last seen framed with are known, the window
// itself is placed within them instead.
void placeFrameAt(QWidget* window, const QPoint& corner, const std::optional<QMargins>& decorations) {
  if (decorations && window->testAttribute(Qt::WA_WState_Created)) {
    window->setGeometry(QRect(corner + QPoint(decorations->left(), decorations->top()), window->size()));
  } else {
    window->move(corner);
  }
}

FormPlacement stored(const QRect& frame, double t) {
  return {ToStored(frame.top() * t), ToStored(frame.left() * t), ToStored(frame.width() * t), ToStored(frame.height() * t)};
}

}  // namespace

double TwipsPerPixel(const QWidget* window) {
  const QScreen* s = screenOf(window);
  const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

bool SaveFormSettings(const QWidget* window) {
  // A window that was never shown or loaded keeps nothing; one shown without a load is kept as it
  // now stands on the screen.
  PlacementWatch* watch = PlacementWatch::of(window);
  const std::optional<QRect> frame = watch ? watch->frameToKeep() : settledFrame(window);
  if (!frame) return false;
  WritePlacement(window->objectName(), stored(*frame, TwipsPerPixel(window)));
  return true;
}

bool SaveFormSettingsIf(const QWidget* window, SaveWhen when) {
  const Qt::WindowStates state = window->windowState();
  if (when != SaveWhen::Always && (state & Qt::WindowMinimized)) return false;
  if (when == SaveWhen::NormalState && (state & (Qt::WindowMaximized | Qt::WindowFullScreen))) return false;
  return SaveFormSettings(window);
}

bool LoadFormSettings(QWidget* window) {
  PlacementWatch* watch = PlacementWatch::made(window);
  watch->loaded(std::nullopt);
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
  // On one of the screens: a place between screens of different sizes is on none of them.
  std::vector<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->geometry());
  const QSize size = keepsSize ? window->frameGeometry().size() : QSize(px(p.Width), px(p.Height));
  const QRect frame = KeptOnAScreen(QRect(QPoint(px(p.Left), px(p.Top)), size), screens);
  placeFrameAt(window, frame.topLeft(), watch->decorations());
  if (keepsSize) {
    // Until it is seen framed, it keeps the size its file has.
    watch->loaded(QRect(frame.topLeft(), QSize(px(p.Width), px(p.Height))));
    return true;
  }
  watch->loaded(frame);
  // The window's own size is its frame less the decorations last seen around it; before it has
  // been seen framed once (on X11 the window manager frames a window in its own time, elsewhere
  // the decorations are known once the window is on the screen) they are not known, and the frame
  // size is applied as its own until they are.
  const std::optional<QMargins> decorations = watch->decorations();
  applyFrameSize(window, frame.size(), decorations.value_or(QMargins()));
  if (!decorations) watch->sizeOnceFramed(frame.size());
  return true;
}

void KeepWholeOnScreen(QWidget* window) {
  auto* keeper = window->findChild<ScreenKeeper*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly);
  if (!keeper) keeper = new ScreenKeeper(window);
  keeper->keepSoon();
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
