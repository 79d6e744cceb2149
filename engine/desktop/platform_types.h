#pragma once
namespace tiptoe {
// Adds the platform components (AudioSource) to the type registry, for scene files.
void RegisterPlatformTypes();
// Registers the loader of "AudioClip" assets with the asset registry.
void RegisterPlatformAssets();
}  // namespace tiptoe
