#pragma once
// The shell on the desktop: documents open in the desktop's program for their kind, programs
// start on their own. Nothing goes through a command interpreter, so a file name is only ever a
// file name.
#include "platform/shell.h"

namespace vyn {

class DesktopShell final : public Shell {
public:
  bool openDocument(const QString& path) override;
  bool startProgram(const QString& program, const QStringList& arguments = {}) override;
};

}  // namespace vyn
