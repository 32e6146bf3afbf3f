#include "engine/mainmenus.h"

namespace vyn {

MainMenus mainMenus;

}  // namespace vyn
