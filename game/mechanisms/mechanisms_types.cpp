/*
 * Adds the component types of the mechanisms to TypeRegistry in one call, which has to come before
 * a scene file can name one of them. Nothing is created here: each line needs only the full class
 * definition, which is why all these headers are included.
 */
#include "game/mechanisms/mechanisms_types.h"

#include "game/mechanisms/auto_rotate.h"
#include "game/mechanisms/collision_trigger.h"
#include "game/mechanisms/death_area.h"
#include "game/mechanisms/door_switch.h"
#include "game/mechanisms/drag_object.h"
#include "game/mechanisms/drop_switches.h"
#include "game/mechanisms/drop_trap.h"
#include "game/mechanisms/elec_switches.h"
#include "game/mechanisms/elec_trap.h"
#include "game/mechanisms/force_drop_trigger.h"
#include "game/mechanisms/fractured_link.h"
#include "game/mechanisms/infrared_ray_switch.h"
#include "game/mechanisms/infrared_ray_trap.h"
#include "game/mechanisms/key_door.h"
#include "game/mechanisms/pickup_idle.h"
#include "game/mechanisms/pickups.h"
#include "game/mechanisms/scale_trap.h"
#include "game/mechanisms/scale_trap_switch.h"
#include "game/mechanisms/scene_event_trigger.h"
#include "game/mechanisms/stair.h"
#include "game/mechanisms/strike_object.h"
#include "game/mechanisms/switch_door.h"
#include "game/mechanisms/time_trigger.h"
#include "game/mechanisms/top_keeper.h"
#include "game/mechanisms/view_trigger.h"
#include "game/mechanisms/wind.h"
#include "game/mechanisms/wind_stream.h"
#include "game/mechanisms/wind_switch.h"
#include "game/mechanisms/wind_trap.h"

namespace tiptoe {
void RegisterMechanismTypes() {
  TypeRegistry::Add<CollisionTrigger>();
  TypeRegistry::Add<FracturedLink>();
  TypeRegistry::Add<TimeTrigger>();
  TypeRegistry::Add<SceneEventTrigger>();
  TypeRegistry::Add<ViewTrigger>();
  TypeRegistry::Add<DeathArea>();
  TypeRegistry::Add<ForceDropTrigger>();
  TypeRegistry::Add<SwitchDoor>();
  TypeRegistry::Add<DoorSwitch>();
  // Key, Uniform and GiftBox share the header pickups.h, so the includes and this list do not
  // match one to one.
  TypeRegistry::Add<Key>();
  TypeRegistry::Add<KeyDoor>();
  TypeRegistry::Add<Uniform>();
  TypeRegistry::Add<GiftBox>();
  TypeRegistry::Add<Stair>();
  TypeRegistry::Add<PickupIdle>();
  TypeRegistry::Add<InfraredRayTrap>();
  TypeRegistry::Add<InfraredRaySwitch>();
  TypeRegistry::Add<AutoRotate>();
  TypeRegistry::Add<TopKeeper>();
  TypeRegistry::Add<DragObject>();
  TypeRegistry::Add<ElecTrap>();
  TypeRegistry::Add<ElecSwitch>();
  TypeRegistry::Add<ElecOffSwitch>();
  TypeRegistry::Add<DropTrap>();
  TypeRegistry::Add<DropSwitch>();
  TypeRegistry::Add<DropAutoSwitch>();
  TypeRegistry::Add<Wind>();
  TypeRegistry::Add<WindTrap>();
  TypeRegistry::Add<WindSwitch>();
  // ScaleTrap refers to StrikeObject, which is added after it; the list is not sorted by
  // dependency.
  TypeRegistry::Add<ScaleTrap>();
  // ScaleTrapSwitch derives from TrapSwitch, as StrikeObject does from StrikeContact and TopKeeper
  // from TopKeeperBase. None of these bases is added in this list, so a new derived component
  // needs its own line here.
  TypeRegistry::Add<ScaleTrapSwitch>();
  TypeRegistry::Add<StrikeObject>();
  TypeRegistry::Add<WindStream>();
}
}  // namespace tiptoe
