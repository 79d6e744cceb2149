#pragma once
// Adds the audio components (AudioManager) to the type registry, for scene files.
namespace tiptoe {
void RegisterAudioTypes();
}  // namespace tiptoe
