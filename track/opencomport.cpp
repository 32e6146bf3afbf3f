/*
 * Reopens the serial port on a given number and, when that throws AppError, lets the operator's
 * answer decide which window hooks run. The hooks live in one shared table that outside code fills
 * in.
 */
#include "track/opencomport.h"

#include "common/apperror.h"
#include "model/racestate.h"
#include "platform/prompts.h"
#include "platform/serial/seriallink.h"

namespace vyn::modVynTimer {
namespace {
// Calling an empty std::function would throw, so an unset hook is skipped here.
void call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

ComPortCalls& comPortCalls() {
  static ComPortCalls calls;
  return calls;
}

bool OpenComPort(int16_t port) {
  if (port < 1 || port > 16) {
    MsgBox(QStringLiteral("Invalid Com port selected in Installation settings"), MsgButtons::Ok);
    return false;
  }
  SerialLink& comm = MSComm1();
  // Closing and renumbering are inside the try as well, so their failures lead to the same dialog
  // as a failed open.
  try {
    if (comm.PortOpen()) comm.setPortOpen(false);
    comm.setCommPort(port);
    if (!comm.PortOpen()) comm.setPortOpen(true);
    return true;
  } catch (const AppError&) {
    const QString text = QStringLiteral("Com Port ERROR!\r\nTo Select a Different PORT click \"Yes\"\r\n"
                                        "To exit, click \"No\"");
    if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("Com Port")) == MsgResult::Yes) {
      // When the installation window is already showing, only the flag is set and no second, modal
      // one is requested.
      if (comPortCalls().installationVisible && comPortCalls().installationVisible()) {
        g.ComPortOpenFailed = -1;
      } else {
        call(comPortCalls().showInstallationModal);
      }
    } else {
      Beep();
      call(comPortCalls().refreshMainWindow);
      call(comPortCalls().unloadInstallation);
    }
    return false;
  }
}

}  // namespace vyn::modVynTimer
