#pragma once
// The settings login: the check behind the password window. Which action a right password opens
// is the caller's choice (the installation settings, or the selling controls of the sell-time
// window); the check itself knows nothing of windows.
#include <QString>

namespace vyn::login {

inline constexpr const char* kInvalidPasswordText = "Invalid Password, Password is case sensitive try again!";
inline constexpr const char* kInvalidPasswordTitle = "Login";

// True when the settings are password protected (PasswordEnabled = 1): the protected actions go
// through the login window.
bool LoginNeeded();

// True when typed is the settings password or the master password. Otherwise shows
// "Invalid Password, Password is case sensitive try again!" (title "Login") and returns false;
// the operator may try again without limit.
bool PasswordOk(const QString& typed);

}  // namespace vyn::login
