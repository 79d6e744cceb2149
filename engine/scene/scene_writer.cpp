#include "engine/scene/scene_writer.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/object_paths.h"

namespace tiptoe {
namespace {
bool PlainName(const std::string& name, bool startsPath) {
  return !name.empty() && name.find('/') == std::string::npos && !(startsPath && name[0] == '#');
}
}  // namespace

SceneWriter::SceneWriter(const ResourceCache* cache, std::vector<const GameObject*> roots, bool singleRoot)
    : cache_(cache), roots_(std::move(roots)), singleRoot_(singleRoot) {
  // A path leads back to an object when every name on the way is non-empty and has no "/", each
  // object is the first of its name among its siblings, and the path does not start like an id.
  std::unordered_set<std::string> rootNames;
  for (const GameObject* root : roots_) {
    bool ok = singleRoot_ || (rootNames.insert(root->name()).second && PlainName(root->name(), true));
    MarkPaths(root, ok, singleRoot_);
  }
}

void SceneWriter::MarkPaths(const GameObject* go, bool ok, bool childrenStartPath) {
  for (GameObject* g : go->Hierarchy(true)) inside_.insert(g);
  if (ok) pathOk_.insert(go);
  std::unordered_set<std::string> names;
  for (Transform* t : go->transform()->children()) {
    const std::string& name = t->gameObject()->name();
    bool first = names.insert(name).second;
    MarkPaths(t->gameObject(), ok && first && PlainName(name, childrenStartPath), false);
  }
}

Json SceneWriter::Write() {
  // The first pass only finds the objects that references need ids for; the second writes.
  WriteRoots();
  finalPass_ = true;
  int next = 0;
  for (const GameObject* root : roots_)
    for (const GameObject* go : root->Hierarchy(true))
      if (needsId_.count(go)) ids_[go] = "n" + std::to_string(++next);
  Json objects = WriteRoots();
  if (singleRoot_) return objects.empty() ? Json::object() : std::move(objects.front());
  return Json{{"objects", std::move(objects)}};
}

Json SceneWriter::WriteRoots() {
  Json objects = Json::array();
  for (const GameObject* root : roots_) objects.push_back(WriteObject(*root));
  return objects;
}

Json SceneWriter::WriteObject(const GameObject& go) {
  Json o = Json::object();
  o["name"] = go.name();
  if (auto it = ids_.find(&go); it != ids_.end()) o["id"] = it->second;
  if (go.tag() != "Untagged") o["tag"] = go.tag();
  if (go.layer() != 0) o["layer"] = go.layer();
  if (!go.activeSelf()) o["active"] = false;
  const Transform* t = go.transform();
  Json transform = Json::object();
  if (t->localPosition() != Vector3::zero()) transform["position"] = FieldCodec<Vector3>::Save(t->localPosition(), *this);
  if (!(t->localRotation() == Quaternion::identity()))
    transform["rotation"] = FieldCodec<Quaternion>::Save(t->localRotation(), *this);
  if (t->localScale() != Vector3::one()) transform["scale"] = FieldCodec<Vector3>::Save(t->localScale(), *this);
  if (!transform.empty()) o["transform"] = std::move(transform);
  Json components = Json::array();
  for (const auto& c : go.components())
    if (c.get() != t) {
      location_ = PathOf(&go, nullptr, true) + ": " + c->Type().name();
      components.push_back(WriteComponent(*c));
    }
  if (!components.empty()) o["components"] = std::move(components);
  Json children = Json::array();
  for (const Transform* child : t->children()) children.push_back(WriteObject(*child->gameObject()));
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

Json SceneWriter::WriteComponent(const Component& c) {
  Json entry = Json::object();
  entry["type"] = c.Type().name();
  if (TypeRegistry::Find(c.Type().name()) != &c.Type() || !c.Type().CanCreate())
    Warn("the class " + c.Type().name() + " is not registered for scene files; the written file will not load");
  if (!c.enabled()) entry["enabled"] = false;
  Json fields = Json::object();
  const std::string owner = location_;
  for (const FieldInfo* f : c.Type().AllFields()) {
    location_ = owner + "." + f->name;
    fields[f->name] = f->save(c, *this);
  }
  if (!fields.empty()) entry["fields"] = std::move(fields);
  return entry;
}

Json SceneWriter::SaveReference(const Object* target) {
  const auto* component = dynamic_cast<const Component*>(target);
  const GameObject* go = component ? component->gameObject() : dynamic_cast<const GameObject*>(target);
  if (!go) {
    Warn("a reference to something that is neither an object nor a component; written as null");
    return nullptr;
  }
  Json where;
  bool isPrefab = false;
  if (inside_.count(go)) {
    if (pathOk_.count(go)) {
      where = singleRoot_ ? PathOf(go, roots_.front(), false) : PathOf(go, nullptr, true);
    } else {
      needsId_.insert(go);
      auto it = ids_.find(go);
      where = "#" + (it == ids_.end() ? std::string() : it->second);
    }
  } else if (std::string prefab = cache_ ? cache_->PathOfTemplate(go) : std::string(); !prefab.empty()) {
    where = prefab;
    isPrefab = true;
  } else {
    Warn("a reference to " + go->name() + ", which is outside the written objects; written as null");
    return nullptr;
  }
  if (!component && !isPrefab) return where;
  Json ref = Json::object();
  ref[isPrefab ? "prefab" : "ref"] = std::move(where);
  if (component) {
    ref["component"] = component->Type().name();
    size_t index = 0;
    for (const auto& c : go->components()) {
      if (c.get() == component) break;
      if (c->Type().IsA(component->Type())) ++index;
    }
    if (index > 0) ref["index"] = index;
  }
  return ref;
}

Json SceneWriter::SaveAsset(const std::shared_ptr<Object>& asset) {
  std::string path = cache_ ? cache_->PathOfAsset(asset.get()) : std::string();
  if (path.empty()) {
    Warn("an asset that was not loaded from a file; written as null");
    return nullptr;
  }
  return path;
}

bool SceneWriter::LoadReference(const Json&, const TypeInfo*, std::function<void(Object*)>) { return false; }
std::shared_ptr<Object> SceneWriter::LoadAsset(std::string_view, const Json&) { return nullptr; }
void SceneWriter::Fail(std::string message) { Warn(message + "; written as null"); }

void SceneWriter::Warn(const std::string& what) {
  if (finalPass_) Log::Error("dump: " + location_ + ": " + what);
}

}  // namespace tiptoe
