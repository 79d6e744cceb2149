/*
 * Registers the audio component type and the audio clip loader through two independent calls, one
 * for each registry.
 */
#include "engine/desktop/platform_types.h"

#include "engine/core/type_info.h"
#include "engine/desktop/audio_clip.h"
#include "engine/desktop/audio_source.h"
#include "engine/scene/asset_loaders.h"

namespace tiptoe {

void RegisterPlatformTypes() { TypeRegistry::Add<AudioSource>(); }

void RegisterPlatformAssets() { AssetLoaders::Register(AudioClip::kAssetType, LoadAudioClipAsset); }

}  // namespace tiptoe
