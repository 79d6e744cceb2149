#pragma once
// Writes objects back in the scene file format (engine/scene/scene_files.h), leanly: a component
// gets only the fields that differ from a fresh one of its class, an object only the keys that
// differ from the defaults, and a prefab instance only what differs from its prefab's template, as
// {"prefab": ..., overrides...}. An instance whose shape no longer matches its prefab (objects or
// components removed, added below its root, or renamed into a clash) is written as plain objects.
// A reference becomes a path where the path leads back to its target, else an id given to the
// target; references to prefab templates and assets the World loaded from files become their
// resource paths. What a file cannot express (a reference to an object outside the dump, an asset
// made in code) is written as null with an error line.
#include <optional>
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

  Json SaveReference(const Object* target, const TypeInfo* wanted) override;
  bool LoadReference(const Json& value, const TypeInfo* wanted, std::function<void(Object*)> assign) override;
  std::shared_ptr<Object> LoadAsset(std::string_view assetType, const Json& value) override;
  Json SaveAsset(const std::shared_ptr<Object>& asset) override;
  void Fail(std::string message) override;
  bool readable() const override { return true; }

 private:
  // Template objects and components of an instance's prefab, and their counterparts in the instance.
  using Counterparts = std::unordered_map<const Object*, const Object*>;

  void MarkPaths(const GameObject* go, bool ok, bool childrenStartPath);
  Json WriteRoots();
  Json WriteObject(const GameObject& go);
  Json WritePlain(const GameObject& go);
  std::optional<Json> WriteInstance(const GameObject& go, const std::string& prefab);
  bool Pair(const GameObject& instance, const GameObject& original, bool isRoot, Counterparts& pairs) const;
  // The object keys ("name", "tag", "layer", "active", "transform") where `go` differs from `base`.
  Json ObjectKeys(const GameObject& go, const GameObject* base, bool withName);
  // The fields of `c` that differ from `base`'s (none: from a fresh component of the class).
  Json ChangedFields(const Component& c, const Component* base, const Counterparts* pairs);
  Json WriteComponent(const Component& c);
  const Json& FreshFields(const TypeInfo& type);
  void Warn(const std::string& what);

  const ResourceCache* cache_;
  std::vector<const GameObject*> roots_;
  bool singleRoot_;
  std::unordered_set<const GameObject*> inside_;
  std::unordered_set<const GameObject*> pathOk_;
  std::unordered_set<const GameObject*> needsId_;  // referenced, but no path leads to them
  std::unordered_map<const GameObject*, std::string> ids_;
  std::unordered_map<const TypeInfo*, Json> fresh_;
  const Counterparts* translate_ = nullptr;  // while writing a template's values in the instance's terms
  bool quiet_ = false;                       // while writing values only to compare against
  bool finalPass_ = false;
  std::string location_;  // object and field being written, for error lines
};

}  // namespace tiptoe
