#pragma once
// The seams of the program: one clock, one random generator, one set of prompts, the wave player,
// the speech voice, the printer and the desktop shell, replaceable
// as a whole by tests. The program installs the real ones at start-up; code reaches them through
// services().
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/shell.h"

namespace vyn {

class Services {
public:
  Clock& clock() { return *clock_; }
  Random& random() { return *random_; }
  Prompts& prompts() { return *prompts_; }
  WavePlayer& wavePlayer() { return *wavePlayer_; }
  SpeechVoice& speech() { return *speech_; }
  PrintJob& printer() { return *printer_; }
  Shell& shell() { return *shell_; }

  // The services keep pointers only; the caller owns the objects and keeps them alive while set.
  void setClock(Clock* clock);
  void setRandom(Random* random);
  void setPrompts(Prompts* prompts);
  void setWavePlayer(WavePlayer* player);
  void setSpeech(SpeechVoice* speech);
  void setPrinter(PrintJob* printer);
  void setShell(Shell* shell);
  // Back to the built-in clock, generator, non-interactive prompts, silent outputs, no printer
  // and a shell that opens nothing.
  void reset();

private:
  friend Services& services();
  Services();
  Clock* clock_;
  Random* random_;
  Prompts* prompts_;
  WavePlayer* wavePlayer_;
  SpeechVoice* speech_;
  PrintJob* printer_;
  Shell* shell_;
};

Services& services();

// Installs test seams for the life of the object and restores the built-in ones afterwards.
class ScopedTestServices {
public:
  ScopedTestServices();
  ~ScopedTestServices();
  ScopedTestServices(const ScopedTestServices&) = delete;
  ScopedTestServices& operator=(const ScopedTestServices&) = delete;

  ManualClock clock;
  SequenceRandom random{{0.5}};
  ScriptedPrompts prompts;
  RecordingWavePlayer sounds;
  RecordingSpeechVoice speech;
  RecordingPrinter printer;
  RecordingShell shell;
};

}  // namespace vyn
