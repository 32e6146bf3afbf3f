#pragma once
// The settings login: the check behind the password window. Which action a right password opens
// is the caller's choice (the installation settings, or the selling controls of the sell-time
// window); the check itself knows nothing of windows.
#include <QString>

namespace vyn::login {

inline constexpr const char* kInvalidPasswordText = "Invalid Password, Password is case sensitive try again!";
inline constexpr const char* kInvalidPasswordTitle = "Login";
// A stored settings password that is a damaged hash opens nothing: only the master password opens
// the settings then, and the password has to be set again.
inline constexpr const char* kDamagedPasswordRefusedText =
    "The stored settings password is damaged: only the master password opens the settings. "
    "The password must be set again in the installation settings.";
inline constexpr const char* kDamagedPasswordOpenedText =
    "The stored settings password is damaged and must be set again: type a new password in the "
    "installation settings.";

// True when the settings are password protected (PasswordEnabled = 1): the protected actions go
// through the login window.
bool LoginNeeded();

// True when typed is the settings password or the master password. Otherwise shows
// "Invalid Password, Password is case sensitive try again!" (title "Login") and returns false;
// the operator may try again without limit. When the stored settings password is a damaged hash,
// only the master password is accepted, and either way a message (title "Login") says that the
// password must be set again. The check is slow (a costly hash): callers show the busy pointer.
bool PasswordOk(const QString& typed);

}  // namespace vyn::login
