#include "engine/racescreen.h"

namespace vyn {

RaceScreen raceScreen;

}  // namespace vyn
