/*
 * Plays wave files through a ring of sound buffers. InitDirectSound has to open the device before
 * InitSoundBuffers fills the ring, since loading without a device raises an error. PlayWave then
 * searches the ring from next_, loads the file into the free slot it finds and starts it, while
 * replaced buffers go to releaseLater.
 */
#include "platform/media/dx7sound.h"

#include "common/apperror.h"
#include "platform/media/laterrelease.h"
#include "platform/prompts.h"

#include <utility>

namespace vyn {
namespace {
constexpr int kNotSet = 91;
constexpr int kFileNotFound = 53;
constexpr int kInvalidFileFormat = 321;

[[noreturn]] void noBuffer() {
  throw AppError(kNotSet, QStringLiteral("Object variable or With block variable not set"));
}
}  // namespace

DX7Sound::DX7Sound(SoundDeviceOpener opener) : opener_(std::move(opener)) {
  if (!opener_) opener_ = openDefaultSoundDevice;
}

DX7Sound::~DX7Sound() {
  for (Slot& s : slots_) media::releaseLater(std::shared_ptr<SoundBuffer>(std::move(s.buffer)));
}

// A second call keeps the open device; if the opener throws, device_ stays empty and a later call
// can try again.
void DX7Sound::InitDirectSound() {
  if (device_) return;
  device_ = opener_();
}

void DX7Sound::InitSoundBuffers(int n, const QString& file) {
  try {
    for (Slot& s : slots_) media::releaseLater(std::shared_ptr<SoundBuffer>(std::move(s.buffer)));
    slots_.clear();
    // n is the last index, so n = 4 makes 5 slots; a negative n still leaves one empty slot, which
    // the loop below never loads.
    slots_.resize(size_t(std::max(n, 0)) + 1);
    next_ = 0;
    for (int slot = 0; slot <= n; ++slot) {
      LoadWave(slot, file);
      // When the file is missing, LoadWave leaves the fresh slot without a buffer, so this call
      // throws error 91 and ends the loop.
      SetVolume(slot, 50);
    }
  } catch (const AppError&) {
    // Only the first such failure opens this message; later ones pass silently.
    if (!deviceProblemShown_) {
      deviceProblemShown_ = true;
      MsgBox(QStringLiteral("Problem with sound -Try plugging speakers or headphones in"));
    }
  }
}

DX7Sound::Slot& DX7Sound::slotAt(int slot) {
  if (slot < 0 || slot >= slotCount()) throw AppError(ErrorNo::SubscriptOutOfRange);
  return slots_[size_t(slot)];
}

bool DX7Sound::slotLoaded(int slot) const {
  return slot >= 0 && slot < slotCount() && slots_[size_t(slot)].loaded;
}

bool DX7Sound::slotPlaying(int slot) const {
  return slot >= 0 && slot < slotCount() && slots_[size_t(slot)].buffer && slots_[size_t(slot)].buffer->isPlaying();
}

void DX7Sound::LoadWave(int slot, const QString& file) {
  Slot& s = slotAt(slot);
  if (!device_) throw AppError(68, errorDescription(68));
  try {
    // The new buffer is made before the exchange, so a throw leaves the slot as it was.
    std::unique_ptr<SoundBuffer> previous = std::exchange(s.buffer, device_->createBuffer(file));
    s.loaded = true;
    media::releaseLater(std::shared_ptr<SoundBuffer>(std::move(previous)));
  } catch (const AppError& e) {
    // Other errors, such as 68 for a lost output, go on to the caller.
    if (e.number() != kFileNotFound && e.number() != kInvalidFileFormat) throw;
    // The slot keeps its previous buffer. Each name is reported once: a missing lap sound would
    // otherwise stop the race with a message at every lap.
    if (!missingFilesShown_.contains(file)) {
      missingFilesShown_.insert(file);
      MsgBox(QStringLiteral("Error can't find file: ") + file);
    }
  }
}

int DX7Sound::volumeToHundredthsDb(int volume) { return volume <= 0 ? -6000 : (std::min(volume, 100) - 100) * 60; }

int DX7Sound::panToHundredthsDb(int pan) {
  if (pan <= 0) return -10000;
  if (pan >= 100) return 10000;
  return (pan - 50) * 100;
}

void DX7Sound::SetVolume(int slot, int volume) {
  Slot& s = slotAt(slot);
  if (!s.buffer) noBuffer();
  s.buffer->setVolume(volumeToHundredthsDb(volume));
}

void DX7Sound::SetPan(int slot, int pan) {
  Slot& s = slotAt(slot);
  if (!s.buffer) noBuffer();
  s.buffer->setPan(panToHundredthsDb(pan));
}

void DX7Sound::PlayWave(const QString& file, int volume, int pan, int flags) {
  if (!device_ || slots_.empty()) return;
  // Find a slot that is free; after one round of the ring every slot is taken.
  const int count = slotCount();
  if (next_ < 0 || next_ >= count) next_ = 0;
  int tried = 0;
  while (tried < count) {
    const Slot& s = slots_[size_t(next_)];
    // next_ is not moved past the chosen slot, so the next play tests the same one first and goes
    // on to the following slot only while it is busy.
    if (!s.inUse && (!s.buffer || !s.buffer->isPlaying())) break;
    next_ = (next_ + 1) % count;
    ++tried;
  }
  if (tried == count) return;  // every slot is taken: this sound is skipped

  const int slot = next_;
  // Taken until this play returns, also when the output fails.
  struct InUse {
    std::vector<Slot>& ring;
    size_t index;
    InUse(std::vector<Slot>& all, int taken) : ring(all), index(size_t(taken)) { ring[index].inUse = true; }
    ~InUse() {
      // The index is checked again because InitSoundBuffers could rebuild the ring with fewer
      // slots while a message box runs events.
      if (index < ring.size()) ring[index].inUse = false;
    }
  } inUse(slots_, slot);
  LoadWave(slot, file);
  if (!slots_[size_t(slot)].buffer) return;  // nothing loaded yet and the file is missing
  // Every sound plays centred.
  if (pan != 50) SetPan(slot, 50);
  if (volume < 100) SetVolume(slot, volume);
  if (slots_[size_t(slot)].loaded) slots_[size_t(slot)].buffer->play(flags);
}

}  // namespace vyn
