#pragma once
// The live settings the race engine reads at the moment it needs them: lane disabled boxes,
// the minimum-lap-time and delay list texts, the announce-lap-times box.
#include "common/textformat.h"
#include "engine/racestate.h"

#include <QString>
#include <cstdint>

namespace vyn::race {

inline int16_t liveLaneDisabled(int lane) { return isLane(lane) ? g.DisabledByLane[size_t(lane)] : 0; }
inline QString liveMinLapTimeText() { return singleText(g.MinLapTimeSec); }
inline QString liveDelayRotateText() { return QString(); }
inline QString liveDelayViewText() { return QString(); }
inline int16_t liveAnnounceLapTimes() { return 0; }

}  // namespace vyn::race
