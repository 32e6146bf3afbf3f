#include "platform/services.h"

namespace vyn {
namespace {
SystemClock& builtInClock() {
  static SystemClock c;
  return c;
}
UniformRandom& builtInRandom() {
  static UniformRandom r;
  return r;
}
// Without windows nobody can answer: questions get their default answer and are kept.
ScriptedPrompts& builtInPrompts() {
  static ScriptedPrompts p;
  return p;
}
}  // namespace

Services::Services() : clock_(&builtInClock()), random_(&builtInRandom()), prompts_(&builtInPrompts()) {}

void Services::setClock(Clock* clock) { clock_ = clock != nullptr ? clock : &builtInClock(); }
void Services::setRandom(Random* random) { random_ = random != nullptr ? random : &builtInRandom(); }
void Services::setPrompts(Prompts* prompts) { prompts_ = prompts != nullptr ? prompts : &builtInPrompts(); }
void Services::reset() {
  clock_ = &builtInClock();
  random_ = &builtInRandom();
  prompts_ = &builtInPrompts();
}

Services& services() {
  static Services s;
  return s;
}

ScopedTestServices::ScopedTestServices() {
  services().setClock(&clock);
  services().setRandom(&random);
  services().setPrompts(&prompts);
}

ScopedTestServices::~ScopedTestServices() { services().reset(); }

}  // namespace vyn
