// The main window kept in proportion: the resize library records the design layout at start-up
// and scales the controls whenever the window's size changes.
#include "engine/ui/frmvyntimer.h"
#include "model/racestate.h"
#include "platform/ui/resizeloader.h"

#include <QLayout>
#include <QResizeEvent>

namespace vyn {

void frmVynTimer::InitResize() {
  resize_ = createResizeObject();
  if (!resize_) return;  // without the library the window keeps its design layout
  // Lay the window out at its start-up size first, so the layout is recorded as it will be shown.
  if (layout()) layout()->activate();
  resize_->InitResizeClass(this);
}

void frmVynTimer::Form_Resize() {
  if (g.ResizeEnabled == 0 || isMinimized() || !resize_) return;
  resize_->ResizeControls(this);
}

void frmVynTimer::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
  // After the fonts have followed the window: the columns of the new width at those fonts.
  LayOutRaceColumns();
}

}  // namespace vyn
