#pragma once
// The level checker. A scene is only playable when its objects meet what the game's parts look for:
// bodies recognised by tag, a guard's tagged colliders directly below its Police, a guard's body,
// facing and path, walls for the vision sector to stop at, known tags and layers, level-bound events
// whose operations exist, and, in a level, one spy and the stairs. The checker reports each breach as
// one line naming the scene file and the object path, so a designer can go straight to it.
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

class World;

struct LevelProblem {
  std::string file;  // "Scenes/Stage1.json"
  std::string path;  // object path from the scene root ("Guard2/View"); empty for the whole scene
  std::string what;
  // "<file>: <path>: <what>", the path left out when empty.
  std::string Line() const;
};

// The tags the game's parts compare against; any other tag is a misspelling.
const std::vector<std::string>& KnownTags();

// The file a scene is read from, as error lines name it.
std::string SceneFileName(std::string_view scene);

// Levels are the scenes of the build list after the loading scene (index 0), and "Stage" scenes
// not yet in it; only they need the spy and the stairs.
bool IsLevelScene(std::string_view scene, const std::vector<std::string>& buildList);

// Checks the scene held by `world` as loaded, before its first frame (a guard that has already
// started, with its post appended to its path, is judged the same way). `file` names the scene in
// the lines.
std::vector<LevelProblem> CheckLoadedScene(const World& world, std::string_view file, bool isLevel);

// Loads `scene` into `world` and checks it; a scene that cannot be loaded is one problem carrying
// the reader's reason.
std::vector<LevelProblem> CheckScene(World& world, std::string_view scene, bool isLevel);

// The prefabs of the resource folder ("Prefabs/Guard", "Prefabs/Screens/Chest", ...), sorted.
std::vector<std::string> ShippedPrefabs();

// Checks each prefab on its own, read as a template into `world`, for what no level can mend: tags
// and layers, and a guard's body, facing and tagged collider. A fault of a prefab is named once,
// at its own file, before the levels that place it repeat it.
std::vector<LevelProblem> CheckPrefabs(World& world, const std::vector<std::string>& prefabs);

}  // namespace tiptoe
