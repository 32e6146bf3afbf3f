/*
 * Decides whether protected actions need a password and checks a typed one, telling the operator
 * about a refusal or a damaged stored hash.
 */
#include "settings/login.h"

#include "model/racestate.h"
#include "platform/prompts.h"
#include "settings/appsettings.h"
#include "settings/passwordhash.h"

namespace vyn::login {

bool LoginNeeded() { return appSettings().installation.PasswordEnabled == 1; }

bool PasswordOk(const QString& typed) {
  const bool damaged = isDamagedPasswordHash(appSettings().installation.SettingsPassword);
  const bool accepted = appSettings().PasswordAccepted(typed);
  const char* text = kInvalidPasswordText;
  // A damaged hash is reported even when the typed password was accepted, so true can come with a
  // message.
  if (damaged) {
    text = accepted ? kDamagedPasswordOpenedText : kDamagedPasswordRefusedText;
  } else if (accepted) {
    return true;
  }
  MsgBox(QString::fromLatin1(text), MsgButtons::Ok, damaged ? MsgIcon::Exclamation : MsgIcon::None,
         QString::fromLatin1(kInvalidPasswordTitle));
  return accepted;
}

}  // namespace vyn::login
