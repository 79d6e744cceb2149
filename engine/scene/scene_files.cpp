/*
 * Moves scenes and prefabs between JSON and a World. Loading takes resource text through
 * ParseJsonDocument into a SceneReader; dumping collects root objects and gives them to a
 * SceneWriter. Prefab documents, templates and instance records live in the World's ResourceCache,
 * so they outlast the reader or writer made for each call. Instances noted there are what lets a
 * later dump write an object as a prefab reference.
 */
#include "engine/scene/scene_files.h"

#include "engine/core/json_document.h"
#include "engine/core/resources.h"
#include "engine/scene/resource_cache.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/scene_writer.h"

namespace tiptoe {

bool SceneFiles::LoadScene(World& world, std::string_view scene, std::vector<GameObject*>& roots, std::string* error) {
  const std::string name = "Scenes/" + std::string(scene);
  std::string why;
  auto text = Resources::LoadText(name, &why);
  if (!text) {
    if (error) *error = ResourceFileName(name) + ": " + why;
    return false;
  }
  return LoadSceneText(world, ResourceFileName(name), *text, roots, error);
}

bool SceneFiles::LoadSceneText(World& world, std::string_view file, std::string_view text,
                               std::vector<GameObject*>& roots, std::string* error) {
  // Checked before parsing, so an oversized text is refused without building a document. A text of
  // exactly the limit passes.
  if (text.size() > SceneLimits::kMaxExpandedBytes) {
    if (error) *error = std::string(file) + ": the file is larger than 64 MB";
    return false;
  }
  auto doc = ParseJsonDocument(text, file, error);
  if (!doc) return false;
  SceneReader reader(world);
  return reader.ReadScene(*doc, text.size(), std::string(file), roots, error);
}

void SceneFiles::InstallSceneLoader(World& world) { world.SetSceneLoader(&SceneFiles::LoadScene); }

GameObject* SceneFiles::LoadPrefab(World& world, std::string_view path, std::string* error) {
  SceneReader reader(world);
  return reader.ReadTemplate(path, error);
}

bool SceneFiles::IsGroupPrefab(World& world, std::string_view path) {
  // Both outputs are null because a prefab that cannot be read simply counts as no group. The
  // parsed document stays in the cache for a later load of the same path.
  auto doc = world.GetSystem<ResourceCache>().LoadPrefabDocument(path, nullptr, nullptr);
  return doc && doc->root->is_object() && doc->root->contains("objects");
}

bool SceneFiles::LoadGroupPrefab(World& world, std::string_view path, std::vector<GameObject*>& roots,
                                 std::string* error) {
  // Wraps the path in a scene built in memory, {"objects": [{"prefab": "<path>"}]}, so the group
  // passes through the same reader as when a real scene places it.
  Json placing = Json::object();
  placing["objects"] = Json::array({Json{{"prefab", std::string(path)}}});
  SceneReader reader(world);
  return reader.ReadScene(placing, 0, ResourceFileName(path), roots, error);
}

GameObject* SceneFiles::InstantiatePrefab(World& world, std::string_view path, Transform* parent, std::string* error) {
  GameObject* prefab = LoadPrefab(world, path, error);
  if (!prefab) return nullptr;
  GameObject* copy = world.Instantiate(*prefab, parent);
  // Without this note PrefabOfInstance would not know the copy, and a dump could not relate it to
  // its prefab.
  if (copy) world.GetSystem<ResourceCache>().NoteInstance(copy, std::string(path));
  return copy;
}

namespace {

// A load keeps no template of the prefabs it places; the writer compares each instance with its
// prefab's template, so the dump makes the missing ones first. One that cannot be made leaves its
// instances written out in full.
void MakeInstanceTemplates(World& world, const std::vector<const GameObject*>& roots) {
  // With no cache, no instance was ever noted, so there are no templates to make.
  const ResourceCache* cache = world.FindSystem<ResourceCache>();
  if (!cache) return;
  for (const GameObject* root : roots)
    for (const GameObject* go : root->Hierarchy(true))
      if (std::string prefab = cache->PrefabOfInstance(go); !prefab.empty() && !cache->FindTemplate(prefab)) {
        std::string unused;
        SceneFiles::LoadPrefab(world, prefab, &unused);
      }
}

}  // namespace

Json SceneFiles::DumpScene(World& world) {
  auto roots = world.RootObjects();
  const std::vector<const GameObject*> written(roots.begin(), roots.end());
  // Has to come before the writer runs, since the writer looks for the templates in the cache.
  MakeInstanceTemplates(world, written);
  SceneWriter writer(world.FindSystem<ResourceCache>(), written, false);
  return writer.Write();
}

Json SceneFiles::DumpObject(const GameObject& object) {
  if (object.world()) MakeInstanceTemplates(*object.world(), {&object});
  // Looked up after the templates are made. An object outside any World is written with no cache.
  const ResourceCache* cache = object.world() ? object.world()->FindSystem<ResourceCache>() : nullptr;
  SceneWriter writer(cache, {&object}, true);
  return writer.Write();
}

// The resolver is not tied to a World, and a later call replaces the earlier one.
void SceneFiles::SetLayerResolver(std::function<std::optional<int>(std::string_view)> resolver) {
  LayerNameResolver() = std::move(resolver);
}

}  // namespace tiptoe
