#pragma once
// The whole mutable state of the core put back to what it holds when the program starts. The
// program runs it once before its parts are joined; every test, benchmark and fuzz target runs it
// before it sets the values of its own.
namespace vyn {

// Resets the race state, the heat and racer tables, the lap statistics, the race screen, menu,
// window and flag models, the settings, the sound switches, the protocol object, the report texts
// and sort orders, the penalty delay and every hook. What it leaves is listed in programstate.cpp.
void ResetProgramState();

}  // namespace vyn
