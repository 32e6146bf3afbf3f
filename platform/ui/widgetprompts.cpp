#include "platform/ui/widgetprompts.h"

#include "platform/ui/busypointer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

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
    auto* box = new QMessageBox(toQt(request.icon), title, request.text, QMessageBox::Ok, QApplication::activeWindow());
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setAttribute(Qt::WA_DeleteOnClose);
    notice_ = box;
  } else {
    notice_->setIcon(toQt(request.icon));
    notice_->setText(request.text);
  }
  notice_->show();
  notice_->raise();
}

void WidgetPrompts::beep() { QApplication::beep(); }

}  // namespace vyn
