/*
 * Puts AudioManager into TypeRegistry; another audio component would need its own Add.
 */
#include "game/audio/audio_types.h"

#include "engine/core/type_info.h"
#include "game/audio/audio_manager.h"

namespace tiptoe {
void RegisterAudioTypes() { TypeRegistry::Add<AudioManager>(); }
}  // namespace tiptoe
