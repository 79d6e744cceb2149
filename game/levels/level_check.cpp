/*
 * Turns a loaded world, or one loaded prefab, into a list of problems that each carry a file, an
 * object path and a reason. A checker object gathers the objects to judge once, walks them with
 * one small check per concern, and lets each check append to a shared list that is handed over at
 * the end. Scenes get every check, levels also the whole-level ones, and prefabs only those that
 * hold without a level around them. The functions at the end load scenes and prefabs, and turn a
 * failed load into a problem of the same form.
 */
#include "game/levels/level_check.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/wiring_check.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/scene/object_paths.h"
#include "engine/scene/resource_cache.h"
#include "engine/scene/scene_files.h"
#include "game/guards/draw_sector_solid.h"
#include "game/guards/police.h"
#include "game/levels/level_references.h"
#include "game/levels/standing_guard_check.h"
#include "game/mechanisms/stair.h"
#include "game/play/stage_names.h"
#include "game/player/player.h"

namespace tiptoe {

// Faults come from three places: the trigger the type needs, the checks declared on its fields,
// and the component's own CheckWiring. The first two know nothing of the type they serve, so the
// type's name is put before them here; the component's own lines are added as it wrote them.
std::vector<std::string> WiringFaults(const World& world, const Component& component) {
  const TypeInfo& type = component.Type();
  std::vector<std::string> declared;
  if (const std::string& need = type.TriggerNeed(); !need.empty() && !HasTriggerVolume(*component.gameObject()))
    declared.push_back("no trigger collider on its object, so " + need);
  for (const FieldInfo* field : type.AllFields())
    if (field->checkWiring) field->checkWiring(component, declared);
  std::vector<std::string> faults;
  for (std::string& fault : declared) faults.push_back(type.name() + ": " + std::move(fault));
  if (auto* own = dynamic_cast<const WiringCheck*>(&component)) own->CheckWiring(world, faults);
  return faults;
}

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A level's number as its file writes it: 4, 7.5, 2.25.
std::string Number(float value) {
  // Stream output drops trailing zeros, where std::to_string would turn 7.5 into 7.500000.
  std::ostringstream out;
  out << value;
  return out.str();
}

// Climbs to the topmost ancestor first, because the path is built relative to it. For an object
// without a parent, that ancestor is the object itself.
std::string PathFromRoot(const GameObject& go) {
  const GameObject* top = &go;
  while (GameObject* up = top->parentObject()) top = up;
  return PathOf(&go, top, true);
}

class Checker {
 public:
  // Templates and destroyed objects may still be listed in the world but take no part in the
  // scene, so they are neither judged nor counted as the spy, the stairs or a wall.
  Checker(const World& world, std::string_view file) : file_(file) {
    for (const auto& go : world.objects())
      if (!go->isTemplate() && !go->destroyed()) objects_.push_back(go.get());
  }
  // No filter here: a prefab is itself held as a template, which the constructor above would leave
  // out.
  Checker(const GameObject& prefabRoot, std::string_view file) : file_(file), objects_(prefabRoot.Hierarchy(true)) {}

  // Good for one call per Checker, since the problem list is moved out at the end. The world must
  // be the one the objects were gathered from.
  std::vector<LevelProblem> Run(const World& world, bool isLevel) {
    for (GameObject* go : objects_) {
      CheckTagAndLayer(*go);
      CheckGuardCollider(*go);
      for (const auto& c : go->components()) {
        if (auto* police = dynamic_cast<const Police*>(c.get())) CheckGuard(*go, *police);
        if (auto* sector = dynamic_cast<const DrawSectorSolid*>(c.get())) CheckSector(*go, *sector);
        for (std::string& fault : WiringFaults(world, *c)) Report(go, std::move(fault));
        for (const UnansweredCall& call : UnansweredEventCalls(*c))
          Report(go, call.field + "[" + std::to_string(call.index) + "]: " + Quoted(call.operation) +
                         " is not an operation of " + Quoted(call.target));
      }
    }
    if (isLevel) {
      CheckSpyAndStairs();
      // The stage number is taken from the active scene's name, so the level must be the world's
      // active scene, not merely loaded in it.
      for (GuardFault& fault : StandingGuardFaults(world, StageNumber(world.activeSceneName())))
        Report(fault.guard, std::move(fault.what));
    }
    return std::move(problems_);
  }

  // What a prefab must hold whatever a level places around it or sets on it: a guard's path, the
  // walls and the wiring belong to the level.
  std::vector<LevelProblem> RunOnPrefab() {
    for (GameObject* go : objects_) {
      CheckTagAndLayer(*go);
      CheckGuardCollider(*go);
      for (const auto& c : go->components())
        if (auto* police = dynamic_cast<const Police*>(c.get())) CheckGuardBody(*go, *police);
    }
    return std::move(problems_);
  }

 private:
  // A null object stands for the scene as a whole and leaves the path empty, as when there is no
  // spy to point at.
  void Report(const GameObject* at, std::string what) {
    problems_.push_back({file_, at ? PathFromRoot(*at) : std::string(), std::move(what)});
  }

  void CheckTagAndLayer(const GameObject& go) {
    const auto& tags = KnownTags();
    if (std::find(tags.begin(), tags.end(), go.tag()) == tags.end()) {
      std::string known;
      // The separator is left out before the first tag, giving "Untagged, MainCamera, Player" and
      // so on.
      for (const std::string& t : tags) known += (known.empty() ? "" : ", ") + t;
      Report(&go, "tag " + Quoted(go.tag()) + " is not a tag the game knows (" + known + ")");
    }
    if (LayerMask::LayerToName(go.layer()).empty())
      Report(&go, "layer " + std::to_string(go.layer()) + " has no name in the project's physics settings");
  }

  // Traps, the spy and the bullet find a guard as the Police of the touched collider's parent.
  void CheckGuardCollider(const GameObject& go) {
    // Only the direct parent counts: a Police on the object itself or two levels up does not
    // answer. An object with the tag but no collider passes, as nothing can touch it.
    if (!go.CompareTag("Police") && !go.CompareTag("NPC")) return;
    if (!go.GetComponent<Collider>()) return;
    GameObject* parent = go.parentObject();
    if (!parent || !parent->GetComponent<Police>())
      Report(&go, "a " + Quoted(go.tag()) + "-tagged collider whose parent has no Police");
  }

  // The same rule seen from the guard: the check above finds colliders without a guard, this one a
  // guard without colliders. It too looks just one level down.
  static bool HasTaggedColliderChild(const GameObject& go) {
    for (Transform* child : go.transform()->children()) {
      GameObject* c = child->gameObject();
      if ((c->CompareTag("Police") || c->CompareTag("NPC")) && c->GetComponent<Collider>()) return true;
    }
    return false;
  }

  // Valid values run from 0 to count - 1: with 4 points, 3 passes and 4 is reported as outside
  // "points 0..3".
  void CheckIndex(const GameObject& go, const std::string& field, int32_t value, int32_t count) {
    if (value < 0 || value >= count)
      Report(&go, "Police." + field + " " + std::to_string(value) + " is outside the path (" +
                      (count == 0 ? std::string("no points") : "points 0.." + std::to_string(count - 1)) + ")");
  }

  void CheckGuardBody(const GameObject& go, const Police& police) {
    if (!police.View) Report(&go, "Police.View is not set: the guard has no body");
    if (!police.ForwardPos) Report(&go, "Police.ForwardPos is not set: the guard has no facing");
    if (!HasTaggedColliderChild(go))
      Report(&go, "no \"Police\"-tagged collider directly below the guard: traps and the spy cannot touch it");
  }

  void CheckGuard(const GameObject& go, const Police& police) {
    CheckGuardBody(go, police);
    // A looping guard appends its start post to the path on its first frame.
    const bool postToCome = police.MoveMode == MoveStyle::Cycle && !police.InitTransform;
    // Counting the post to come gives the same answer before and after the guard has started.
    // Three points and no InitTransform make 4, so index 3 is accepted; once the post is appended,
    // the path itself holds 4.
    const int32_t count = static_cast<int32_t>(police.Path.size()) + (postToCome ? 1 : 0);
    if (count == 0) {
      // Stops here because without points each index would fail too, and one cause would fill
      // several lines.
      Report(&go, "Police.Path has no point: a guard that walks to its last point needs one");
      return;
    }
    CheckIndex(go, "CurrentDestIndex", police.CurrentDestIndex, count);
    CheckIndex(go, "CycleStartIndex", police.CycleStartIndex, count);
    // An exclusive end: -1 for the path's end, otherwise a point the guard can step onto.
    if (police.CycleEndIndex != -1 && (police.CycleEndIndex < 1 || police.CycleEndIndex > count))
      Report(&go, "Police.CycleEndIndex " + std::to_string(police.CycleEndIndex) + " is outside the path (-1 or 1.." +
                      std::to_string(count) + ")");
    for (size_t i = 0; i < police.WaitIndexs.size(); ++i)
      CheckIndex(go, "WaitIndexs[" + std::to_string(i) + "]", police.WaitIndexs[i], count);
  }

  // The sector's rays stop at what they hit on their layers; the level's walls are the objects
  // below the one named "Wall" (which also get the wall's physics material).
  void CheckSector(const GameObject& go, const DrawSectorSolid& sector) {
    // The range is stated once, on the guard; a length given to its fan as well would be a
    // second figure that does nothing and reads as if it did.
    const Police* guard = sector.BindPolice ? sector.BindPolice.get() : go.GetComponentInParent<Police>();
    // The default length means nobody set one. A sector with no guard, neither bound nor above it,
    // may state its own.
    if (guard && sector.Radius != DrawSectorSolid::kDefaultRadius)
      Report(&go, "DrawSectorSolid.Radius " + Number(sector.Radius) +
                      " is not used: a guard's fan reaches as far as the guard sees (Police.CheckDistance " +
                      Number(guard->CheckDistance) + "); state the range there");
    // A mask of 0 means none was chosen, and becomes every layer but the two named here. A layer
    // is in the mask when its bit is set: binary 101 takes in layers 0 and 2.
    int32_t mask = sector.RayMask;
    if (mask == 0) mask = ~LayerMask::GetMask({"IgnoreIndicatorRaycast", "Police"});
    // One solid collider on a fitting layer is enough, so the search returns at the first.
    // Triggers do not count, and the report below is reached only when every "Wall" has been
    // searched in vain.
    for (GameObject* wall : objects_) {
      if (wall->name() != "Wall") continue;
      for (GameObject* part : wall->Hierarchy(true))
        for (Collider* c : part->GetComponents<Collider>())
          if (!c->isTrigger && ((mask >> part->layer()) & 1)) return;
    }
    Report(&go,
           "DrawSectorSolid: no solid collider on or below an object named \"Wall\" on the sector's ray "
           "layers, so the sector has nothing to stop at");
  }

  // Counts components, not objects, so two Players on one object are also a breach. The first
  // passes and each later one is reported at its own object: three spies give two lines. More than
  // one Stair is allowed.
  void CheckSpyAndStairs() {
    int spies = 0;
    bool stairs = false;
    for (GameObject* go : objects_) {
      for (Player* p : go->GetComponents<Player>()) {
        (void)p;
        if (++spies > 1) Report(go, "a second spy (Player): a level has exactly one");
      }
      stairs = stairs || go->GetComponent<Stair>() != nullptr;
    }
    if (spies == 0) Report(nullptr, "no spy (Player) in the level");
    if (!stairs) Report(nullptr, "no stairs (Stair) in the level");
  }

  std::string file_;
  // Borrowed from the world or the prefab, which must outlive the Checker.
  std::vector<GameObject*> objects_;
  std::vector<LevelProblem> problems_;
};

}  // namespace

std::string LevelProblem::Line() const { return file + ": " + (path.empty() ? "" : path + ": ") + what; }

const std::vector<std::string>& KnownTags() {
  static const std::vector<std::string> tags = {"Untagged", "MainCamera", "Player",  "Police",
                                                "NPC",      "ToolMan",    "Fragment"};
  return tags;
}

std::string SceneFileName(std::string_view scene) { return ResourceFileName("Scenes/" + std::string(scene)); }

bool IsLevelScene(std::string_view scene, const std::vector<std::string>& buildList) {
  auto it = std::find(buildList.begin(), buildList.end(), scene);
  // The build list has the last word on a scene it holds, whatever its name: the first entry is no
  // level, the rest are.
  if (it != buildList.end()) return it != buildList.begin();
  // A level being made is checked as one before it joins the build list.
  const std::string_view prefix = Player::STAGE_PREFIX;
  // The bare prefix is refused as well, so at least one digit must follow: "Stage12" is a level,
  // "Stage" and "StageX" are not.
  if (scene.size() <= prefix.size() || scene.substr(0, prefix.size()) != prefix) return false;
  return std::all_of(scene.begin() + static_cast<std::ptrdiff_t>(prefix.size()), scene.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<LevelProblem> CheckLoadedScene(const World& world, std::string_view file, bool isLevel) {
  return Checker(world, file).Run(world, isLevel);
}

namespace {

// The reader's reason starts with the file already; keep that form.
LevelProblem CannotLoad(const std::string& file, const std::string& error) {
  // With the file "Scenes/Stage1.json", the error "Scenes/Stage1.json: bad value" is cut to "bad
  // value"; the 2 skips the colon and the space. Without this the line would name the file twice.
  std::string what = error.rfind(file + ": ", 0) == 0 ? error.substr(file.size() + 2) : error;
  return {file, "", "cannot be loaded: " + what};
}

}  // namespace

std::vector<LevelProblem> CheckScene(World& world, std::string_view scene, bool isLevel) {
  std::string error;
  // After a failed load there is no scene to judge, so the reader's reason is the only problem
  // returned.
  if (!world.LoadSceneNow(scene, &error)) return {CannotLoad(SceneFileName(scene), error)};
  return CheckLoadedScene(world, SceneFileName(scene), isLevel);
}

std::vector<std::string> ShippedPrefabs() {
  const std::filesystem::path folder = Application::resourcesPath() / "Prefabs";
  std::vector<std::string> names;
  // With an error code the walk does not throw: a folder that cannot be opened gives an empty
  // list, and an error while stepping on ends the walk with the names found so far.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    // Turns the path on disk into a resource name: Screens/Chest.json below the folder becomes
    // "Prefabs/Screens/Chest", with forward slashes on every platform.
    std::filesystem::path name = std::filesystem::path("Prefabs") / it->path().lexically_relative(folder);
    names.push_back(name.replace_extension().generic_string());
  }
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<LevelProblem> CheckPrefabs(World& world, const std::vector<std::string>& prefabs) {
  std::vector<LevelProblem> problems;
  for (const std::string& prefab : prefabs) {
    const std::string file = ResourceFileName(prefab);
    std::string error;
    // A group prefab has several roots, each checked on its own but reported under the one file. A
    // prefab that fails to load adds one problem, and the loop goes on to the next.
    if (SceneFiles::IsGroupPrefab(world, prefab)) {
      std::vector<GameObject*> roots;
      if (!SceneFiles::LoadGroupPrefab(world, prefab, roots, &error)) {
        problems.push_back(CannotLoad(file, error));
        continue;
      }
      for (GameObject* root : roots) {
        // The problems own their text, so they remain valid after the root they describe is
        // destroyed.
        for (LevelProblem& p : Checker(*root, file).RunOnPrefab()) problems.push_back(std::move(p));
        // Never woken, so it leaves without running any hook.
        world.DestroyImmediate(root);
      }
      continue;
    }
    const GameObject* root = SceneFiles::LoadPrefab(world, prefab, &error);
    if (!root) {
      problems.push_back(CannotLoad(file, error));
      continue;
    }
    for (LevelProblem& p : Checker(*root, file).RunOnPrefab()) problems.push_back(std::move(p));
  }
  return problems;
}

}  // namespace tiptoe
