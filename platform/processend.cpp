#include "platform/processend.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

// A build with the address or leak sanitizer checks for leaks here: the process ends without
// the exit handlers that would run that check.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VYN_LEAK_CHECK 1
#endif
#endif
#if !defined(VYN_LEAK_CHECK) && (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__))
#define VYN_LEAK_CHECK 1
#endif

#if defined(VYN_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>

// Leaks the leak check does not report: those of the system's libraries, named here only when
// they are shown to lie wholly outside this program. The D-Bus library keeps about 1 KB that the
// X platform's connection to the session bus leaves behind.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace vyn {

void endProcess(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
#if defined(VYN_LEAK_CHECK)
  // Ends the process with the sanitizer's exit code when something was left unfreed.
  __lsan_do_leak_check();
#endif
  std::_Exit(code);
}

}  // namespace vyn
