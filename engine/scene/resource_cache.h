#pragma once
// What the scene loader keeps per World: shared assets by type and path, the parsed content of
// prefab files, the prefab templates (objects kept aside with World::MakeTemplate, one per
// prefab path, for Instantiate), and which objects are the roots of prefab instances. Reached
// through world.GetSystem<ResourceCache>().
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/world.h"

namespace tiptoe {

class ResourceCache : public WorldSystem {
 public:
  explicit ResourceCache(World& world);

  // The asset of `assetType` at `path`, loaded by its registered loader the first time.
  std::shared_ptr<Object> LoadAsset(std::string_view assetType, std::string_view path, std::string* error);
  // The path an asset was loaded from here, or empty.
  std::string PathOfAsset(const Object* asset) const;

  struct PrefabDocument {
    std::shared_ptr<const Json> root;
    size_t bytes = 0;
  };
  // The parsed prefab file for `path` ("Prefabs/Guard"), read once. When the file cannot be had,
  // `error` says why; when it is no JSON (`badContent`), `error` is a whole line naming the file.
  std::optional<PrefabDocument> LoadPrefabDocument(std::string_view path, std::string* error, bool* badContent);

  // The template made from the prefab at `path`, if it was made and still exists.
  GameObject* FindTemplate(std::string_view path) const;
  void AddTemplate(std::string path, GameObject* root);
  // The prefab path of a template root, or empty.
  std::string PathOfTemplate(const GameObject* root) const;

  // Remembers that `root` was placed as an instance of the prefab at `path`.
  void NoteInstance(GameObject* root, std::string path);
  // The prefab `root` is an instance of, while it exists; else empty.
  std::string PrefabOfInstance(const GameObject* root) const;

 private:
  std::map<std::pair<std::string, std::string>, std::shared_ptr<Object>> assets_;
  std::map<std::string, PrefabDocument, std::less<>> prefabs_;
  std::map<std::string, Ref<GameObject>, std::less<>> templates_;
  struct Instance {
    Ref<GameObject> root;
    std::string prefab;
  };
  std::unordered_map<const GameObject*, Instance> instances_;
  size_t pruneInstancesAt_ = 1024;
};

// "Prefabs/Guard" -> "Prefabs/Guard.json", the file name error lines use.
std::string ResourceFileName(std::string_view path);

}  // namespace tiptoe
