#include "settings/login.h"

#include "engine/racestate.h"
#include "platform/prompts.h"
#include "settings/appsettings.h"

namespace vyn::login {

bool LoginNeeded() { return g.PasswordEnabled == 1; }

bool PasswordOk(const QString& typed) {
  if (appSettings().PasswordAccepted(typed)) return true;
  MsgBox(QString::fromLatin1(kInvalidPasswordText), MsgButtons::Ok, MsgIcon::None,
         QString::fromLatin1(kInvalidPasswordTitle));
  return false;
}

}  // namespace vyn::login
