#include "model/mainmenus.h"

namespace vyn {

MainMenus mainMenus;

}  // namespace vyn
