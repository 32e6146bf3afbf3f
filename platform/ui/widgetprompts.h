#pragma once
// Message boxes, input boxes and file dialogs on Qt widgets.
#include "platform/prompts.h"

#include <QPointer>

class QMessageBox;

namespace vyn {

class WidgetPrompts final : public Prompts {
public:
  MsgResult message(const MessageRequest& request) override;
  std::optional<QString> input(const InputRequest& request) override;
  std::optional<QString> openFile(const FileDialogRequest& request) override;
  std::optional<QString> saveFile(const FileDialogRequest& request) override;
  // A message box that is not modal and does not take the keyboard from the window in use, in a
  // corner of the screen clear of what noticeCalls().KeepInView names (the race screen's lane
  // rows) where the screen has room; a notice of the same title while one is still on screen puts
  // its text in that box.
  void notice(const MessageRequest& request) override;
  void beep() override;

private:
  QPointer<QMessageBox> notice_;
};

}  // namespace vyn
