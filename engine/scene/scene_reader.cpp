/*
 * Turns parsed scene and prefab JSON into game objects, or into one error line with what was
 * created destroyed again. Objects are built first, recursively, with prefab entries expanded in
 * place, while component field values are only recorded as pointers into the JSON. Finish then
 * loads those values, builds the templates they ask for until no request is left, resolves
 * references and checks required fields; Commit hands templates and instances to the world and the
 * cache. Each document read gets a Scope with its own ids, roots and link to the file around it,
 * and every Location points at one. Failures travel as a thrown Failure to ReadScene or
 * ReadTemplate, which roll back.
 */
#include "engine/scene/scene_reader.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/core_types.h"
#include "engine/core/json_document.h"
#include "engine/core/transform.h"
#include "engine/scene/object_paths.h"

namespace tiptoe {
namespace {

// How an entry is called in error lines before (or without) its object: its name, else the last
// part of its prefab path, else its position in the list.
std::string EntryLabel(const Json& entry, size_t index) {
  if (entry.is_object()) {
    auto name = entry.find("name");
    if (name != entry.end() && name->is_string()) return name->get<std::string>();
    auto prefab = entry.find("prefab");
    if (prefab != entry.end() && prefab->is_string()) {
      std::string p = prefab->get<std::string>();
      // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept:
      // "Prefabs/Guard" and "Guard" both give "Guard".
      return p.substr(p.rfind('/') + 1);
    }
  }
  // The third entry of a list is "[2]". Entries that are not objects end up here too, so the error
  // that refuses them can still say which one it was.
  return "[" + std::to_string(index) + "]";
}

// BuildInstance and BuildTemplate both need exactly one root object, so both refuse a group with
// this message.
std::string GroupPlacedAlone(const std::string& prefab) {
  return "prefab " + QuoteForError(prefab) +
         " is a group of objects: it is placed only as an entry of a scene's \"objects\" or of another group";
}

std::string ChildPath(const std::string& parent, const std::string& label) {
  return parent.empty() ? label : parent + "/" + label;
}

// The `index`-th component of `go` that is a `type` (counting from 0), or none.
Component* NthComponent(const GameObject* go, const TypeInfo& type, size_t index) {
  // The type test stands before the countdown, so only matching components lower the index.
  // Looking for number 1 of A among A, B, A: the first A takes it from 1 to 0, B is passed over,
  // the second A is returned.
  for (const auto& c : go->components())
    if (c->Type().IsA(type) && index-- == 0) return c.get();
  return nullptr;
}

// The object at `path` below `from`, each step taking the first child that had that name when
// `names` were noted (objects not noted go by their name now).
GameObject* FindByNames(GameObject* from, std::string_view path,
                        const std::unordered_map<const GameObject*, std::string>& names) {
  // An empty map means no names were noted for this scope, as in templates and scenes, and the
  // plain lookup is enough.
  if (names.empty()) return FindBelow(from, path);
  GameObject* at = from;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // The last step has no slash; the rest then becomes empty and ends the loop. "Body/Head" gives
    // "Body" first, then "Head".
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    GameObject* next = nullptr;
    for (Transform* child : at->transform()->children()) {
      auto noted = names.find(child->gameObject());
      // The noted name wins over the present one, so a reference written inside a prefab still
      // finds its object after an instance or override has renamed it.
      if ((noted == names.end() ? child->gameObject()->name() : noted->second) == step) {
        next = child->gameObject();
        break;
      }
    }
    // No matching child leaves null here, which stops the loop and becomes the result.
    at = next;
  }
  return at;
}

}  // namespace

std::function<std::optional<int>(std::string_view)>& LayerNameResolver() {
  // The resolver is made on first use and is empty until someone assigns one through the returned
  // reference, so it has to be tested before it is called, as ApplyProperties does.
  static std::function<std::optional<int>(std::string_view)> resolver;
  return resolver;
}

SceneReader::SceneReader(World& world) : world_(world), cache_(world.GetSystem<ResourceCache>()) {
  // Files name the Transform in references whichever modules have registered their classes.
  RegisterCoreTypes();
}

SceneReader::~SceneReader() {
  // Covers a reader dropped before Commit. After a failed read the lists are already empty, and
  // this second Rollback finds nothing to do.
  if (!committed_) Rollback();
}

// --- errors --------------------------------------------------------------------------------

std::string SceneReader::Line(const Location& where, const std::string& what) {
  // Only the message is cut, at 400 bytes. The place before it and the site after it stay whole,
  // as in "file: Guard/Head: Transform.scale: invalid value (from ...)".
  constexpr size_t kLongest = 400;
  std::string line = where.scope ? where.scope->file : std::string("?");
  if (!where.objectPath.empty()) line += ": " + where.objectPath;
  if (!where.member.empty()) line += ": " + where.member;
  line += ": " + (what.size() > kLongest ? what.substr(0, kLongest) + "..." : what);
  if (where.scope) line += where.scope->site;
  return SingleLine(std::move(line));
}

// Names the place in one file that caused another to be read. It is kept as the inner scope's
// `site`, and Line appends it to errors found in the inner file. The outer scope's own site is not
// included, so only the nearest placing is shown.
std::string SceneReader::SiteOf(const Location& where) {
  std::string site = where.scope ? where.scope->file : std::string("?");
  if (!where.objectPath.empty()) site += ": " + where.objectPath;
  if (!where.member.empty()) site += ": " + where.member;
  return " (from " + site + ")";
}

void SceneReader::Throw(const Location& where, const std::string& what) const { throw Failure{Line(where, what)}; }

void SceneReader::Fail(std::string message) {
  // The first message of a value is kept and later ones are dropped. Codecs report here instead of
  // throwing; LoadValue and Finish clear the message before each value and turn it into a Failure
  // with the field's location.
  if (!failure_) failure_ = std::move(message);
}

SceneReader::Scope& SceneReader::NewScope(std::string file, std::string site, bool singleRoot) {
  // Callers keep this reference, and Locations keep pointers to it, while further scopes are
  // added. scopes_ must therefore be a container that does not move its elements as it grows.
  Scope& scope = scopes_.emplace_back();
  scope.file = std::move(file);
  scope.site = std::move(site);
  scope.singleRoot = singleRoot;
  return scope;
}

// --- entry points --------------------------------------------------------------------------

bool SceneReader::ReadScene(const Json& doc, size_t bytes, std::string file, std::vector<GameObject*>& roots,
                            std::string* error) {
  try {
    Scope& scope = NewScope(std::move(file), "", false);
    const Location top{&scope, "", ""};
    // The scene's own size counts towards the same limit as the prefab content that PrefabContent
    // adds to it.
    expandedBytes_ = bytes;
    if (!doc.is_object()) Throw(top, "a scene file is an object {\"objects\": [...]}");
    for (const auto& [key, value] : doc.items())
      if (key != "objects") Throw(top, "unknown key " + QuoteForError(key) + " (a scene file has \"objects\")");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) Throw(top, "a scene file needs a list \"objects\"");
    // The label of a root is also the start of the object path of everything below it.
    for (size_t i = 0; i < objects->size(); ++i) BuildRoot((*objects)[i], scope, EntryLabel((*objects)[i], i));
    Finish();
    Commit();
    // `roots` is assigned only after Commit, so a refused scene leaves the caller's list as it
    // was.
    roots = scope.roots;
    return true;
  } catch (const Failure& f) {
    if (error) *error = f.line;
  } catch (const std::exception& e) {
    // Values are checked before they are read; this catches a field codec that throws.
    if (error) *error = SingleLine((scopes_.empty() ? std::string("?") : scopes_.front().file) + ": " + e.what());
  }
  Rollback();
  return false;
}

GameObject* SceneReader::ReadTemplate(std::string_view path, std::string* error) {
  // A cached template is returned before any scope or object is made.
  if (GameObject* cached = cache_.FindTemplate(path)) return cached;
  try {
    const std::string name(path);
    // This scope holds no objects. It gives the request a file to name in errors, since
    // PrefabContent reports at the place that asked.
    Scope& request = NewScope(ResourceFileName(path), "", true);
    // This only queues the prefab. Finish builds it, along with the templates its fields refer to
    // in turn.
    RequestTemplate(name, Location{&request, "", ""}, true);
    Finish();
    // The template is still found among the new ones here, as the cache gets it only in Commit.
    GameObject* root = NewOrCachedTemplate(name);
    Commit();
    return root;
  } catch (const Failure& f) {
    if (error) *error = f.line;
  } catch (const std::exception& e) {
    if (error) *error = SingleLine(ResourceFileName(path) + ": " + e.what());
  }
  Rollback();
  return nullptr;
}

void SceneReader::Commit() {
  for (auto& [path, root] : newTemplates_) {
    world_.MakeTemplate(root);
    cache_.AddTemplate(path, root);
  }
  for (const PlacedInstance& placed : instances_)
    if (GameObject* root = placed.root.get()) cache_.NoteInstance(root, placed.prefab);
  committed_ = true;
}

// Parents stand before their children in created_, so an object may already be gone with its
// parent when its turn comes. That is why each Ref is tested for null and for destroyed first.
void SceneReader::Rollback() {
  // Nothing of a refused file may stay; none of it got hooks, so destroying runs none either.
  for (auto& ref : created_)
    if (GameObject* go = ref.get(); go && !go->destroyed()) world_.DestroyImmediate(go);
  created_.clear();
  newTemplates_.clear();
}

// --- building objects ----------------------------------------------------------------------

namespace {
void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed,
               const std::function<void(const std::string&)>& fail, const char* what) {
  // An unknown key is an error, so a misspelt one cannot go unnoticed. `fail` is expected to
  // throw, as the callers' lambdas do with their own location; if it returned, the loop would go
  // on to the next key.
  for (const auto& [key, value] : object.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      fail("unknown key " + QuoteForError(key) + " in " + what);
}
}  // namespace

GameObject* SceneReader::CreateObject(const std::string& name, GameObject* parent, const Location& where) {
  // The count runs over the whole read: scene objects, prefab contents and templates together.
  if (++objectCount_ > SceneLimits::kMaxObjects)
    Throw(where, "more than " + std::to_string(SceneLimits::kMaxObjects) + " objects");
  GameObject* go = world_.CreateLoading(name);
  // Noted straight after creation, before anything else can throw, so that Rollback can find the
  // object.
  created_.emplace_back(go);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

GameObject* SceneReader::BuildEntry(const Json& entry, Scope& scope, GameObject* parent, const std::string& path,
                                    int depth) {
  const Location here{&scope, path, ""};
  // Depth starts at 1 for a root and carries on through prefab instances, so this also bounds the
  // recursion of building.
  if (depth > SceneLimits::kMaxObjectDepth)
    Throw(here, "objects nest deeper than " + std::to_string(SceneLimits::kMaxObjectDepth) + " levels");
  if (!entry.is_object()) Throw(here, "an object is a JSON object {\"name\": ..., ...}");
  // Instances allow other keys, such as "overrides", so they branch off before the key check for
  // plain objects.
  if (entry.contains("prefab")) return BuildInstance(entry, scope, parent, path, depth);
  CheckKeys(
      entry, {"name", "id", "tag", "layer", "active", "transform", "components", "children"},
      [&](const std::string& what) { Throw(here, what); }, "an object");
  std::string name = "GameObject";
  if (auto it = entry.find("name"); it != entry.end()) {
    if (!it->is_string()) Throw(here, "\"name\" must be a string");
    name = it->get<std::string>();
  }
  GameObject* go = CreateObject(name, parent, here);
  ApplyProperties(go, entry, here);
  // The id goes into the scope of the file that wrote the entry. Nothing looks it up until Finish,
  // so a reference may name an object that is built later.
  RegisterId(entry, scope, go, here);
  if (auto it = entry.find("components"); it != entry.end()) AddComponents(go, *it, scope, path);
  BuildChildren(entry, scope, go, path, depth);
  return go;
}

// The key alone decides. Whether "objects" really is a list is checked by PlaceGroup.
bool SceneReader::IsGroup(const Json& content) { return content.is_object() && content.contains("objects"); }

void SceneReader::BuildRoot(const Json& entry, Scope& scope, const std::string& label) {
  if (entry.is_object()) {
    auto prefab = entry.find("prefab");
    if (prefab != entry.end() && prefab->is_string() && !prefab->get<std::string>().empty()) {
      // A look only: an unreadable prefab is reported by whichever path builds it.
      const std::string prefabPath = prefab->get<std::string>();
      // Only roots are looked at this way. A group met deeper down reaches BuildInstance, which
      // refuses it.
      if (auto doc = cache_.LoadPrefabDocument(prefabPath, nullptr, nullptr); doc && IsGroup(*doc->root))
        return PlaceGroup(entry, prefabPath, scope, label);
    }
  }
  scope.roots.push_back(BuildEntry(entry, scope, nullptr, label, 1));
}

void SceneReader::PlaceGroup(const Json& entry, const std::string& prefabPath, Scope& scope, const std::string& label) {
  const Location here{&scope, label, ""};
  // A group has several roots, so there is no single object that a name, transform or override
  // could apply to.
  CheckKeys(
      entry, {"prefab"},
      [&](const std::string& what) { Throw(here, what + " (a group of objects is placed as it is)"); },
      "the placing of a group prefab");
  const Json& content = PrefabContent(prefabPath, here);
  // The group gets its own scope although its roots join the scene's: its ids are separate, and
  // references in it are looked up among its own objects.
  Scope& inner = NewScope(ResourceFileName(prefabPath), SiteOf(here), false);
  const Location top{&inner, "", ""};
  for (const auto& [key, value] : content.items())
    if (key != "objects") Throw(top, "unknown key " + QuoteForError(key) + " (a group prefab has only \"objects\")");
  const Json& objects = content["objects"];
  if (!objects.is_array()) Throw(top, "\"objects\" must be a list");
  // The group's roots are the scene's roots: its paths and the scene's paths are the same paths.
  inner.outer = &scope;
  inner.prefab = prefabPath;
  // The path stays on the stack while its entries are built, so a group that contains itself,
  // directly or through others, is caught by PrefabContent.
  expanding_.push_back(prefabPath);
  for (size_t i = 0; i < objects.size(); ++i) BuildRoot(objects[i], inner, EntryLabel(objects[i], i));
  expanding_.pop_back();
  // Roots move up one level at a time. A group inside a group first adds its roots to the outer
  // group, which then passes them to the scene, in file order.
  scope.roots.insert(scope.roots.end(), inner.roots.begin(), inner.roots.end());
}

void SceneReader::BuildChildren(const Json& entry, Scope& scope, GameObject* parent, const std::string& path,
                                int depth) {
  auto it = entry.find("children");
  if (it == entry.end()) return;
  if (!it->is_array()) Throw(Location{&scope, path, ""}, "\"children\" must be a list");
  // An unnamed child goes by its position, as in "Tower/[1]". The label serves error paths only;
  // the object itself is then named "GameObject".
  for (size_t i = 0; i < it->size(); ++i)
    BuildEntry((*it)[i], scope, parent, ChildPath(path, EntryLabel((*it)[i], i)), depth + 1);
}

GameObject* SceneReader::BuildInstance(const Json& entry, Scope& scope, GameObject* parent, const std::string& path,
                                       int depth) {
  const Location here{&scope, path, ""};
  CheckKeys(
      entry, {"prefab", "name", "id", "tag", "layer", "active", "transform", "overrides", "components", "children"},
      [&](const std::string& what) { Throw(here, what); }, "a prefab instance");
  const Json& prefab = entry["prefab"];
  if (!prefab.is_string() || prefab.get<std::string>().empty())
    Throw(here, "\"prefab\" must be the resource path of a prefab (\"Prefabs/Guard\")");
  const std::string prefabPath = prefab.get<std::string>();
  const Json& content = PrefabContent(prefabPath, here);
  if (IsGroup(content)) Throw(here, GroupPlacedAlone(prefabPath));

  // The prefab's content is built in a scope of its own, so two instances of one prefab can use
  // the same ids without a clash.
  Scope& inner = NewScope(ResourceFileName(prefabPath), SiteOf(here), true);
  inner.outer = &scope;
  // Placed uses outerPath and rootLabel to turn a path inside the prefab into the path in the file
  // that holds the instance.
  inner.outerPath = path;
  inner.prefab = prefabPath;
  inner.rootLabel = EntryLabel(content, 0);
  // Only the prefab's own content counts as being expanded. The instance's overrides and children
  // are built after the pop, so they may place the same prefab again without being taken for a
  // cycle.
  expanding_.push_back(prefabPath);
  // The prefab's root takes the instance's place in the tree, so it gets the same parent and depth
  // and not one level more.
  GameObject* root = BuildEntry(content, inner, parent, inner.rootLabel, depth);
  expanding_.pop_back();
  inner.roots.push_back(root);
  // Names are noted between building the prefab and applying the instance's changes. Done later,
  // renamed objects would be noted under their new names, and the prefab's own path references
  // would no longer find them.
  for (const GameObject* go : root->Hierarchy(true)) inner.prefabNames.emplace(go, go->name());
  // The instance remembers its prefab, so that a dump can write it as its differences from the
  // prefab. The prefab's template is not made here: a game never dumps, and a template of every
  // placed prefab doubled a level's load; a dump makes the ones it compares with.
  instances_.push_back(PlacedInstance{Ref<GameObject>(root), prefabPath});

  // What the instance says about its root and below it wins over the prefab.
  ApplyProperties(root, entry, here);
  // This id belongs to the outer file. An id on the prefab's root was registered in the inner
  // scope, so both can name the same object, each for its own file.
  RegisterId(entry, scope, root, here);
  if (auto it = entry.find("overrides"); it != entry.end()) {
    if (!it->is_array()) Throw(here, "\"overrides\" must be a list");
    // Overrides run in list order, so of two that set the same thing the later one wins. They come
    // before the instance's own components and children, so an "index" here does not count
    // components added by the instance's "components".
    for (const Json& o : *it) ApplyOverride(root, o, scope, path, depth);
  }
  if (auto it = entry.find("components"); it != entry.end()) AddComponents(root, *it, scope, path);
  BuildChildren(entry, scope, root, path, depth);
  return root;
}

const Json& SceneReader::PrefabContent(const std::string& path, const Location& where, bool direct) {
  // expanding_ holds the chain of prefabs now being built. If A holds B and B holds A, the second
  // A is found here and the message shows "A -> B -> A".
  if (std::find(expanding_.begin(), expanding_.end(), path) != expanding_.end()) {
    std::string chain;
    for (const std::string& p : expanding_) chain += p + " -> ";
    Throw(where, "prefab " + QuoteForError(path) + " contains itself (" + chain + path + ")");
  }
  if (expanding_.size() >= SceneLimits::kMaxPrefabNesting)
    Throw(where, "prefabs nest deeper than " + std::to_string(SceneLimits::kMaxPrefabNesting) + " levels");
  std::string why;
  bool badContent = false;
  auto doc = cache_.LoadPrefabDocument(path, &why, &badContent);
  if (!doc) {
    // Bad content is reported with the loader's own message, followed by the place that asked for
    // the prefab. A direct request has no such place to name. Other failures, such as a prefab
    // that cannot be had, are reported at the asking place itself.
    if (badContent) throw Failure{SingleLine(direct ? why : why + SiteOf(where))};
    Throw(where, why);
  }
  // Counted at each use and not once per document: ten placings of a 1 MB prefab add 10 MB. This
  // bounds small files that multiply through nested prefabs.
  expandedBytes_ += doc->bytes;
  if (expandedBytes_ > SceneLimits::kMaxExpandedBytes)
    Throw(where, "the file expands to more than 64 MB of prefab content");
  // The returned reference and the recorded field values point into this document until Finish has
  // read them, so the reader holds on to it.
  documents_.push_back(doc->root);
  return *doc->root;
}

// Only keys that are present change anything. The same code can therefore fill a new object and
// lay an instance or an override over a prefab, whose other values stay as they are.
void SceneReader::ApplyProperties(GameObject* go, const Json& entry, const Location& where) {
  if (auto it = entry.find("name"); it != entry.end()) {
    if (!it->is_string()) Throw(where, "\"name\" must be a string");
    go->set_name(it->get<std::string>());
  }
  if (auto it = entry.find("tag"); it != entry.end()) {
    if (!it->is_string()) Throw(where, "\"tag\" must be a string");
    go->set_tag(it->get<std::string>());
  }
  if (auto it = entry.find("layer"); it != entry.end()) {
    int layer = -1;
    if (it->is_number_integer()) {
      // Read as 64 bits and checked before narrowing; otherwise 4294967296 would turn into layer
      // 0.
      auto n = it->get<int64_t>();
      if (n < 0 || n > 31) Throw(where, "layer " + std::to_string(n) + " is not in 0..31");
      layer = static_cast<int>(n);
    } else if (it->is_string()) {
      const std::string name = it->get<std::string>();
      auto& resolver = LayerNameResolver();
      if (!resolver) Throw(where, "layer " + QuoteForError(name) + ": layer names are not known yet; give a number");
      auto found = resolver(name);
      // The resolver is outside code, so its answer has to pass the same 0..31 range as a number
      // in the file.
      if (!found || *found < 0 || *found > 31) Throw(where, "unknown layer " + QuoteForError(name));
      layer = *found;
    } else {
      Throw(where, "\"layer\" must be a layer number 0..31 or a layer name");
    }
    go->set_layer(layer);
  }
  if (auto it = entry.find("active"); it != entry.end()) {
    if (!it->is_boolean()) Throw(where, "\"active\" must be true or false");
    go->SetActive(it->get<bool>());
  }
  if (auto it = entry.find("transform"); it != entry.end()) ApplyTransform(go->transform(), *it, where);
}

template <class T>
void SceneReader::LoadValue(T& out, const Json& value, const Location& where) {
  // A codec gets only the reader, so current_ is how LoadReference learns which place is being
  // read. The pointer is valid just for this one call.
  current_ = &where;
  failure_.reset();
  bool ok = FieldCodec<T>::Load(out, value, *this);
  current_ = nullptr;
  // A value is refused either by the codec returning false or by a message given to Fail; without
  // a message the error is "invalid value".
  if (!ok || failure_) Throw(where, failure_.value_or("invalid value"));
}

void SceneReader::ApplyTransform(Transform* t, const Json& value, const Location& where) {
  if (!value.is_object())
    Throw(where, "\"transform\" is an object {\"position\": ..., \"rotation\": ..., \"scale\": ...}");
  CheckKeys(
      value, {"position", "rotation", "scale"}, [&](const std::string& what) { Throw(where, what); }, "a transform");
  // A copy in which only `member` changes, so each error names the part of the transform that was
  // wrong.
  Location at = where;
  if (auto it = value.find("position"); it != value.end()) {
    at.member = "Transform.position";
    Vector3 p;
    LoadValue(p, *it, at);
    t->set_localPosition(p);
  }
  if (auto it = value.find("rotation"); it != value.end()) {
    at.member = "Transform.rotation";
    Quaternion q;
    LoadValue(q, *it, at);
    t->set_localRotation(q);
  }
  if (auto it = value.find("scale"); it != value.end()) {
    at.member = "Transform.scale";
    Vector3 s;
    LoadValue(s, *it, at);
    t->set_localScale(s);
  }
}

void SceneReader::RegisterId(const Json& entry, Scope& scope, GameObject* go, const Location& where) {
  auto it = entry.find("id");
  if (it == entry.end()) return;
  // A slash is refused because ParseReference ends an id at the first one: "#door/Handle" means
  // the object "Handle" below "door".
  if (!it->is_string() || it->get<std::string>().empty() || it->get<std::string>().size() > SceneLimits::kMaxIdLength ||
      it->get<std::string>().find('/') != std::string::npos)
    Throw(where, "\"id\" must be a short non-empty string without \"/\"");
  const std::string id = it->get<std::string>();
  // Ids are unique within one scope only; emplace leaves the first object in place and reports the
  // second as a duplicate.
  if (!scope.ids.emplace(id, go).second) Throw(where, "duplicate id " + QuoteForError(id));
}

void SceneReader::AddComponents(GameObject* go, const Json& list, Scope& scope, const std::string& path) {
  const Location here{&scope, path, ""};
  if (!list.is_array()) Throw(here, "\"components\" must be a list");
  for (const Json& entry : list) {
    if (!entry.is_object()) Throw(here, "a component is an object {\"type\": ..., \"fields\": {...}}");
    CheckKeys(
        entry, {"type", "enabled", "fields"}, [&](const std::string& what) { Throw(here, what); }, "a component");
    auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string()) Throw(here, "a component needs a \"type\"");
    const std::string name = typeName->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type) Throw(here, "unknown component type " + QuoteForError(name));
    if (type->IsA(Transform::StaticType())) Throw(here, "every object has its Transform; set it with \"transform\"");
    if (!type->CanCreate()) Throw(here, name + " cannot be created (it is abstract)");
    // Like the object count, this covers the scene, its prefabs and the templates together.
    if (++componentCount_ > SceneLimits::kMaxComponents)
      Throw(here, "more than " + std::to_string(SceneLimits::kMaxComponents) + " components");
    auto component = type->Create();
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
      if (!enabled->is_boolean()) Throw(Location{&scope, path, name}, "\"enabled\" must be true or false");
      // Set before the component is attached, so the object receives it already in its final
      // state.
      component->set_enabled(enabled->get<bool>());
    }
    Component* c = go->AddComponent(std::move(component));
    // Recorded even when the entry has no "fields", so that CheckRequired also sees components
    // whose required fields were never mentioned.
    Pending(c).where = Location{&scope, path, name};
    if (auto fields = entry.find("fields"); fields != entry.end()) {
      if (!fields->is_object()) Throw(Location{&scope, path, name}, "\"fields\" must be an object {\"field\": value}");
      for (const auto& [key, value] : fields->items())
        SetField(c, key, value, Location{&scope, path, name + "." + key});
    }
  }
}

SceneReader::PendingComponent& SceneReader::Pending(Component* c) {
  // The map holds positions, not pointers, so its entries stay right while components_ grows. For
  // a component already known, emplace changes nothing and gives its old position.
  auto [it, added] = componentIndex_.emplace(c, components_.size());
  if (added) components_.push_back(PendingComponent{c, {}, {}});
  return components_[it->second];
}

void SceneReader::SetField(Component* c, const std::string& key, const Json& value, const Location& where) {
  const FieldInfo* info = c->Type().FindField(key);
  if (!info) Throw(where, "unknown field");
  // A field is read once, from the last place that sets it: reading twice would leave the first
  // read's pending references pointing into a list the second read replaced.
  auto& fields = Pending(c).fields;
  for (FieldSource& f : fields)
    if (f.info == info) {
      // The whole value is replaced, not merged. The location goes with it, so "#door" in an
      // override is looked up among the ids of the file that holds the override, not those of the
      // prefab.
      f.value = &value;
      f.where = where;
      return;
    }
  fields.push_back(FieldSource{info, &value, where});
}

void SceneReader::ApplyOverride(GameObject* root, const Json& override, Scope& scope, const std::string& instancePath,
                                int depth) {
  const Location here{&scope, instancePath, ""};
  if (!override.is_object()) Throw(here, "an override is an object {\"path\": ..., ...}");
  CheckKeys(
      override,
      {"path", "name", "tag", "layer", "active", "transform", "children", "component", "index", "enabled", "fields"},
      [&](const std::string& what) { Throw(here, what); }, "an override");
  std::string path;
  if (auto it = override.find("path"); it != override.end()) {
    if (!it->is_string()) Throw(here, "an override's \"path\" must be a string (\"\" for the instance itself)");
    path = it->get<std::string>();
  }
  // The noted names play no part here: the path is looked up in the tree as it stands now, after
  // the overrides that came before in the list.
  GameObject* target = FindBelow(root, path);
  if (!target) Throw(here, "override: no object " + QuoteForError(path) + " in the instance");
  const Location at{&scope, path.empty() ? instancePath : instancePath + "/" + path, ""};
  ApplyProperties(target, override, at);
  // Children added here belong to the file that holds the instance, as the instance's own
  // "children" do: a variant of a figure adds its hat to the head, not beside the figure.
  const int targetDepth =
      path.empty() ? depth : depth + 1 + static_cast<int>(std::count(path.begin(), path.end(), '/'));
  BuildChildren(override, scope, target, at.objectPath, targetDepth);

  auto typeName = override.find("component");
  if (typeName == override.end()) {
    // Without a component these keys would have nothing to act on, so they are an error and are
    // not passed over in silence.
    if (override.contains("fields") || override.contains("enabled") || override.contains("index"))
      Throw(at, "an override with \"fields\", \"enabled\" or \"index\" needs a \"component\"");
    return;
  }
  if (!typeName->is_string()) Throw(at, "\"component\" must be a component type name");
  const std::string name = typeName->get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(name);
  if (!type) Throw(at, "unknown component type " + QuoteForError(name));
  if (type->IsA(Transform::StaticType())) Throw(at, "the Transform is overridden with \"transform\"");
  size_t index = 0;
  if (auto it = override.find("index"); it != override.end()) {
    if (!it->is_number_unsigned() || it->get<uint64_t>() > SceneLimits::kMaxComponentIndex)
      Throw(at, "\"index\" must be a small number, 0 for the first " + name);
    index = static_cast<size_t>(it->get<uint64_t>());
  }
  // The index counts only components that match the type, so 1 is the second match, whatever
  // stands between them.
  Component* c = NthComponent(target, *type, index);
  if (!c) Throw(at, "override: the object has no " + name + (index ? " number " + std::to_string(index) : ""));
  if (auto it = override.find("enabled"); it != override.end()) {
    if (!it->is_boolean()) Throw(Location{&scope, at.objectPath, name}, "\"enabled\" must be true or false");
    c->set_enabled(it->get<bool>());
  }
  if (auto fields = override.find("fields"); fields != override.end()) {
    if (!fields->is_object())
      Throw(Location{&scope, at.objectPath, name}, "\"fields\" must be an object {\"field\": value}");
    for (const auto& [key, value] : fields->items())
      SetField(c, key, value, Location{&scope, at.objectPath, c->Type().name() + "." + key});
  }
}

// --- fields, templates, references ----------------------------------------------------------

void SceneReader::Finish() {
  // Both are positions in lists that grow during the loop: building a template adds components,
  // and loading their fields may queue further templates.
  size_t loaded = 0;
  size_t built = 0;
  for (;;) {
    for (; loaded < components_.size(); ++loaded) {
      PendingComponent& pending = components_[loaded];
      for (const FieldSource& field : pending.fields) {
        current_ = &field.where;
        failure_.reset();
        // Loading a reference field only records it in refs_; the field is filled by Resolve
        // below.
        bool ok = field.info->load(*pending.component, *field.value, *this);
        current_ = nullptr;
        if (!ok || failure_) Throw(field.where, failure_.value_or("invalid value"));
        // Runs after each field, on the component as loaded so far, so a range error is reported
        // at the place that set the field.
        if (field.info->checkRange)
          if (std::string why = field.info->checkRange(*pending.component); !why.empty()) Throw(field.where, why);
      }
    }
    // Templates asked for by the fields just read; theirs may ask for more.
    if (built < templateQueue_.size()) {
      // One template is built per round, then the loop returns to load its components. A path is
      // queued only once, so two prefabs that refer to each other still come to an end.
      TemplateRequest request = templateQueue_[built++];
      BuildTemplate(request);
      continue;
    }
    break;
  }
  // By now every object and template exists, so references may point forwards, backwards or at
  // each other's templates. Required fields are checked last because it is Resolve that fills the
  // reference fields.
  for (const PendingRef& ref : refs_) Resolve(ref);
  for (const PendingComponent& pending : components_) CheckRequired(pending);
}

SceneReader::Location SceneReader::Placed(const Location& where) {
  Location placed = where;
  // Climbs one file per turn until it reaches the outermost. With rootLabel "Guard" and outerPath
  // "Yard/Guard2", the path "Guard/Head" is cut to "/Head" and becomes "Yard/Guard2/Head".
  while (placed.scope && placed.scope->outer) {
    const Scope& inner = *placed.scope;
    // The min keeps substr in range when the path is shorter than the label; substr throws when it
    // starts past the end.
    std::string below = placed.objectPath.substr(std::min(inner.rootLabel.size(), placed.objectPath.size()));
    placed.objectPath = inner.outerPath + below;
    placed.scope = inner.outer;
  }
  return placed;
}

void SceneReader::CheckRequired(const PendingComponent& pending) const {
  const Component& c = *pending.component;
  // Templates are copied later and their copies may be wired then; only the file's own objects
  // must be complete.
  const GameObject* top = c.gameObject();
  while (top->parentObject()) top = top->parentObject();
  // New templates are known by their topmost object, so a component anywhere below one is skipped.
  for (const auto& [path, root] : newTemplates_)
    if (root == top) return;
  for (const FieldInfo* f : c.Type().AllFields()) {
    // Without an isSet function there is no way to tell, so the field passes.
    if (!f->required || !f->isSet || f->isSet(c)) continue;
    std::string what = "required but not set";
    for (const FieldSource& source : pending.fields)
      if (source.info == f && source.value->is_null()) what = "required but null";
    Location where = Placed(pending.where);
    where.member = c.Type().name() + "." + f->name;
    // `where` now names the outermost file, while pending.where still has the scope of the prefab
    // in which the component was written.
    if (pending.where.scope && pending.where.scope->outer)
      what += " (the object comes from " + pending.where.scope->prefab + "; set it there or in an override)";
    Throw(where, what);
  }
}

void SceneReader::RequestTemplate(const std::string& path, const Location& where, bool direct) {
  if (NewOrCachedTemplate(path)) return;
  // The queue keeps requests that are already handled, so this finds finished and waiting ones
  // alike. The first request's location is the one used in errors.
  for (const TemplateRequest& r : templateQueue_)
    if (r.path == path) return;
  templateQueue_.push_back(TemplateRequest{path, where, direct});
}

GameObject* SceneReader::NewOrCachedTemplate(const std::string& path) const {
  // This reader's own templates are looked up first, since they are not in the cache before
  // Commit.
  auto it = newTemplates_.find(path);
  if (it != newTemplates_.end()) return it->second;
  return cache_.FindTemplate(path);
}

void SceneReader::BuildTemplate(const TemplateRequest& request) {
  const Json& content = PrefabContent(request.path, request.where, request.direct);
  if (IsGroup(content)) Throw(request.where, GroupPlacedAlone(request.path));
  // No `outer` is set: a template stands in no other file, so its paths start at its own root. The
  // site still tells which field asked for it.
  Scope& scope = NewScope(ResourceFileName(request.path), request.direct ? "" : SiteOf(request.where), true);
  expanding_.push_back(request.path);
  GameObject* root = BuildEntry(content, scope, nullptr, EntryLabel(content, 0), 1);
  expanding_.pop_back();
  scope.roots.push_back(root);
  // Added after building, yet a prefab can refer to its own template: its fields are loaded later
  // in Finish, when this entry is there.
  newTemplates_[request.path] = root;
}

bool SceneReader::ParseReference(const Json& value, RefSpec& refSpec, std::string* why) const {
  auto fromText = [&](const std::string& text) {
    if (!text.empty() && text[0] == '#') {
      size_t slash = text.find('/');
      refSpec.kind = RefSpec::Kind::Id;
      // In "#door/Handle/Knob" the slash is at 5, so 4 characters from position 1 give "door", and
      // `below` gets "Handle/Knob". For "#door" `below` stays unset.
      refSpec.name = text.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
      if (slash != std::string::npos) refSpec.below = text.substr(slash + 1);
      // The comma sets the message and then returns false; the same form is used throughout this
      // method.
      if (refSpec.name.empty()) return *why = "a reference \"#id\" needs an id", false;
    } else {
      refSpec.kind = RefSpec::Kind::Path;
      refSpec.name = text;
    }
    return true;
  };
  if (value.is_string()) return fromText(value.get<std::string>());
  const char* shapes =
      "expected a reference: \"#id\", \"Path/To/Object\", {\"ref\": ..., \"component\": \"Type\"} or "
      "{\"prefab\": \"Prefabs/Name\"}";
  if (!value.is_object()) return *why = shapes, false;
  for (const auto& [key, v] : value.items())
    if (key != "ref" && key != "prefab" && key != "component" && key != "index")
      return *why = "unknown key " + QuoteForError(key) + " in a reference", false;
  if (auto prefab = value.find("prefab"); prefab != value.end()) {
    if (value.contains("ref")) return *why = "a reference has either \"ref\" or \"prefab\"", false;
    if (!prefab->is_string() || prefab->get<std::string>().empty())
      return *why = "\"prefab\" must be the resource path of a prefab", false;
    refSpec.kind = RefSpec::Kind::Prefab;
    refSpec.name = prefab->get<std::string>();
  } else {
    auto ref = value.find("ref");
    if (ref == value.end() || !ref->is_string()) return *why = shapes, false;
    // The text of "ref" follows the same rules as a bare string, so the object form adds only
    // "component" and "index".
    if (!fromText(ref->get<std::string>())) return false;
  }
  if (auto component = value.find("component"); component != value.end()) {
    if (!component->is_string()) return *why = "\"component\" must be a component type name", false;
    refSpec.component = TypeRegistry::Find(component->get<std::string>());
    if (!refSpec.component)
      return *why = "unknown component type " + QuoteForError(component->get<std::string>()), false;
  }
  if (auto index = value.find("index"); index != value.end()) {
    if (!index->is_number_unsigned() || index->get<uint64_t>() > SceneLimits::kMaxComponentIndex)
      return *why = "\"index\" must be a small number, 0 for the first component of the type", false;
    if (!refSpec.component) return *why = "\"index\" needs a \"component\"", false;
    refSpec.index = static_cast<size_t>(index->get<uint64_t>());
  }
  return true;
}

bool SceneReader::LoadReference(const Json& value, const TypeInfo* wanted, std::function<void(Object*)> assign) {
  // current_ is set only while a value is being loaded, and without it the reference would have no
  // scope to be resolved in.
  if (!current_) {
    Fail("a reference outside a field");
    return false;
  }
  RefSpec refSpec;
  std::string why;
  if (!ParseReference(value, refSpec, &why)) {
    Fail(why);
    return false;
  }
  // Queued during loading so that Finish builds the template before it resolves any reference.
  if (refSpec.kind == RefSpec::Kind::Prefab) RequestTemplate(refSpec.name, *current_, false);
  // Success means only that the reference is well formed; whether its target exists shows in
  // Resolve. The location is copied because current_ ends with this value, and `assign` must stay
  // callable until then.
  refs_.push_back(PendingRef{std::move(refSpec), wanted, std::move(assign), *current_});
  return true;
}

void SceneReader::Resolve(const PendingRef& ref) {
  const RefSpec& refSpec = ref.refSpec;
  // The scope of the file that wrote the reference, so its ids and paths mean that file's objects
  // even after the prefab has been placed in another.
  const Scope& scope = *ref.where.scope;
  GameObject* go = nullptr;
  std::string described;
  switch (refSpec.kind) {
    case RefSpec::Kind::Prefab:
      go = NewOrCachedTemplate(refSpec.name);
      described = "prefab " + QuoteForError(refSpec.name);
      if (!go) Throw(ref.where, described + " was not loaded");
      break;
    case RefSpec::Kind::Id: {
      auto it = scope.ids.find(refSpec.name);
      if (it == scope.ids.end()) Throw(ref.where, "no object with id " + QuoteForError(refSpec.name));
      go = it->second;
      described = "#" + refSpec.name;
      if (refSpec.below) {
        described += "/" + *refSpec.below;
        go = FindByNames(go, *refSpec.below, scope.prefabNames);
        if (!go) Throw(ref.where, "no object " + QuoteForError(described));
      }
      break;
    }
    case RefSpec::Kind::Path:
      // In a single-root scope the path starts below the root, so "Head" is a child of it, and
      // noted names apply. A scene or group has a list of roots, and there FindAtPath searches
      // from that list.
      go = scope.singleRoot && !scope.roots.empty() ? FindByNames(scope.roots.front(), refSpec.name, scope.prefabNames)
                                                    : FindAtPath(scope.roots, scope.singleRoot, refSpec.name);
      described = QuoteForError(refSpec.name);
      if (!go) Throw(ref.where, "no object at " + described);
      break;
  }
  Object* target = go;
  // A component named in the reference goes before the type the field wants. With neither, the
  // target is the GameObject itself.
  if (const TypeInfo* type = refSpec.component ? refSpec.component : ref.wanted) {
    Component* c = NthComponent(go, *type, refSpec.index);
    if (!c)
      Throw(ref.where,
            described + " has no " + type->name() + (refSpec.index ? " number " + std::to_string(refSpec.index) : ""));
    // The named component was found by its own type, so it must still be checked against the
    // field's; assigning it unchecked could hand the field an object of the wrong type.
    if (ref.wanted && !c->Type().IsA(*ref.wanted))
      Throw(ref.where, c->Type().name() + " is not a " + ref.wanted->name());
    target = c;
  }
  ref.assign(target);
}

std::shared_ptr<Object> SceneReader::LoadAsset(std::string_view assetType, const Json& value) {
  if (!value.is_string() || value.get<std::string>().empty()) {
    Fail("expected the resource path of a " + std::string(assetType));
    return nullptr;
  }
  std::string why;
  // Unlike references, assets are loaded at once. A failure goes through Fail, so the caller adds
  // the field's location to it.
  auto asset = cache_.LoadAsset(assetType, value.get<std::string>(), &why);
  if (!asset) Fail(why);
  return asset;
}

// The saving half of the codec interface has nothing to write while reading, so both methods give
// JSON null.
Json SceneReader::SaveReference(const Object*, const TypeInfo*) { return nullptr; }
Json SceneReader::SaveAsset(const std::shared_ptr<Object>&) { return nullptr; }

}  // namespace tiptoe
