#pragma once
// Message boxes, input boxes and file dialogs on Qt widgets.
#include "platform/prompts.h"

namespace vyn {

class WidgetPrompts final : public Prompts {
public:
  MsgResult message(const MessageRequest& request) override;
  std::optional<QString> input(const InputRequest& request) override;
  std::optional<QString> openFile(const FileDialogRequest& request) override;
  std::optional<QString> saveFile(const FileDialogRequest& request) override;
  void beep() override;
};

}  // namespace vyn
