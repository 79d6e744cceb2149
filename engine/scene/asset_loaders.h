#pragma once
// Loaders of shared assets by asset type ("Material", "Texture", "AudioClip", "EnvConfig"): the
// module that owns a type registers its loader at start-up, next to its RegisterXxxTypes(). Scene
// files name assets by resource path; the scene loader picks the loader by the field's asset type
// (`kAssetType` of the class) and keeps what it loads per World (see ResourceCache).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace tiptoe {

// The asset at resource path `path` ("Materials/Red"), or none with the reason in `error`.
using AssetLoader = std::function<std::shared_ptr<Object>(std::string_view path, std::string* error)>;

class AssetLoaders {
 public:
  // A later registration for the same type replaces the earlier one.
  static void Register(std::string assetType, AssetLoader loader);
  static const AssetLoader* Find(std::string_view assetType);
};

}  // namespace tiptoe
