#pragma once
// The playback engine: one output device and a ring of slots, each holding one buffer made from a
// wave file. Every play reloads the file into a free slot, sets its volume and pan and plays it
// once; sounds that overlap spread over the following slots. A buffer taken out of its slot is let
// go from the event loop (media::releaseLater), never inside a play, since releasing an output may
// run the event loop; a slot that is being loaded or played is not free to a play that starts
// meanwhile (a message box about a missing file runs the event loop too).
#include "platform/audio.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vyn {

// One playable sound made from a file. It may outlive the device that made it.
class SoundBuffer {
public:
  virtual ~SoundBuffer() = default;
  virtual bool isPlaying() const = 0;
  // Attenuation in hundredths of a decibel: 0 is full volume, -10000 silence.
  virtual void setVolume(int hundredthsDb) = 0;
  // -10000 (right side silent) .. 0 (centre) .. 10000 (left side silent), hundredths of a decibel.
  virtual void setPan(int pan) = 0;
  // Plays once from the start. Throws AppError when the output fails.
  virtual void play(int flags) = 0;
};

// The output device.
class SoundDevice {
public:
  virtual ~SoundDevice() = default;
  // A new buffer holding the file's sound. Throws AppError: 53 for a missing or unreadable file,
  // 321 for a file that is not a wave file, 68 when the output has gone.
  virtual std::unique_ptr<SoundBuffer> createBuffer(const QString& file) = 0;
};

// Opens the output device; throws AppError 68 "Device unavailable" when there is none.
using SoundDeviceOpener = std::function<std::unique_ptr<SoundDevice>()>;

class DX7Sound final : public WavePlayer {
public:
  // Without an opener the default output of this machine is used.
  explicit DX7Sound(SoundDeviceOpener opener = {});
  ~DX7Sound() override;
  DX7Sound(const DX7Sound&) = delete;
  DX7Sound& operator=(const DX7Sound&) = delete;

  // Opens the default output device. A failure goes to the caller (AppError).
  void InitDirectSound();
  // Makes slots 0..n and loads the file into each at volume 50. A failure shows
  // "Problem with sound -Try plugging speakers or headphones in" and leaves the later slots empty.
  void InitSoundBuffers(int n, const QString& file);
  // Reloads a slot from a file; the previous buffer goes from the event loop. A file that cannot
  // be loaded shows "Error can't find file: " and the name (once per name for the whole run) and
  // the slot keeps its previous buffer.
  void LoadWave(int slot, const QString& file);
  // Plays a file once in the first slot that is neither playing nor in use by a play that has not
  // returned yet, starting at NextSoundBuffer. When every slot is taken the sound is skipped. Without an output device nothing is played (the
  // operator was told at start-up). A failing output raises AppError to the caller.
  void PlayWave(const QString& file, int volume, int pan, int flags) override;
  // volume 0..100: 100 full, else (volume - 100) x 60 hundredths of a decibel, 0 gives -6000.
  void SetVolume(int slot, int volume);
  // pan 0..100: 0 gives -10000, 100 gives 10000, else (pan - 50) x 100.
  void SetPan(int slot, int pan);

  static int volumeToHundredthsDb(int volume);
  static int panToHundredthsDb(int pan);

  int slotCount() const { return int(slots_.size()); }
  int nextSoundBuffer() const { return next_; }
  bool slotLoaded(int slot) const;
  bool slotPlaying(int slot) const;
  bool hasDevice() const { return device_ != nullptr; }

private:
  struct Slot {
    bool loaded = false;
    bool inUse = false;  // a play is loading or starting it
    std::unique_ptr<SoundBuffer> buffer;
  };
  Slot& slotAt(int slot);

  SoundDeviceOpener opener_;
  std::unique_ptr<SoundDevice> device_;
  std::vector<Slot> slots_;
  int next_ = 0;
  bool deviceProblemShown_ = false;
  QSet<QString> missingFilesShown_;
};

// The default output device of this machine on Qt Multimedia.
std::unique_ptr<SoundDevice> openDefaultSoundDevice();

}  // namespace vyn
