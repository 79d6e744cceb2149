#pragma once
// UI objects by path, as replays aim presses: "UI/Screens/Prepare/PlayButton" names a root object
// and the children below it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace tiptoe {

class World;

// The centre, in screen points, of the active UI object at `path` laid out for the current screen
// size; none when no active object with a rectangle is there.
std::optional<Vector2> UITargetCentre(World& world, std::string_view path);
// The path of the button or toggle a press at `point` lands on ("" for none, a joystick area, or an
// object whose path would not lead back to it).
std::string UITargetAt(World& world, Vector2 point);

}  // namespace tiptoe
