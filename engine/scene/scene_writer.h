#pragma once
// Writes objects back in the scene file format (engine/scene/scene_files.h): every field through
// its declaration. A reference becomes a path where the path leads back to its target, else an
// id given to the target; references to prefab templates and assets the World loaded from files
// become their resource paths. What a file cannot express (a reference to an object outside the
// dump, an asset made in code) is written as null with an error line.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/scene/resource_cache.h"

namespace tiptoe {

class SceneWriter final : public FieldContext {
 public:
  // `roots` are the objects to write; with `singleRoot` there is one, written as a prefab file.
  SceneWriter(const ResourceCache* cache, std::vector<const GameObject*> roots, bool singleRoot);

  Json Write();

  Json SaveReference(const Object* target) override;
  bool LoadReference(const Json& value, const TypeInfo* wanted, std::function<void(Object*)> assign) override;
  std::shared_ptr<Object> LoadAsset(std::string_view assetType, const Json& value) override;
  Json SaveAsset(const std::shared_ptr<Object>& asset) override;
  void Fail(std::string message) override;

 private:
  void MarkPaths(const GameObject* go, bool ok, bool childrenStartPath);
  Json WriteRoots();
  Json WriteObject(const GameObject& go);
  Json WriteComponent(const Component& c);
  void Warn(const std::string& what);

  const ResourceCache* cache_;
  std::vector<const GameObject*> roots_;
  bool singleRoot_;
  std::unordered_set<const GameObject*> inside_;
  std::unordered_set<const GameObject*> pathOk_;
  std::unordered_set<const GameObject*> needsId_;  // referenced, but no path leads to them
  std::unordered_map<const GameObject*, std::string> ids_;
  bool finalPass_ = false;
  std::string location_;  // object and field being written, for error lines
};

}  // namespace tiptoe
