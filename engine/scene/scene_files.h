#pragma once
// Scenes and prefabs as JSON files under Resources/.
//
// A scene, Resources/Scenes/<Name>.json, lists its root objects in order:
//
//   {"objects": [
//     {"name": "Door", "id": "door", "tag": "Untagged", "layer": 0, "active": true,
//      "transform": {"position": [0, 0, 4], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//      "components": [{"type": "Door", "enabled": true, "fields": {"speed": 2.5, "key": "#key"}}],
//      "children": [{"name": "Panel"}]},
//     {"name": "Key", "id": "key", "components": [{"type": "Pickup"}]},
//     {"prefab": "Prefabs/Guard", "name": "Guard2", "transform": {"position": [3, 0, 0]},
//      "overrides": [{"path": "Body/Head", "component": "MeshRenderer", "fields": {"color": "#FF0000"}},
//                    {"path": "Gun", "active": false}],
//      "children": [{"name": "ExtraLight"}]}
//   ]}
//
// Objects. Every key is optional: "name" ("GameObject"), "tag" ("Untagged"), "layer" (0; a number
// 0..31, or a layer name once a layer resolver is installed), "active" (true), "id" (a name for
// references, unique in the file), "transform" (local "position", "rotation" and "scale";
// rotations are Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]), "components" and
// "children". A component gives its class name as "type", optionally "enabled", and "fields" by
// their names in the code; fields left out keep the class's defaults. Unknown keys, types and
// fields, and keys given twice, are errors, so that a misspelt name never goes unnoticed. Field values are written as
// engine/core/codecs.h describes.
//
// Prefabs, Resources/Prefabs/<Name>.json, hold one object in the same form (with its children).
// A group prefab holds {"objects": [...]} instead, like a scene: placed by {"prefab": ...} (and no
// other key) among a scene's objects or another group's, its objects become roots of the scene
// there, in order, and its paths are the scene's paths. It is a piece of scene, such as the shell
// every level shares, never a template: placing it as a child or asking for its template is an
// error.
// In a scene or in another prefab, {"prefab": "Prefabs/Guard", ...} places an instance of it: the
// instance may set "name", "id", "tag", "layer", "active" and "transform" (each "transform" key
// replaces the prefab's), add "components" and "children" to the instance's root, and list
// "overrides". An override names an object of the instance by "path" below the root ("" is the
// root itself) and sets any of "name", "tag", "layer", "active", "transform" on it, adds
// "children" to it (after its own), or, with "component" (the first of that type, or the
// "index"-th counting from 0), sets "enabled" and "fields" of that component. A prefab's root may
// itself be an instance of another prefab: a variant that lists only what differs from its base.
// A prefab's own ids and paths stay inside the prefab; the instance's root is what the surrounding
// file's references see (by its "id", or by path through it).
//
// References (Ref fields, level-bound event targets) are resolved when every object of the file
// exists, so they may point forwards, into children and into prefab instances:
//   "#door"                      the object with id "door" ("#guard2/Body/Head": below it)
//   "Canvas/Panel/PlayButton"    by path: in a scene from a root object's name; in a prefab below
//                                the prefab's root ("" is the root)
//   {"ref": "#door", "component": "Door", "index": 0}
//                                a component of that object; without "component" a field of a
//                                component type takes the object's first component of that type
//   {"prefab": "Prefabs/Bullet"} the World's template of that prefab (for Instantiate later);
//                                with "component", a component of the template's root
//   null                         none
// Assets (materials, textures, clips, data assets) are named by resource path ("Materials/Red")
// and loaded by the loader registered for the field's asset type (engine/scene/asset_loaders.h),
// once per World.
//
// A bad file is refused whole: nothing of it stays in the World, and the error is one line
// "<file>: <object path>: <Component>.<field>: <what>", naming the prefab instance it came from
// when the fault is inside a prefab file. Sizes are bounded (engine/scene/scene_reader.h).
//
// Field declarations may bound numbers and require references (engine/core/type_info.h); a file
// that breaks them is refused like any other bad value, with the field and the bound named.
//
// Dumps write this same format back, so that loading a dump gives the same objects, values and
// references, and hold no defaults: an object writes only the keys that differ from the defaults
// above, a component only the fields that differ from a fresh one of its class, and a prefab
// instance is written as {"prefab": ...} with only what differs from the prefab (root keys,
// overrides, added components and children). An instance no longer shaped like its prefab is
// written out in full. References go by path, or by a generated id where a path would be ambiguous.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace tiptoe {

class SceneFiles {
 public:
  // Reads Resources/Scenes/<scene>.json; a tiptoe::SceneLoader. The roots come back in file
  // order, not yet awake (World::LoadSceneNow wakes them).
  static bool LoadScene(World& world, std::string_view scene, std::vector<GameObject*>& roots, std::string* error);
  // The same for a scene's text; `file` names it in error lines.
  static bool LoadSceneText(World& world, std::string_view file, std::string_view text, std::vector<GameObject*>& roots,
                            std::string* error);
  // Makes `world` load its scenes from Resources/Scenes.
  static void InstallSceneLoader(World& world);

  // The World's template of the prefab at `path` ("Prefabs/Guard"), read on first use and then
  // kept; never found, never updated. None, with the reason, when the prefab cannot be read.
  static GameObject* LoadPrefab(World& world, std::string_view path, std::string* error);
  // Whether the prefab at `path` is a group of objects ({"objects": [...]}), placed only among a
  // scene's objects; false also for a prefab that cannot be read.
  static bool IsGroupPrefab(World& world, std::string_view path);
  // The objects of a group prefab as roots of `world`, not awake, as a scene placing it would
  // have them: for checking a group on its own.
  static bool LoadGroupPrefab(World& world, std::string_view path, std::vector<GameObject*>& roots, std::string* error);
  // A live copy of the prefab under `parent` (none: the scene root), with its hooks run.
  static GameObject* InstantiatePrefab(World& world, std::string_view path, Transform* parent, std::string* error);

  // The scene's root objects (with those kept through loads) as a scene file. Both make the
  // templates of the prefabs their instances are compared with, if the World has none yet.
  static Json DumpScene(World& world);
  // One object and everything below it as a prefab file.
  static Json DumpObject(const GameObject& object);

  // Reads Resources/Scenes/BuildList.json, a list of scene names (["Loading", "Stage1", ...]),
  // into SceneManager::SetBuildList. On error the build list stays as it was.
  static bool LoadBuildList(std::string* error);

  // Layer names ("Police", "ForceDrop") come from the physics layer table, which installs its
  // lookup here; until then files give layers as numbers.
  static void SetLayerResolver(std::function<std::optional<int>(std::string_view)> resolver);
};

}  // namespace tiptoe
