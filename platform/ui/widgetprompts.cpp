#include "platform/ui/widgetprompts.h"

#include "platform/ui/busypointer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <optional>

namespace vyn {
namespace {

QMessageBox::StandardButton toQt(MsgResult r) {
  switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon toQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

QString titleOr(const QString& title) {
  return title.isEmpty() ? QApplication::applicationName() : title;
}

QString startPath(const FileDialogRequest& r) {
  if (r.fileName.isEmpty()) return r.folder;
  return r.folder.isEmpty() ? r.fileName : QDir(r.folder).filePath(r.fileName);
}

// The decorations the window manager drew around a shown window, as its platform window reports
// them now; none while they are not known (not framed yet, or a report caught half-way, which can
// hold negative widths).
std::optional<QMargins> decorations(const QWidget* window) {
  if (window == nullptr || !window->isVisible() || window->windowHandle() == nullptr) return std::nullopt;
  const QMargins m = window->windowHandle()->frameMargins();
  if (m.isNull() || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return std::nullopt;
  return m;
}

// A notice goes into a corner of the screen the lane rows of the race screen are on, clear of them
// where it can be. Until the window manager has framed it, its decorations are taken to be those
// of the window it belongs to. It is placed by its own area, the decorations added around it.
void placeNotice(QMessageBox& box) {
  const QRect keepInView = noticeCalls().KeepInView ? noticeCalls().KeepInView() : QRect();
  const QWidget* window = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
  QScreen* screen = nullptr;
  if (!keepInView.isEmpty()) screen = QGuiApplication::screenAt(keepInView.center());
  if (screen == nullptr && window != nullptr) screen = window->screen();
  if (screen == nullptr) screen = box.screen();
  if (screen == nullptr) return;
  const QMargins m = decorations(&box).value_or(decorations(window).value_or(QMargins()));
  const QSize frame = box.size().grownBy(m);
  const QRect windowFrame =
      window != nullptr ? window->geometry().marginsAdded(decorations(window).value_or(QMargins())) : QRect();
  const QPoint corner = NoticeCorner(screen->availableGeometry(), frame, keepInView, windowFrame);
  box.setGeometry(QRect(corner + QPoint(m.left(), m.top()), box.size()));
}

// A message box that takes its place when it is shown: by then it has its size.
class NoticeBox final : public QMessageBox {
public:
  using QMessageBox::QMessageBox;

protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) placeNotice(*this);
  }
};

}  // namespace

MsgResult WidgetPrompts::message(const MessageRequest& request) {
  const NormalPointer pointer;
  QMessageBox box(toQt(request.icon), titleOr(request.title), request.text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  const QVector<MsgResult> buttons = buttonsOf(request.buttons);
  for (MsgResult b : buttons) box.addButton(toQt(b));
  box.setDefaultButton(toQt(buttons.value(request.defaultButton, buttons.front())));
  const int clicked = box.exec();
  for (MsgResult b : buttons) {
    if (clicked == toQt(b)) return b;
  }
  // Closed with Escape or the close box: Cancel where there is one, else the last button.
  return buttons.contains(MsgResult::Cancel) ? MsgResult::Cancel : buttons.back();
}

std::optional<QString> WidgetPrompts::input(const InputRequest& request) {
  const NormalPointer pointer;
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOr(request.title), request.prompt,
                                             QLineEdit::Normal, request.defaultText, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QString> WidgetPrompts::openFile(const FileDialogRequest& request) {
  const NormalPointer pointer;
  const QString path =
      QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, startPath(request), request.filter);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> WidgetPrompts::saveFile(const FileDialogRequest& request) {
  const NormalPointer pointer;
  QFileDialog dialog(QApplication::activeWindow(), request.title, startPath(request), request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

void WidgetPrompts::notice(const MessageRequest& request) {
  const QString title = titleOr(request.title);
  if (notice_.isNull() || !notice_->isVisible() || notice_->windowTitle() != title) {
    auto* box = new NoticeBox(toQt(request.icon), title, request.text, QMessageBox::Ok, QApplication::activeWindow());
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setAttribute(Qt::WA_DeleteOnClose);
    notice_ = box;
  } else {
    // Taken off the screen and shown again, so that it takes its place for its new size as it did
    // the first time: a window on screen moves when the window manager gets round to it, and
    // until then what Qt holds of its place and frame can be off.
    notice_->hide();
    notice_->setIcon(toQt(request.icon));
    notice_->setText(request.text);
  }
  notice_->show();
  notice_->raise();
}

void WidgetPrompts::beep() { QApplication::beep(); }

}  // namespace vyn
