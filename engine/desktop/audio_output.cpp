/*
 * Connects the mixer to an SDL audio device that pulls sound through a callback on its own thread.
 * Open builds the mixer, opens the device and then unpauses it; Close undoes this in reverse. Play
 * decodes a clip on first use, keeps the samples in the clip and hands them to the mixer. Every
 * mixer call made from the game's side while the device is open holds the device lock, which keeps
 * the callback out meanwhile.
 */
#include "engine/desktop/audio_output.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/desktop/audio_clip.h"
#include "engine/desktop/audio_mixer.h"
#include "engine/desktop/audio_pcm.h"

namespace tiptoe {

namespace {
// Holds the device's lock (the mixer runs on SDL's audio thread) for a scope.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};
}  // namespace

AudioOutput::AudioOutput(World&) {}
AudioOutput::~AudioOutput() { Close(); }

void AudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  // SDL counts bytes and the mixer counts frames: 4096 bytes of 16-bit stereo are 1024 frames.
  output->mixer_->Mix(reinterpret_cast<int16_t*>(stream),
                      static_cast<size_t>(bytes) / (sizeof(int16_t) * static_cast<size_t>(kChannels)));
}

bool AudioOutput::Open(std::string* error) {
  if (isOpen()) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  // Created before the device, because Fill dereferences mixer_ without a check.
  mixer_ = std::make_unique<AudioMixer>(kRate, kChannels);
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &AudioOutput::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts the mixer's format to the device's.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused; the callback starts asking for sound only from here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::Close() {
  if (!isOpen()) return;
  // The mixer may be freed only after this call, since a running callback would still be using it.
  SDL_CloseAudioDevice(device_);  // stops the callback before it returns
  device_ = 0;
  mixer_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioOutput::Play(const AudioClip& clip, bool loop, float volume) {
  if (!isOpen() || clip.unreadable_) return -1;
  if (!clip.pcm_) {
    std::string why;
    // Decoding runs before the lock is taken, so a long clip does not hold up the audio callback.
    // Passing file_ lets samples read in place share ownership of the mapped pages.
    clip.pcm_ = DecodePcm(clip.bytes(), clip.file_, &why);
    if (!clip.pcm_) {
      Log::Error("audio: cannot decode " + clip.name() + ": " + why);
      clip.unreadable_ = true;  // so that every Play does not retry and log again
      return -1;
    }
    // Decoded into a buffer of its own, the file's pages that were read can go.
    if (clip.file_ && !clip.pcm_->inPlace) clip.file_->DropPages();
  }
  DeviceLock lock(device_);
  return mixer_->Play(clip.pcm_, loop, volume);
}

void AudioOutput::Stop(int channel) {
  if (!isOpen() || channel < 0) return;
  DeviceLock lock(device_);
  mixer_->Stop(channel);
}

bool AudioOutput::IsPlaying(int channel, const AudioClip& clip) const {
  // A clip without pcm_ has not been decoded, so no channel can be playing it.
  if (!isOpen() || channel < 0 || !clip.pcm_) return false;
  DeviceLock lock(device_);
  return mixer_->IsPlaying(channel, clip.pcm_.get());
}

void AudioOutput::SetVolume(int channel, float volume) {
  if (!isOpen() || channel < 0) return;
  DeviceLock lock(device_);
  mixer_->SetVolume(channel, volume);
}

int AudioOutput::playing() const {
  if (!isOpen()) return 0;
  DeviceLock lock(device_);
  return mixer_->playing();
}

}  // namespace tiptoe
