/*
 * Holds what scene loading shares within one World. Assets and prefab documents are loaded on the
 * first request and served from their maps afterwards; a failure is not stored, so the next
 * request tries again. Templates and instances are recorded by callers and held through Ref, so a
 * lookup has to allow for an entry whose object is gone.
 */
#include "engine/scene/resource_cache.h"

#include <algorithm>

#include "engine/core/json_document.h"
#include "engine/core/resources.h"
#include "engine/scene/asset_loaders.h"

namespace tiptoe {

std::string ResourceFileName(std::string_view path) { return std::string(path) + ".json"; }

ResourceCache::ResourceCache(World&) {}

std::shared_ptr<Object> ResourceCache::LoadAsset(std::string_view assetType, std::string_view path,
                                                 std::string* error) {
  // The type is part of the key, so one path asked for as two asset types gives two entries.
  auto key = std::make_pair(std::string(assetType), std::string(path));
  auto it = assets_.find(key);
  if (it != assets_.end()) return it->second;
  const AssetLoader* loader = AssetLoaders::Find(assetType);
  if (!loader) {
    if (error) *error = "no loader for assets of type " + std::string(assetType);
    return nullptr;
  }
  std::string why;
  std::shared_ptr<Object> asset = (*loader)(path, &why);
  if (!asset) {
    if (error)
      *error = "cannot load " + std::string(assetType) + " " + QuoteForError(path) + (why.empty() ? "" : ": " + why);
    return nullptr;
  }
  assets_.emplace(std::move(key), asset);
  return asset;
}

std::string ResourceCache::PathOfAsset(const Object* asset) const {
  for (const auto& [key, loaded] : assets_)
    if (loaded.get() == asset) return key.second;
  return {};
}

std::optional<ResourceCache::PrefabDocument> ResourceCache::LoadPrefabDocument(std::string_view path,
                                                                               std::string* error, bool* badContent) {
  // Cleared up front so that only a parse failure leaves it true. Callers use it to tell a bare
  // reason from an error that is already a whole line.
  if (badContent) *badContent = false;
  auto it = prefabs_.find(path);
  if (it != prefabs_.end()) return it->second;
  const std::string file = ResourceFileName(path);
  std::string why;
  auto text = Resources::LoadText(path, &why);
  if (!text) {
    if (error) *error = "prefab " + QuoteForError(path) + ": " + why;
    return std::nullopt;
  }
  auto doc = ParseJsonDocument(*text, file, error);
  if (!doc) {
    if (badContent) *badContent = true;
    return std::nullopt;
  }
  // Each returned copy shares this one parsed tree, which is const so that no caller can change it
  // for the others.
  PrefabDocument loaded{std::make_shared<const Json>(std::move(*doc)), text->size()};
  prefabs_.emplace(std::string(path), loaded);
  return loaded;
}

GameObject* ResourceCache::FindTemplate(std::string_view path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : it->second.get();
}

// A second template for the same path replaces the first entry.
void ResourceCache::AddTemplate(std::string path, GameObject* root) { templates_[std::move(path)].reset(root); }

std::string ResourceCache::PathOfTemplate(const GameObject* root) const {
  // Needed because the Ref of a destroyed template gives null, which would match a null `root` and
  // return that template's path.
  if (!root) return {};
  for (const auto& [path, tpl] : templates_)
    if (tpl.get() == root) return path;
  return {};
}

void ResourceCache::NoteInstance(GameObject* root, std::string path) {
  // Entries of destroyed objects go when their address is reused, or here once they pile up.
  if (instances_.size() >= pruneInstancesAt_) {
    for (auto it = instances_.begin(); it != instances_.end();)
      it = it->second.root ? std::next(it) : instances_.erase(it);
    // The threshold follows the survivors, so sweeps stay rare as instances grow: 1500 left means
    // the next sweep at 3000, 100 left means 1024.
    pruneInstancesAt_ = std::max<size_t>(1024, 2 * instances_.size());
  }
  instances_[root] = Instance{Ref<GameObject>(root), std::move(path)};
}

std::string ResourceCache::PrefabOfInstance(const GameObject* root) const {
  auto it = instances_.find(root);
  // The map is keyed by address, which a new object may reuse. Comparing the Ref as well keeps it
  // from inheriting the prefab of a destroyed one.
  if (it == instances_.end() || it->second.root.get() != root) return {};
  return it->second.prefab;
}

}  // namespace tiptoe
