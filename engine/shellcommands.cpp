/*
 * Hands the help menu click straight to appshell, keeping no state.
 */
#include "engine/shellcommands.h"

#include "settings/appshell.h"

namespace vyn {

void modVynTimer::mnuHelpContent_Click() { appshell::OpenHelp(); }

}  // namespace vyn
