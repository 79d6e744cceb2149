/*
 * Keeps one process-wide map from asset type name to loader, created at first use, so modules may
 * register in any order at start-up.
 */
#include "engine/scene/asset_loaders.h"

#include <map>

namespace tiptoe {
namespace {
std::map<std::string, AssetLoader, std::less<>>& Loaders() {
  static std::map<std::string, AssetLoader, std::less<>> loaders;
  return loaders;
}
}  // namespace

void AssetLoaders::Register(std::string assetType, AssetLoader loader) {
  Loaders()[std::move(assetType)] = std::move(loader);
}

const AssetLoader* AssetLoaders::Find(std::string_view assetType) {
  auto& loaders = Loaders();
  auto it = loaders.find(assetType);
  // An empty function counts as no loader.
  return it == loaders.end() || !it->second ? nullptr : &it->second;
}

}  // namespace tiptoe
