#include "platform/processend.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace vyn {

void endProcess(int code) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace vyn
