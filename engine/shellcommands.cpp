#include "engine/shellcommands.h"

#include "platform/services.h"
#include "settings/modfiles.h"

namespace vyn {

void NavVyn::ShellOpen(const QString& target) { services().shell().openDocument(target); }

void modVynTimer::mnuHelpContent_Click() { NavVyn::ShellOpen(ManualsFolder + QStringLiteral("user-manual.pdf")); }

}  // namespace vyn
