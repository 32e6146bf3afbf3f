/*
 * Shows a frameless window with three centred labels in a box frame and sends a key press, a mouse
 * press and the timer tick alike to EndSplash. Whichever comes first stops the timer, closes the
 * window and runs the caller's callback. A later one finds closed_ set and does nothing.
 */
#include "settings/ui/frmvynsplash1.h"

#include "settings/appshell.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace vyn {

frmVynSplash1::frmVynSplash1(std::function<void()> ended, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ended_(std::move(ended)) {
  setObjectName(QStringLiteral("frmVynSplash1"));
  Frame1 = new QFrame(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFrameShape(QFrame::Box);
  imgQuorvel = new QLabel(QStringLiteral("Quorvel"), Frame1);
  imgQuorvel->setObjectName(QStringLiteral("imgQuorvel"));
  QFont logo = imgQuorvel->font();
  logo.setPointSize(logo.pointSize() * 3);
  logo.setBold(true);
  imgQuorvel->setFont(logo);
  imgQuorvel->setAlignment(Qt::AlignCenter);
  lblProductName = new QLabel(QStringLiteral("Slot Car Racing Software"), Frame1);
  lblProductName->setObjectName(QStringLiteral("lblProductName"));
  lblProductName->setAlignment(Qt::AlignCenter);
  lblVersion = new QLabel(appshell::SplashVersionText(), Frame1);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setAlignment(Qt::AlignCenter);
  auto* inner = new QVBoxLayout(Frame1);
  inner->addWidget(imgQuorvel);
  inner->addWidget(lblProductName);
  inner->addWidget(lblVersion);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(Frame1);
  // The window has no mouse handler of its own, so it filters the events of the widgets that fill
  // it to see a press on them.
  for (QWidget* w : std::initializer_list<QWidget*>{Frame1, imgQuorvel, lblProductName, lblVersion}) {
    w->installEventFilter(this);
  }
  setFocusPolicy(Qt::StrongFocus);

  tmrDragSplash.setInterval(1000);
  connect(&tmrDragSplash, &QTimer::timeout, this, &frmVynSplash1::EndSplash);
  tmrDragSplash.start();
}

void frmVynSplash1::EndSplash() {
  if (closed_) return;
  // Set before close() and the callback, so a call that comes back here from either returns at
  // once.
  closed_ = true;
  // The timer repeats until stopped.
  tmrDragSplash.stop();
  close();
  if (ended_) ended_();
}

void frmVynSplash1::keyPressEvent(QKeyEvent*) { EndSplash(); }

bool frmVynSplash1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    EndSplash();
    // True ends the press here; the pressed widget doesn't get it after the window has closed.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vyn
