/*
 * Registers a loader that reads a tuning asset through EnvConfig::Load and wraps the result in an
 * object named after its path; on failure it returns null, with the reason left in `error` by
 * Load.
 */
#include "game/config/assets/env_config_asset.h"

#include "engine/scene/asset_loaders.h"

namespace tiptoe {

void RegisterEnvConfigAsset() {
  AssetLoaders::Register(EnvConfigAsset::kAssetType,
                         [](std::string_view path, std::string* error) -> std::shared_ptr<Object> {
                           auto config = EnvConfig::Load(path, error);
                           if (!config) return nullptr;
                           auto asset = std::make_shared<EnvConfigAsset>();
                           asset->config = *config;
                           asset->set_name(std::string(path));
                           return asset;
                         });
}

}  // namespace tiptoe
