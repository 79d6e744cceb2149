/*
 * Adds the spy's components, and the camera's CameraMgr with them, to the TypeRegistry.
 */
#include "game/player/player_types.h"

#include "engine/core/type_info.h"
#include "game/camera/camera_mgr.h"
#include "game/player/bullet.h"
#include "game/player/disguise_mark.h"
#include "game/player/fix_mass_center.h"
#include "game/player/gift_box_effect.h"
#include "game/player/joy_move.h"
#include "game/player/player.h"
#include "game/player/player_skin.h"
#include "game/player/top_keeper_base.h"

namespace tiptoe {

// A new component needs its own line here and its header above. StrikeContact, abstract through
// TrapRunning, is not on the list.
void RegisterPlayerTypes() {
  TypeRegistry::Add<JoyMove>();
  TypeRegistry::Add<CameraMgr>();
  TypeRegistry::Add<FixMassCenter>();
  TypeRegistry::Add<DisguiseMark>();
  TypeRegistry::Add<Player>();
  TypeRegistry::Add<PlayerSkin>();
  TypeRegistry::Add<GiftBoxEffect>();
  TypeRegistry::Add<TopKeeperBase>();
  TypeRegistry::Add<Bullet>();
}

}  // namespace tiptoe
