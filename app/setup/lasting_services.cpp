#include "app/setup/lasting_services.h"

#include "engine/core/world.h"
#include "engine/scene/scene_files.h"

namespace tiptoe {

GameObject* CreateLastingServices(World& world, std::string* error) {
  const GameObject* prefab = SceneFiles::LoadPrefab(world, kLastingServicesPrefab, error);
  if (!prefab) return nullptr;
  // Asked twice (a second start-up in the same World), the services must not double: a second
  // bridge would take over the native answers while the first still holds the scene object name.
  for (GameObject* root : world.RootObjects())
    if (root->name() == prefab->name() && !root->isTemplate()) return root;
  GameObject* root = SceneFiles::InstantiatePrefab(world, kLastingServicesPrefab, nullptr, error);
  if (!root) return nullptr;
  // The whole prefab survives, not only the pieces that mark themselves.
  world.DontDestroyOnLoad(root);
  return root;
}

bool OpenFirstScene(World& world, std::string_view name, std::string* error) {
  std::string why;
  if (!CreateLastingServices(world, &why)) {
    *error = "cannot create the services (" + std::string(kLastingServicesPrefab) + "): " + why;
    return false;
  }
  return world.LoadSceneNow(name, error);
}

}  // namespace tiptoe
