/*
 * Gets a fresh World ready to load scenes. The type registrations and the layer resolver take no
 * World and so act on the whole process, while the hooks and the scene loader are installed on the
 * World passed in. OpenFirstScene comes after this, since it loads a prefab and a scene through
 * what is set up here.
 */
#include "app/setup/registration.h"

#include "app/demo/demo_components.h"
#include "app/setup/default_settings.h"
#include "engine/core/core_types.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/desktop/platform_types.h"
#include "engine/input/input_types.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_types.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/ui_types.h"
#include "game/audio/audio_hooks.h"
#include "game/audio/audio_types.h"
#include "game/config/assets/env_config_asset.h"
#include "game/economy/economy_wiring.h"
#include "game/flow/flow_types.h"
#include "game/guards/guard_types.h"
#include "game/mechanisms/mechanisms_types.h"
#include "game/player/player_hooks.h"
#include "game/player/player_types.h"
#include "game/screens/effects/effects_types.h"
#include "game/screens/screens_types.h"
#include "game/services/services_types.h"

namespace tiptoe {

// LevelRun::Start calls this for every new World, so each step must bear being repeated in one
// process. A failure in the settings returns before anything is registered.
bool PrepareWorld(World& world, std::string* error) {
  if (!SeedDefaultSettings(error)) return false;
  RegisterCoreTypes();
  RegisterPhysicsTypes();
  RegisterInputTypes();
  RegisterRenderTypes();
  RegisterRenderAssets();
  RegisterUITypes();
  RegisterPlatformTypes();
  RegisterPlatformAssets();
  RegisterDemoTypes();
  RegisterFlowTypes();
  RegisterPlayerTypes();
  RegisterGuardTypes();
  RegisterMechanismTypes();
  RegisterScreensTypes();
  RegisterEffectsTypes();
  RegisterServicesTypes();
  RegisterAudioTypes();
  // NameToLayer reports an unknown name as a negative number, which becomes nullopt here; 0 passes
  // through as a real layer.
  SceneFiles::SetLayerResolver([](std::string_view name) -> std::optional<int> {
    int layer = LayerMask::NameToLayer(name);
    return layer < 0 ? std::nullopt : std::optional<int>(layer);
  });
  RegisterEnvConfigAsset();
  InstallEconomyAnalytics(world);
  InstallAudioHooks(world);
  InstallPlayerHooks(world);
  SceneFiles::InstallSceneLoader(world);
  return SceneFiles::LoadBuildList(error);
}

}  // namespace tiptoe
