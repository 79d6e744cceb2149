/*
 * Adds the audio source component to the type registry and hooks the audio clip asset type to its
 * loader.
 */
#include "engine/platform/platform_types.h"

#include "engine/core/type_info.h"
#include "engine/data/asset_loaders.h"
#include "engine/platform/audio_clip.h"
#include "engine/platform/audio_source.h"

namespace tiptoe {

void RegisterPlatformTypes() { TypeRegistry::Add<AudioSource>(); }

void RegisterPlatformAssets() { AssetLoaders::Register(AudioClip::kAssetType, LoadAudioClipAsset); }

}  // namespace tiptoe
