/*
 * Keeps a window's controls in proportion as the window changes size. InitResizeClass() walks the
 * widget tree and records places, font sizes and line widths as fractions of the inner size;
 * ResizeControls() multiplies them by the current size. With nothing recorded yet,
 * ResizeControls() only records, and scaling starts with a later call. Results come from the
 * recorded fractions and not from the previous geometry, so rounding does not build up over many
 * resizes.
 */
#include "resize/resize_class.h"

#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>
#include <cmath>

namespace vynresize {
namespace {

// The window's inner size: a main window's central area (without its menu bar), otherwise the
// window's contents.
QSize innerSize(QWidget* frm) {
  if (auto* main = qobject_cast<QMainWindow*>(frm); main && main->centralWidget()) {
    return main->centralWidget()->size();
  }
  return frm->contentsRect().size();
}

// Plain containers whose children are controls of the window too; the inner parts of composite
// widgets (a table's scroll bars, a combo box's editor) are placed by their owner, not here.
bool isContainer(const QWidget* w) {
  // The exact class is compared because a cast to QFrame would also accept tables and labels,
  // which derive from it.
  const QMetaObject* m = w->metaObject();
  return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || m == &QGroupBox::staticMetaObject;
}

bool layoutHolds(QLayout* layout, const QWidget* w) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (!item) continue;
    if (item->widget() == w) return true;
    if (item->layout() && layoutHolds(item->layout(), w)) return true;
  }
  return false;
}

// The parent sets the geometry of such a widget, so ResizeControls() leaves its place alone and
// scales only its font or line width.
bool isLaidOut(const QWidget* w) {
  QWidget* parent = w->parentWidget();
  if (!parent) return false;
  if (auto* main = qobject_cast<QMainWindow*>(parent); main && main->centralWidget() == w) return true;
  return parent->layout() && layoutHolds(parent->layout(), w);
}

void collectControls(QWidget* container, std::vector<QWidget*>& out) {
  for (QObject* child : container->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow() || qobject_cast<QMenuBar*>(w)) continue;
    out.push_back(w);
    if (isContainer(w)) collectControls(w, out);
  }
}

QFrame* asLine(QWidget* w) {
  auto* frame = qobject_cast<QFrame*>(w);
  if (frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)) return frame;
  return nullptr;
}

}  // namespace

void Resize_Class::InitResizeClass(QWidget* frm) {
  if (!frm) return;
  const QSize inner = innerSize(frm);
  const double W = inner.width();
  const double H = inner.height();
  // A window with no inner size (not yet shown, or collapsed) gives no fractions worth keeping.
  if (W <= 0 || H <= 0) return;

  std::vector<QWidget*> found;
  collectControls(frm, found);
  // Cleared only after the size check, so a call on a collapsed window keeps the earlier record.
  controls_.clear();
  controls_.reserve(found.size());
  lastScaleWidth_ = inner.width();
  lastScaleHeight_ = inner.height();
  for (QWidget* c : found) {
    ControlScaleInfo info;
    info.control = c;
    info.laidOut = isLaidOut(c);
    // This is relative to the control's parent but divided by the window's size: x = 30 in a
    // 600-pixel window is 0.05, and becomes 60 at 1200.
    const QRect r = c->geometry();
    // The slots of d depend on the kind: a line keeps x1, x2, y1, y2 of its middle in 0 to 3,
    // other controls width, height, top, left. Slots 4 and 5 hold the line or font size against
    // the window's width and height.
    if (QFrame* line = asLine(c)) {
      info.line = true;
      if (line->frameShape() == QFrame::HLine) {
        info.d[0] = r.left() / W;
        info.d[1] = (r.left() + r.width()) / W;
        info.d[2] = (r.top() + r.height() / 2) / H;
        info.d[3] = info.d[2];
      } else {
        info.d[0] = (r.left() + r.width() / 2) / W;
        info.d[1] = info.d[0];
        info.d[2] = r.top() / H;
        info.d[3] = (r.top() + r.height()) / H;
      }
      info.d[5] = line->lineWidth() / H;
      info.d[4] = line->lineWidth() / W;
    } else {
      info.d[3] = r.left() / W;
      info.d[0] = r.width() / W;
      info.d[1] = r.height() / H;
      info.d[2] = r.top() / H;
      const QFont f = c->font();
      // A font set in pixels reports no positive point size, so its unit is remembered and the
      // same one is scaled later.
      info.pixelFont = f.pointSizeF() <= 0;
      const double size = info.pixelFont ? f.pixelSize() : f.pointSizeF();
      info.d[5] = size / H;
      info.d[4] = size / W;
    }
    controls_.push_back(info);
  }
  initialized_ = true;
}

void Resize_Class::ResizeControls(QWidget* frm) {
  if (!frm) return;
  if (!initialized_) {
    InitResizeClass(frm);
    return;
  }
  // A minimized window keeps its controls where they are: scaling them to a collapsed size would
  // lose the layout.
  if (frm->isMinimized()) return;
  const QSize inner = innerSize(frm);
  if (inner.width() <= 0 || inner.height() <= 0) return;
  if (inner.height() == lastScaleHeight_ && inner.width() == lastScaleWidth_) return;
  lastScaleHeight_ = inner.height();
  lastScaleWidth_ = inner.width();
  const double W = inner.width();
  const double H = inner.height();

  for (const ControlScaleInfo& info : controls_) {
    QWidget* c = info.control.data();
    if (!c) continue;  // destroyed since the layout was recorded
    if (info.line) {
      auto* line = asLine(c);
      if (!line) continue;
      // The smaller scaling wins, with a minimum of one pixel: a 2-pixel line recorded at 800 x
      // 600 becomes min(3, 4) = 3 at 1600 x 900.
      const int width = std::max(1, static_cast<int>(std::lround(std::min(info.d[5] * H, info.d[4] * W))));
      if (line->lineWidth() != width) line->setLineWidth(width);
      if (info.laidOut) continue;
      const int x1 = qRound(info.d[0] * W);
      const int x2 = qRound(info.d[1] * W);
      const int y1 = qRound(info.d[2] * H);
      const int y2 = qRound(info.d[3] * H);
      // The widget is a little thicker than its line and centred on the recorded middle: width 1
      // without a mid-line gives 3, so a horizontal line at y1 = 100 has its top at 99.
      const int thickness = width + 2 * line->midLineWidth() + 2;
      if (line->frameShape() == QFrame::HLine) {
        line->setGeometry(x1, y1 - thickness / 2, x2 - x1, thickness);
      } else {
        line->setGeometry(x1 - thickness / 2, y1, thickness, y2 - y1);
      }
      continue;
    }
    if (!info.laidOut) {
      c->setGeometry(qRound(info.d[3] * W), qRound(info.d[2] * H), qRound(info.d[0] * W), qRound(info.d[1] * H));
    }
    // Following the tighter direction keeps text from outgrowing its control: 10 points recorded
    // at 800 x 600 become min(15, 20) = 15 at 1600 x 900.
    const double size = std::min(info.d[5] * H, info.d[4] * W);
    if (size <= 0) continue;  // a control whose font has no size keeps its font
    QFont f = c->font();
    if (info.pixelFont) {
      const int pixels = std::max(1, qRound(size));
      if (f.pixelSize() != pixels) {
        f.setPixelSize(pixels);
        c->setFont(f);
      }
    } else if (!qFuzzyCompare(f.pointSizeF(), size)) {
      f.setPointSizeF(size);
      c->setFont(f);
    }
  }
}

}  // namespace vynresize

// C linkage keeps the name unmangled for lookup at run time. The caller owns the new object;
// createResizeObject() puts it in a unique_ptr.
extern "C" vynresize::IResize* vyn_resize_create() { return new vynresize::Resize_Class(); }
