#pragma once
// What lives for the whole run whichever scene the game is entered by (the loading scene, or a
// level opened directly with --scene): the native bridge, and the other process-long services
// kept in the prefab "Prefabs/Services". The start-up creates them once, before the first scene,
// so that the first scene's own start-up (the user-info record's first-start event, the analytics
// of the first level) already reaches them.
#include <string>
#include <string_view>

namespace tiptoe {
class World;
class GameObject;

inline constexpr std::string_view kLastingServicesPrefab = "Prefabs/Services";

// Instantiates the services prefab, kept across scene loads, unless this World has it already.
// Returns its root, or nothing with the reason when the prefab cannot be read.
GameObject* CreateLastingServices(World& world, std::string* error);

// The services, then the scene `name`. False, with the reason, when either cannot be opened.
bool OpenFirstScene(World& world, std::string_view name, std::string* error);

}  // namespace tiptoe
