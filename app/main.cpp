// VynTimer961: race timer and lap counter for slot-car tracks.
#include "engine/singleinstance.h"
#include "engine/ui/frmvyntimer.h"
#include "platform/prompts.h"
#include "platform/services.h"
#include "platform/ui/widgetprompts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VynTimer961"));
  QApplication::setOrganizationName(QStringLiteral("Quorvel"));

  vyn::WidgetPrompts prompts;
  vyn::services().setPrompts(&prompts);

  // Another running copy: say so and end before any file is touched.
  vyn::SingleInstance instance;
  if (!instance.acquire()) {
    vyn::MsgBox(QStringLiteral("Application is already running"), vyn::MsgButtons::Ok, vyn::MsgIcon::Critical,
                QApplication::applicationName());
    return 0;
  }

  vyn::frmVynTimer window;
  if (!window.Form_Load()) return 0;
  window.show();
  const int rc = QApplication::exec();
  vyn::services().reset();
  return rc;
}
