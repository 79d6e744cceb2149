/*
 * Turns live objects into scene JSON by running the same writing code twice. The constructor works
 * out which objects a path can name; Write's first pass collects the targets that need an id
 * instead, ids are then handed out, and the second pass gives the result. Each object goes through
 * WriteObject, which tries the short prefab form and falls back to the plain one. Saving a field
 * calls back into SaveReference and SaveAsset on this same writer, so the current place, pass and
 * comparison mode travel in members, not arguments, and must be set before a save and restored
 * after it.
 */
#include "engine/scene/scene_writer.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/object_paths.h"

namespace tiptoe {
namespace {
// A leading '#' matters only where a path begins, because SaveReference writes ids as "#n1". So
// "#a" is refused as a first name but accepted further down.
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
    // With a single root the paths start below it, so its own name needs no check. Otherwise the
    // first root of a name wins: of roots A, A and B, the second A and everything under it cannot
    // be reached by path.
    bool ok = singleRoot_ || (rootNames.insert(root->name()).second && PlainName(root->name(), true));
    MarkPaths(root, ok, singleRoot_);
  }
}

// `ok` is handed down, so one bad name rules out the whole subtree below it. `childrenStartPath`
// is true just for the children of a single root, whose names come first in their paths.
void SceneWriter::MarkPaths(const GameObject* go, bool ok, bool childrenStartPath) {
  for (GameObject* g : go->Hierarchy(true)) inside_.insert(g);
  if (ok) pathOk_.insert(go);
  std::unordered_set<std::string> names;
  for (Transform* t : go->transform()->children()) {
    const std::string& name = t->gameObject()->name();
    // Recorded before the other conditions are looked at, so that a later sibling of the same name
    // is seen as a duplicate.
    bool first = names.insert(name).second;
    MarkPaths(t->gameObject(), ok && first && PlainName(name, childrenStartPath), false);
  }
}

Json SceneWriter::Write() {
  // The first pass only finds the objects that references need ids for; the second writes.
  WriteRoots();
  // From here on warnings are logged and WriteInstance may rely on needsId_ being complete. The
  // JSON of the first pass is dropped, as its id references are still a bare "#".
  finalPass_ = true;
  // Numbers follow the hierarchy and not the unordered needsId_, which keeps them in a stable
  // order: if the second and the fifth object need ids, they become n1 and n2.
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
  // Without a cache no object counts as an instance, and everything is written plainly.
  const std::string prefab = cache_ ? cache_->PrefabOfInstance(&go) : std::string();
  if (!prefab.empty()) {
    // The first pass also walks the plain form, so that the objects it would reference get ids
    // should the instance have to be written plainly after all.
    if (!finalPass_) WritePlain(go);
    if (auto entry = WriteInstance(go, prefab)) return std::move(*entry);
  }
  return WritePlain(go);
}

// With no `base` the comparison is against the defaults spelled out here. A key left out means
// "same as the base", so these values must agree with what a reader starts from. `withName` is
// false for objects inside an instance, whose renames are separate overrides.
Json SceneWriter::ObjectKeys(const GameObject& go, const GameObject* base, bool withName) {
  Json o = Json::object();
  if (withName && go.name() != (base ? base->name() : std::string("GameObject"))) o["name"] = go.name();
  if (go.tag() != (base ? base->tag() : std::string("Untagged"))) o["tag"] = go.tag();
  if (go.layer() != (base ? base->layer() : 0)) o["layer"] = go.layer();
  if (go.activeSelf() != (base ? base->activeSelf() : true)) o["active"] = go.activeSelf();
  const Transform* t = go.transform();
  const Transform* b = base ? base->transform() : nullptr;
  Json transform = Json::object();
  if (t->localPosition() != (b ? b->localPosition() : Vector3::zero()))
    transform["position"] = FieldCodec<Vector3>::Save(t->localPosition(), *this);
  if (!(t->localRotation() == (b ? b->localRotation() : Quaternion::identity())))
    transform["rotation"] = FieldCodec<Quaternion>::Save(t->localRotation(), *this);
  if (t->localScale() != (b ? b->localScale() : Vector3::one()))
    transform["scale"] = FieldCodec<Vector3>::Save(t->localScale(), *this);
  if (!transform.empty()) o["transform"] = std::move(transform);
  return o;
}

Json SceneWriter::WritePlain(const GameObject& go) {
  Json keys = ObjectKeys(go, nullptr, true);
  Json o = Json::object();
  // The keys are copied over one by one so that the id can go in between the name and the rest.
  if (auto name = keys.find("name"); name != keys.end()) o["name"] = *name;
  if (auto it = ids_.find(&go); it != ids_.end()) o["id"] = it->second;
  for (auto& [key, value] : keys.items())
    if (key != "name") o[key] = value;
  const Transform* t = go.transform();
  Json components = Json::array();
  // The transform is skipped because ObjectKeys has already put its values under "transform".
  for (const auto& c : go.components())
    if (c.get() != t) {
      // Must be set before WriteComponent: ChangedFields appends the field name to it, and Warn
      // prints it.
      location_ = PathOf(&go, nullptr, true) + ": " + c->Type().name();
      components.push_back(WriteComponent(*c));
    }
  if (!components.empty()) o["components"] = std::move(components);
  Json children = Json::array();
  // Going back through WriteObject lets a prefab instance among the children get its own short
  // entry.
  for (const Transform* child : t->children()) children.push_back(WriteObject(*child->gameObject()));
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

// Walks both trees in step and matches by position, not by name, so a renamed object still finds
// its counterpart. On false `pairs` may be partly filled and must not be used.
bool SceneWriter::Pair(const GameObject& instance, const GameObject& original, bool isRoot, Counterparts& pairs) const {
  // Only the instance's root can have more than its prefab: the file format adds components and
  // children there alone.
  const auto& mine = instance.components();
  const auto& theirs = original.components();
  // With two components in the template, a root with three passes, while a deeper object with
  // three fails.
  if (isRoot ? mine.size() < theirs.size() : mine.size() != theirs.size()) return false;
  for (size_t i = 0; i < theirs.size(); ++i) {
    if (&mine[i]->Type() != &theirs[i]->Type()) return false;
    pairs[theirs[i].get()] = mine[i].get();
  }
  const auto& myChildren = instance.transform()->children();
  const auto& theirChildren = original.transform()->children();
  if (isRoot ? myChildren.size() < theirChildren.size() : myChildren.size() != theirChildren.size()) return false;
  for (size_t i = 0; i < theirChildren.size(); ++i)
    if (!Pair(*myChildren[i]->gameObject(), *theirChildren[i]->gameObject(), false, pairs)) return false;
  // An object is always paired with an object, which the static_casts in WriteInstance depend on.
  pairs[&original] = &instance;
  return true;
}

// Returns nothing when the short form cannot express the instance, and the caller then writes it
// plainly. That can happen late, after part of the entry has been built, so all output stays in
// locals until the end.
std::optional<Json> SceneWriter::WriteInstance(const GameObject& go, const std::string& prefab) {
  const GameObject* original = cache_->FindTemplate(prefab);
  if (!original) return std::nullopt;
  Counterparts pairs;
  if (!Pair(go, *original, true, pairs)) return std::nullopt;

  Json entry = Json::object();
  entry["prefab"] = prefab;
  Json rootKeys = ObjectKeys(go, original, true);
  if (auto name = rootKeys.find("name"); name != rootKeys.end()) entry["name"] = *name;
  if (auto it = ids_.find(&go); it != ids_.end()) entry["id"] = it->second;
  for (auto& [key, value] : rootKeys.items())
    if (key != "name") entry[key] = value;

  Json overrides = Json::array();
  Json renames = Json::array();
  std::vector<std::pair<const GameObject*, const GameObject*>> order;  // (template, instance), parents first
  for (const GameObject* theirs : original->Hierarchy(true))
    order.emplace_back(theirs, static_cast<const GameObject*>(pairs.at(theirs)));
  for (const auto& [theirs, mine] : order) {
    const bool isRoot = theirs == original;
    // An override finds its object by the prefab's names, which must lead back to it.
    bool reachable = true;
    // Climbs to the template's root and checks each name on the way. Of two template siblings both
    // named Arm, the second is unreachable, because a lookup by name stops at the first. This only
    // matters if the object has something to override.
    for (const GameObject* step = theirs; step != original; step = step->parentObject()) {
      if (!PlainName(step->name(), false)) reachable = false;
      for (const Transform* sibling : step->parentObject()->transform()->children()) {
        if (sibling->gameObject() == step) break;
        if (sibling->gameObject()->name() == step->name()) reachable = false;
      }
    }
    // Ids are given to an instance's root only.
    if (!isRoot && finalPass_ && needsId_.count(mine)) return std::nullopt;
    const std::string path = isRoot ? std::string() : PathOf(theirs, original, false);
    Json changes = Json::array();
    const auto& myComponents = mine->components();
    const auto& theirComponents = theirs->components();
    for (size_t i = 0; i < theirComponents.size(); ++i) {
      const Component& c = *myComponents[i];
      if (&c == mine->transform()) continue;
      location_ = PathOf(mine, nullptr, true) + ": " + c.Type().name();
      // Passing the pairs makes a template reference to its own child compare equal to the
      // instance's reference to the matching child, so it is not taken for a change.
      Json fields = ChangedFields(c, theirComponents[i].get(), &pairs);
      const bool enabledChanged = c.enabled() != theirComponents[i]->enabled();
      if (fields.empty() && !enabledChanged) continue;
      Json o = Json::object();
      o["path"] = path;
      o["component"] = c.Type().name();
      // Counts the earlier components that are of this class or derive from it: after one of the
      // same class and one of a subclass the index is 2. Zero is left out.
      size_t index = 0;
      for (size_t j = 0; j < i; ++j)
        if (myComponents[j]->Type().IsA(c.Type())) ++index;
      if (index > 0) o["index"] = index;
      if (enabledChanged) o["enabled"] = c.enabled();
      if (!fields.empty()) o["fields"] = std::move(fields);
      changes.push_back(std::move(o));
    }
    // The root's own keys went straight into the entry above; the objects below it need an
    // override with a path.
    if (!isRoot) {
      Json keys = ObjectKeys(*mine, theirs, false);
      if (!keys.empty()) {
        Json o = Json::object();
        o["path"] = path;
        for (auto& [key, value] : keys.items()) o[key] = value;
        changes.push_back(std::move(o));
      }
      // Both the old and the new names of the siblings count, so swapping the names A and B is
      // refused: each would take a name the template gives to the other.
      if (mine->name() != theirs->name()) {
        // A new name that a sibling has or gets would send later overrides to the wrong object.
        for (const Transform* sibling : theirs->parentObject()->transform()->children()) {
          const GameObject* other = sibling->gameObject();
          if (other != theirs && (other->name() == mine->name() ||
                                  static_cast<const GameObject*>(pairs.at(other))->name() == mine->name()))
            return std::nullopt;
        }
        // Kept apart from the other overrides. If A becomes X and A/B becomes Y, the rename of A/B
        // has to come first, as that path no longer exists once A is X.
        renames.push_back(Json{{"path", path}, {"name", mine->name()}});
      }
    }
    if ((!changes.empty() || mine->name() != theirs->name()) && !reachable) return std::nullopt;
    for (Json& o : changes) overrides.push_back(std::move(o));
  }
  // Renames go last, deepest first, so that every override before them finds its object by the
  // prefab's names.
  for (auto it = renames.rbegin(); it != renames.rend(); ++it) overrides.push_back(std::move(*it));
  if (!overrides.empty()) entry["overrides"] = std::move(overrides);

  Json components = Json::array();
  const auto& myComponents = go.components();
  // Pair has matched the leading components by position, so whatever lies past the template's
  // count was added: with two in the template, writing starts at index 2. The children below work
  // the same way.
  for (size_t i = original->components().size(); i < myComponents.size(); ++i) {
    location_ = PathOf(&go, nullptr, true) + ": " + myComponents[i]->Type().name();
    components.push_back(WriteComponent(*myComponents[i]));
  }
  if (!components.empty()) entry["components"] = std::move(components);
  Json children = Json::array();
  const auto& myChildren = go.transform()->children();
  for (size_t i = original->transform()->children().size(); i < myChildren.size(); ++i)
    children.push_back(WriteObject(*myChildren[i]->gameObject()));
  if (!children.empty()) entry["children"] = std::move(children);
  return entry;
}

// Builds the comparison values once per class. The returned reference stays valid while other
// classes are added, as an unordered_map does not move its elements.
const Json& SceneWriter::FreshFields(const TypeInfo& type) {
  auto it = fresh_.find(&type);
  if (it != fresh_.end()) return it->second;
  Json values;  // null: no fresh one to compare with, every field is written
  if (auto fresh = type.Create()) {
    values = Json::object();
    // The old value is put back instead of false, so that a quiet caller stays quiet.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    for (const FieldInfo* f : type.AllFields()) values[f->name] = f->save(*fresh, *this);
    quiet_ = wasQuiet;
  }
  return fresh_.emplace(&type, std::move(values)).first->second;
}

// Compares the saved JSON and not the members themselves, so two values count as equal when they
// would be written the same.
Json SceneWriter::ChangedFields(const Component& c, const Component* base, const Counterparts* pairs) {
  Json baseline;
  if (base) {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    // Set only while the template's values are saved; the component's own references already point
    // at the real targets.
    translate_ = pairs;
    baseline = Json::object();
    for (const FieldInfo* f : c.Type().AllFields()) baseline[f->name] = f->save(*base, *this);
    translate_ = nullptr;
    quiet_ = wasQuiet;
  } else {
    baseline = FreshFields(c.Type());
  }
  Json fields = Json::object();
  // A copy, because location_ is overwritten for every field and has to be restored for the
  // caller.
  const std::string owner = location_;
  for (const FieldInfo* f : c.Type().AllFields()) {
    location_ = owner + "." + f->name;
    // Saved even if it turns out unchanged; in the first pass this call is also what registers
    // targets that need ids.
    Json value = f->save(c, *this);
    auto same = baseline.is_object() ? baseline.find(f->name) : baseline.end();
    if (!baseline.is_object() || same == baseline.end() || *same != value) fields[f->name] = std::move(value);
  }
  location_ = owner;
  return fields;
}

Json SceneWriter::WriteComponent(const Component& c) {
  Json entry = Json::object();
  entry["type"] = c.Type().name();
  // The name must lead back to this very class, not just to some class of that name. The entry is
  // written either way.
  if (TypeRegistry::Find(c.Type().name()) != &c.Type() || !c.Type().CanCreate())
    Warn("the class " + c.Type().name() + " is not registered for scene files; the written file will not load");
  if (!c.enabled()) entry["enabled"] = false;
  Json fields = ChangedFields(c, nullptr, nullptr);
  if (!fields.empty()) entry["fields"] = std::move(fields);
  return entry;
}

// Gives a bare string for a path or id, an object when a component or prefab must be named too,
// and null when the target cannot be expressed.
Json SceneWriter::SaveReference(const Object* target, const TypeInfo* wanted) {
  // Targets that are not part of the template have no counterpart and stay as they are.
  if (translate_)
    if (auto it = translate_->find(target); it != translate_->end()) target = it->second;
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
      // Values saved only for comparison must not cause ids to be given out.
      if (!quiet_) needsId_.insert(go);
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
  // A plain path names the first component of the field's type on the object, as the reader
  // looks for it.
  if (component && !isPrefab && wanted && component->Type().IsA(*wanted)) {
    // If the object holds two components that fit the field, a bare path means the first; a
    // reference to the second falls through to the explicit form below.
    const Component* first = nullptr;
    for (const auto& c : go->components())
      if (c->Type().IsA(*wanted)) {
        first = c.get();
        break;
      }
    if (first == component) return where;
  }
  Json ref = Json::object();
  ref[isPrefab ? "prefab" : "ref"] = std::move(where);
  if (component) {
    ref["component"] = component->Type().name();
    // Same counting rule as for overrides: earlier components of this class or a subclass.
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

// FieldContext covers both directions, but this class only writes, so the loading half does
// nothing.
bool SceneWriter::LoadReference(const Json&, const TypeInfo*, std::function<void(Object*)>) { return false; }
std::shared_ptr<Object> SceneWriter::LoadAsset(std::string_view, const Json&) { return nullptr; }
void SceneWriter::Fail(std::string message) { Warn(message + "; written as null"); }

// The first pass meets the same problems and would report them twice, and quiet values never reach
// the file.
void SceneWriter::Warn(const std::string& what) {
  if (finalPass_ && !quiet_) Log::Error("dump: " + location_ + ": " + what);
}

}  // namespace tiptoe
