#include "engine/racestate.h"

namespace vyn {

RaceState g;

}  // namespace vyn
