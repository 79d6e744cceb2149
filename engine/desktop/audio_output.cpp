#include "engine/desktop/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/desktop/audio_clip.h"

namespace tiptoe {

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open(std::string* error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = std::string("no audio device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  open_ = true;
  return true;
}

void AudioOutput::Close() {
  if (!open_) return;
  open_ = false;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioOutput::Play(const AudioClip& clip, bool loop, float volume) {
  if (!open_) return -1;
  if (!clip.chunk_) {
    const std::string_view bytes = clip.bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    // The mixer keeps its own decoded copy: the file's pages it read can go.
    if (clip.file_) clip.file_->DropPages();
    if (!chunk) {
      Log::Error("audio: cannot decode " + clip.name() + ": " + Mix_GetError());
      // Remember the failure so that every Play does not retry and log again.
      clip.chunk_ = std::shared_ptr<void>(static_cast<void*>(nullptr), [](void*) {});
      return -1;
    }
    clip.chunk_ = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  }
  auto* chunk = static_cast<Mix_Chunk*>(clip.chunk_.get());
  if (!chunk) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel >= 0) SetVolume(channel, volume);
  return channel;
}

void AudioOutput::Stop(int channel) {
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

bool AudioOutput::IsPlaying(int channel, const AudioClip& clip) const {
  if (!open_ || channel < 0 || !clip.chunk_) return false;
  return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == static_cast<Mix_Chunk*>(clip.chunk_.get());
}

void AudioOutput::SetVolume(int channel, float volume) {
  if (!open_ || channel < 0) return;
  float v = std::fmin(std::fmax(volume, 0.0f), 1.0f);
  Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace tiptoe
