#include "engine/shellcommands.h"

#include "platform/services.h"
#include "settings/appshell.h"

namespace vyn {

void NavVyn::ShellOpen(const QString& target) { services().shell().openDocument(target); }

void modVynTimer::mnuHelpContent_Click() { appshell::OpenHelp(); }

}  // namespace vyn
