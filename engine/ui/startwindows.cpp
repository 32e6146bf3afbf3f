/*
 * Puts the models of the start sequence on screen: each window owns its model, passes user input
 * to it and shows the state it holds afterwards. The modal count-down and the lights are hidden by
 * their model through onUnload, and the lights repaint through onLampsChanged. ShowModal keeps its
 * caller waiting until the model stops running, while ShowLights returns at once. Both count-down
 * windows load their placement before they appear and store it when hidden.
 */
#include "engine/ui/startwindows.h"
#include "platform/ui/bgrcolor.h"

#include "platform/clock.h"
#include "settings/ui/formsettings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vyn {

namespace {

// There are 1440 twips to the inch and the fraction is dropped: 1000 twips at 96 dpi give 66
// pixels. The horizontal resolution serves for heights as well.
int twipsToPx(const QWidget* w, int twips) { return int(double(twips) * w->logicalDpiX() / 1440.0); }
// Falls back to the primary screen, then to a fixed size, so callers get a usable rectangle even
// with no screen.
QRect screenOf(const QWidget* w) {
  const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Stored when the window goes (not when the window manager minimizes it), unless it is minimized
// or maximized.
void savePlacement(const QWidget* w, const QHideEvent* event) {
  if (!event->spontaneous()) modFormSettings::SavePlacementQuietly(w, modFormSettings::SaveWhen::NormalState);
}

}  // namespace

// --- Count-down ---

frmVynCountdown::frmVynCountdown(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVynCountdown"));
  setWindowTitle(QStringLiteral("  Quorvel Vyn Timer Delay"));
  setMinimumSize(twipsToPx(this, 6570), twipsToPx(this, 7230));
  auto* layout = new QVBoxLayout(this);
  lblCountDown = new QLabel(this);
  lblCountDown->setObjectName(QStringLiteral("lblCountDown"));
  lblCountDown->setAlignment(Qt::AlignCenter);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(twipsToPx(this, 4000));
  lblCountDown->setFont(font);
  lblCountDown->setToolTip(QStringLiteral("To skip delay, click form or press \"Enter\" or \"Space bar\"."));
  layout->addWidget(lblCountDown, 1);
  auto* buttons = new QHBoxLayout();
  cmdPauseDelay = new QPushButton(this);
  cmdPauseDelay->setObjectName(QStringLiteral("cmdPauseDelay"));
  cmdSkip = new QPushButton(QStringLiteral("&Skip Delay"), this);
  cmdSkip->setObjectName(QStringLiteral("cmdSkip"));
  cmdSkip->setDefault(true);
  buttons->addWidget(cmdPauseDelay);
  buttons->addWidget(cmdSkip);
  layout->addLayout(buttons);
  connect(cmdPauseDelay, &QPushButton::clicked, this, [this] {
    model.cmdPauseDelay_Click();
    refresh();
  });
  connect(cmdSkip, &QPushButton::clicked, this, [this] { model.cmdSkip_Click(); });
  // ShowModal polls this timer, so the handler runs inside its loop, and refresh then copies the
  // new count to the label.
  model.tmrCountDown.setHandler([this] {
    model.tmrCountDown_Timer();
    refresh();
  });
  // The window is only hidden, so the same object can be shown for the next count.
  model.onUnload = [this] { hide(); };
  refresh();
}

void frmVynCountdown::refresh() {
  lblCountDown->setText(model.lblCountDown);
  cmdPauseDelay->setText(model.cmdPauseDelayCaption);
}

void frmVynCountdown::ShowModal() {
  // Window events run during the wait below, so a second call could arrive while the first is
  // still looping; it returns at once.
  if (model.running()) return;
  modFormSettings::LoadPlacementQuietly(this);
  // The model has to be loaded before the loop: running() was false on entry, and the loop would
  // end without waiting.
  model.Load();
  refresh();
  // Qt applies a change of modality only when a window is shown, so this comes before show().
  setModal(true);
  show();
  raise();
  // The modal wait: window events and the count's timer go on until the window closes.
  while (model.running()) {
    Delay(50);
    model.tmrCountDown.poll();
  }
}

void frmVynCountdown::closeEvent(QCloseEvent* event) {
  // The close box skips the delay: the start goes on.
  model.cmdSkip_Click();
  QDialog::closeEvent(event);
}

void frmVynCountdown::hideEvent(QHideEvent* event) {
  savePlacement(this, event);
  QDialog::hideEvent(event);
}

// QDialog would reject the dialog on Esc, so the key is dropped before the base class sees it and
// the window stays up while the model counts.
void frmVynCountdown::keyPressEvent(QKeyEvent* event) {
  // Esc is no way around the count (Skip Delay is).
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

// --- Lights ---

LightsWindow::LightsWindow(startseq::Lights::Kind kind, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), model(kind) {
  setObjectName(kind == startseq::Lights::Kind::Formula1 ? QStringLiteral("frmVynFormula1")
                                                          : QStringLiteral("frmVynDragRacing"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Lets the window take keyboard focus, which keyPressEvent needs to receive Esc.
  setFocusPolicy(Qt::StrongFocus);
  model.onLampsChanged = [this] { update(); };
  model.onUnload = [this] { hide(); };
}

void LightsWindow::ShowLights() {
  // When the model refuses to load, the window is neither moved nor shown.
  if (!model.Load()) return;
  const QRect screen = screenOf(this);
  if (model.kind() == startseq::Lights::Kind::Formula1) {
    // On a 1920 by 1080 screen at 96 dpi the margin is 66 pixels: the row is 1854 wide and 463
    // high, at x 33 and y 66.
    const int w = screen.width() - twipsToPx(this, 1000);
    setGeometry(screen.left() + (screen.width() - w) / 2, screen.top() + twipsToPx(this, 1000), w, w / 4);
  } else {
    // On the same screen the column is 1014 high and 253 wide, at x 1667 and y 33. QRect::right()
    // is the last pixel inside, hence the + 1 that puts the window flush with the edge.
    const int h = screen.height() - twipsToPx(this, 1000);
    const int w = h / 4;
    setGeometry(screen.right() + 1 - w, screen.top() + (screen.height() - h) / 2, w, h);
  }
  show();
  raise();
  activateWindow();
}

void LightsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Covers the whole window, since WA_OpaquePaintEvent stops Qt from clearing it.
  painter.fillRect(rect(), QColor(64, 64, 64));
  painter.setRenderHint(QPainter::Antialiasing);
  const bool row = model.kind() == startseq::Lights::Kind::Formula1;
  // The window is about four times as long as it is thick, so its short side is the size of one
  // square lamp box and four boxes fill its length.
  const int side = row ? height() : width();
  for (int i = 0; i < 4; ++i) {
    const QRect box = row ? QRect(i * (width() / 4), 0, side, side) : QRect(0, i * (height() / 4), side, side);
    painter.setPen(Qt::black);
    painter.setBrush(bgrColor(model.Shape1[size_t(i)]));
    painter.drawEllipse(box.adjusted(4, 4, -4, -4));
  }
}

void LightsWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) model.RightClick();
  QWidget::mousePressEvent(event);
}

void LightsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    model.Escape();
    return;
  }
  QWidget::keyPressEvent(event);
}

void LightsWindow::closeEvent(QCloseEvent* event) {
  // The lights end by themselves (or by Esc); a close before green counts as Esc.
  if (model.running() && !model.greenDone()) model.Escape();
  // Asked again because Escape() may have ended the run. If the model still runs, as after green,
  // the close is refused and the window stays until the model is done.
  if (model.running()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// --- Rotation count-down ---

frmRotationCountDown::frmRotationCountDown(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmRotationCountDown"));
  setWindowTitle(QStringLiteral("Count Down"));
  auto* layout = new QVBoxLayout(this);
  lblCountDown = new QLabel(this);
  lblCountDown->setObjectName(QStringLiteral("lblCountDown"));
  lblCountDown->setAlignment(Qt::AlignCenter);
  QFont font = lblCountDown->font();
  font.setPointSize(36);
  font.setBold(true);
  lblCountDown->setFont(font);
  layout->addWidget(lblCountDown, 1);
  auto* buttons = new QHBoxLayout();
  cmdPause = new QPushButton(model.cmdPauseCaption, this);
  cmdPause->setObjectName(QStringLiteral("cmdPause"));
  cmdSkip = new QPushButton(QStringLiteral("&Skip"), this);
  cmdSkip->setObjectName(QStringLiteral("cmdSkip"));
  buttons->addWidget(cmdPause);
  buttons->addWidget(cmdSkip);
  layout->addLayout(buttons);
  connect(cmdPause, &QPushButton::clicked, this, [this] {
    model.cmdPause_Click();
    // The click can change the caption in the model, so the button copies it afterwards.
    cmdPause->setText(model.cmdPauseCaption);
  });
  connect(cmdSkip, &QPushButton::clicked, this, [this] { model.cmdSkip_Click(); });
}

void frmRotationCountDown::Form_Load() {
  modFormSettings::LoadPlacementQuietly(this);
  model.Form_Load();
}

void frmRotationCountDown::hideEvent(QHideEvent* event) {
  savePlacement(this, event);
  QWidget::hideEvent(event);
}

void frmRotationCountDown::closeEvent(QCloseEvent* event) {
  model.Form_Unload();
  // Copies the caption as the model leaves it after unloading, so the button agrees with it at the
  // next showing.
  cmdPause->setText(model.cmdPauseCaption);
  QWidget::closeEvent(event);
}

// The windows are members and also Qt children of owner, so this struct must be destroyed before
// owner deletes its children; otherwise they would be destroyed twice.
StartWindows::StartWindows(QWidget* owner)
    : frmVynCountdown_(owner),
      frmVynFormula1(startseq::Lights::Kind::Formula1, owner),
      frmVynDragRacing(startseq::Lights::Kind::Drag, owner),
      frmRotationCountDown_(owner) {}

}  // namespace vyn
