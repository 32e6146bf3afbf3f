/*
 * Keeps one replaceable pointer for each outside service: clock, random numbers, prompts, sound,
 * speech, printer and shell. Each starts on a built-in object, and a setter given nullptr returns
 * to it. Users such as MsgBox() and RaceTimer ask services() at every call, so a replacement
 * counts from their next call on. Nothing here deletes an installed object; its owner must keep it
 * alive until it is replaced.
 */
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
SilentWavePlayer& builtInPlayer() {
  static SilentWavePlayer p;
  return p;
}
SilentSpeechVoice& builtInSpeech() {
  static SilentSpeechVoice s;
  return s;
}
NoPrinter& builtInPrinter() {
  static NoPrinter p;
  return p;
}
RecordingShell& builtInShell() {
  static RecordingShell s(false);
  return s;
}
}  // namespace

// Taking these addresses builds the built-in objects before the Services object is complete, so at
// the program's end they are destroyed after it.
Services::Services()
    : clock_(&builtInClock()),
      random_(&builtInRandom()),
      prompts_(&builtInPrompts()),
      wavePlayer_(&builtInPlayer()),
      speech_(&builtInSpeech()),
      printer_(&builtInPrinter()),
      shell_(&builtInShell()) {}

void Services::setClock(Clock* clock) { clock_ = clock != nullptr ? clock : &builtInClock(); }
void Services::setRandom(Random* random) { random_ = random != nullptr ? random : &builtInRandom(); }
void Services::setPrompts(Prompts* prompts) { prompts_ = prompts != nullptr ? prompts : &builtInPrompts(); }
void Services::setWavePlayer(WavePlayer* player) { wavePlayer_ = player != nullptr ? player : &builtInPlayer(); }
void Services::setSpeech(SpeechVoice* speech) { speech_ = speech != nullptr ? speech : &builtInSpeech(); }
void Services::setPrinter(PrintJob* printer) { printer_ = printer != nullptr ? printer : &builtInPrinter(); }
void Services::setShell(Shell* shell) { shell_ = shell != nullptr ? shell : &builtInShell(); }
void Services::reset() {
  printer_ = &builtInPrinter();
  shell_ = &builtInShell();
  wavePlayer_ = &builtInPlayer();
  speech_ = &builtInSpeech();
  clock_ = &builtInClock();
  random_ = &builtInRandom();
  prompts_ = &builtInPrompts();
}

Services& services() {
  static Services s;
  return s;
}

// The members are complete when this body runs, so the addresses handed over belong to finished
// objects.
ScopedTestServices::ScopedTestServices() {
  services().setClock(&clock);
  services().setRandom(&random);
  services().setPrompts(&prompts);
  services().setWavePlayer(&sounds);
  services().setSpeech(&speech);
  services().setPrinter(&printer);
  services().setShell(&shell);
}

// Runs before the members are destroyed, so no service is left pointing at them. It returns to the
// built-in objects, not to those installed before, so an inner instance does not bring back an
// outer one's services.
ScopedTestServices::~ScopedTestServices() { services().reset(); }

}  // namespace vyn
