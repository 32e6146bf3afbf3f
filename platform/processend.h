#pragma once
// How the program and its test programs end once their own objects are gone.

namespace vyn {

// Flushes the standard output streams and ends the process with code, without running the
// destructors of static objects. The sound output's library closes its connection to the sound
// server from such a destructor without stopping its own event thread first, and now and then that
// thread kills the process on its way out. By the time this is called everything of this program
// has been saved and closed by the objects that owned it. A build with the address or leak
// sanitizer runs its leak check first, which those exit handlers would have run.
[[noreturn]] void endProcess(int code);

}  // namespace vyn
