#pragma once
// The mutable state of the core put back to what it holds when the program starts, but for what
// programstate.cpp lists as left on purpose. The program runs it once before its parts are joined;
// the tests, benchmarks and fuzz targets that use the core's state run it before they set their own.
namespace vyn {

// Resets the race state, the heat and racer tables, the lap statistics, the race screen, menu,
// window and flag models, the settings, the sound switches, the protocol object, the report texts
// and sort orders, race control's timers (all off) and every hook. What it leaves is listed in
// programstate.cpp.
void ResetProgramState();

}  // namespace vyn
