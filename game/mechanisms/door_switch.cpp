/*
 * Gives TrapSwitch the three body tags that may press the plate, and answers each Fire by calling
 * Switch on the doors listed in Doors.
 */
#include "game/mechanisms/door_switch.h"

#include "engine/core/codecs.h"
#include "game/mechanisms/body_tags.h"
#include "game/mechanisms/switch_door.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(DoorSwitch) { t.Field("Doors", &DoorSwitch::Doors); }

DoorSwitch::DoorSwitch() : TrapSwitch({BodyTag::Player, BodyTag::Police, BodyTag::ToolMan}) {}

void DoorSwitch::Fire(GameObject& /*body*/) {
  ForEachTarget(Doors, [](SwitchDoor& door) { door.Switch(); });
}

}  // namespace tiptoe
