#pragma once
// One load of a scene or a prefab template, all or nothing. It creates the objects of a file with
// World::CreateLoading (no hooks run), then loads every component's fields, then makes the prefab
// templates the fields ask for, then resolves the references; at the first error it destroys all
// it created and reports one line:
//   "<file>: <object path>: <Component>.<field>: <what>"
// (object path and member left out where they do not apply). The file format is described in
// engine/scene/scene_files.h.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/world.h"
#include "engine/scene/resource_cache.h"

namespace tiptoe {

// Bounds on what one load may build, so that a hostile file cannot exhaust memory or the stack.
struct SceneLimits {
  static constexpr int kMaxObjectDepth = 64;
  static constexpr size_t kMaxObjects = 50000;
  static constexpr size_t kMaxComponents = 200000;
  static constexpr size_t kMaxPrefabNesting = 16;
  // Total size of the files read by one load, counting a prefab once per instance.
  static constexpr size_t kMaxExpandedBytes = 64u << 20;
  static constexpr size_t kMaxComponentIndex = 1000;
  static constexpr size_t kMaxIdLength = 200;
};

// The installed layer-name resolver (empty when none is).
std::function<std::optional<int>(std::string_view)>& LayerNameResolver();

// Each reader makes one ReadScene or ReadTemplate call.
class SceneReader final : public FieldContext {
 public:
  explicit SceneReader(World& world);
  ~SceneReader() override;
  SceneReader(const SceneReader&) = delete;
  SceneReader& operator=(const SceneReader&) = delete;

  // Builds the objects of a scene document; `bytes` is the size of its text, `file` its name in
  // error lines. The roots come back in file order, still waiting for World::AwakeLoaded.
  bool ReadScene(const Json& doc, size_t bytes, std::string file, std::vector<GameObject*>& roots, std::string* error);
  // The World's template of the prefab at `path`, made now if there is none yet.
  GameObject* ReadTemplate(std::string_view path, std::string* error);

  // FieldContext, for reading.
  Json SaveReference(const Object* target, const TypeInfo* wanted) override;
  bool LoadReference(const Json& value, const TypeInfo* wanted, std::function<void(Object*)> assign) override;
  std::shared_ptr<Object> LoadAsset(std::string_view assetType, const Json& value) override;
  Json SaveAsset(const std::shared_ptr<Object>& asset) override;
  void Fail(std::string message) override;

 private:
  // The objects of one file, or of one prefab instance: ids and paths in references are looked up
  // here.
  struct Scope {
    std::string file;
    std::string site;  // where a prefab's content was used from, for error lines
    bool singleRoot = false;
    std::vector<GameObject*> roots;
    std::unordered_map<std::string, GameObject*> ids;
    // For a prefab instance's content: the file and path the instance was placed at, the prefab,
    // and the label its root has in this scope's paths.
    const Scope* outer = nullptr;
    std::string outerPath;
    std::string prefab;
    std::string rootLabel;
    // The names the prefab gave its objects: its paths keep leading to them when the instance
    // renames them.
    std::unordered_map<const GameObject*, std::string> prefabNames;
  };
  struct Location {
    const Scope* scope = nullptr;
    std::string objectPath;
    std::string member;  // "Door.speed", "Transform.position", or empty
  };
  struct FieldSource {
    const FieldInfo* info;
    const Json* value;
    Location where;
  };
  struct PendingComponent {
    Component* component;
    std::vector<FieldSource> fields;
    Location where;  // the object, with the component's type as member
  };
  struct PlacedInstance {
    Ref<GameObject> root;
    std::string prefab;
  };
  struct RefSpec {
    enum class Kind { Id, Path, Prefab } kind = Kind::Path;
    std::string name;                  // id, path or prefab path
    std::optional<std::string> below;  // path below the object with the id
    const TypeInfo* component = nullptr;
    size_t index = 0;
  };
  struct PendingRef {
    RefSpec refSpec;
    const TypeInfo* wanted;
    std::function<void(Object*)> assign;
    Location where;
  };
  struct TemplateRequest {
    std::string path;
    Location where;
    bool direct;  // asked for by ReadTemplate, not by a field
  };
  struct Failure {
    std::string line;
  };

  [[noreturn]] void Throw(const Location& where, const std::string& what) const;
  static std::string Line(const Location& where, const std::string& what);
  static std::string SiteOf(const Location& where);
  Scope& NewScope(std::string file, std::string site, bool singleRoot);

  // A root of a scene or of a group prefab: an object, an instance, or a group's objects as roots.
  void BuildRoot(const Json& entry, Scope& scope, const std::string& label);
  static bool IsGroup(const Json& content);
  void PlaceGroup(const Json& entry, const std::string& prefabPath, Scope& scope, const std::string& label);
  GameObject* BuildEntry(const Json& entry, Scope& scope, GameObject* parent, const std::string& path, int depth);
  GameObject* BuildInstance(const Json& entry, Scope& scope, GameObject* parent, const std::string& path, int depth);
  void BuildChildren(const Json& entry, Scope& scope, GameObject* parent, const std::string& path, int depth);
  GameObject* CreateObject(const std::string& name, GameObject* parent, const Location& where);
  void ApplyProperties(GameObject* go, const Json& entry, const Location& where);
  void ApplyTransform(Transform* t, const Json& value, const Location& where);
  void RegisterId(const Json& entry, Scope& scope, GameObject* go, const Location& where);
  void AddComponents(GameObject* go, const Json& list, Scope& scope, const std::string& path);
  void ApplyOverride(GameObject* root, const Json& override, Scope& scope, const std::string& instancePath, int depth);
  void SetField(Component* c, const std::string& key, const Json& value, const Location& where);
  PendingComponent& Pending(Component* c);
  const Json& PrefabContent(const std::string& path, const Location& where, bool direct = false);
  template <class T>
  void LoadValue(T& out, const Json& value, const Location& where);

  void RequestTemplate(const std::string& path, const Location& where, bool direct);
  GameObject* NewOrCachedTemplate(const std::string& path) const;
  void BuildTemplate(const TemplateRequest& request);
  void Finish();
  void CheckRequired(const PendingComponent& pending) const;
  // Where an object of a prefab instance sits in the file that placed the instance.
  static Location Placed(const Location& where);
  void Resolve(const PendingRef& ref);
  bool ParseReference(const Json& value, RefSpec& refSpec, std::string* why) const;
  void Commit();
  void Rollback();

  World& world_;
  ResourceCache& cache_;
  std::deque<Scope> scopes_;
  std::deque<PendingComponent> components_;
  std::unordered_map<const Component*, size_t> componentIndex_;
  std::vector<PendingRef> refs_;
  std::vector<TemplateRequest> templateQueue_;
  std::map<std::string, GameObject*, std::less<>> newTemplates_;
  std::vector<Ref<GameObject>> created_;
  std::vector<std::shared_ptr<const Json>> documents_;
  std::vector<PlacedInstance> instances_;
  std::vector<std::string> expanding_;  // prefab paths being expanded, outermost first
  size_t objectCount_ = 0;
  size_t componentCount_ = 0;
  size_t expandedBytes_ = 0;
  const Location* current_ = nullptr;  // the field being loaded
  std::optional<std::string> failure_;
  bool committed_ = false;
};

}  // namespace tiptoe
