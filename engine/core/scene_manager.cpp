/*
 * Keeps the list of loadable scene names in one static vector and passes load requests on to the
 * current World, which also supplies the active scene's name.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tiptoe {
namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> scenes;
  return scenes;
}
}  // namespace

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(List().size()); }

std::string SceneManager::GetActiveSceneName() {
  World* world = World::Current();
  return world ? world->activeSceneName() : std::string();
}

// The name must match a list entry exactly, case included. A listed name is dropped without a log
// line when there is no current World.
void SceneManager::LoadScene(std::string_view name) {
  auto& scenes = List();
  if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return;
  }
  if (World* world = World::Current()) world->RequestSceneLoad(std::string(name));
}

void SceneManager::SetBuildList(std::vector<std::string> scenes) { List() = std::move(scenes); }
const std::vector<std::string>& SceneManager::BuildList() { return List(); }

}  // namespace tiptoe
