#include "model/racestate.h"

namespace vyn {

RaceState g;

}  // namespace vyn
