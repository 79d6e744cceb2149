#pragma once
// The traps the generator places, wired as the hand-written levels wire them: an electric grate
// switched live by a plate (ElecTrap, ElecSwitch), a trapdoor opened by a plate (DropTrap,
// DropSwitch), and a piston struck by its own plate (Piston). Each trap lies on a guard's path;
// its plate is somewhere the spy can reach.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tiptoe {

struct FloorSpot {
  double x = 0, z = 0;
};

// The grate, dead until its plate is pressed, and the plate.
std::vector<nlohmann::ordered_json> GrateWithSwitch(FloorSpot grate, FloorSpot plate);
// The trapdoor and the plate that opens it.
std::vector<nlohmann::ordered_json> TrapdoorWithSwitch(FloorSpot trapdoor, FloorSpot plate);
// A piston at `at` turned `yaw` degrees (a multiple of 90): turned 0 it pushes east (+x), 90
// south (-z), 180 west, 270 north. Its plate is moved to `plate`.
nlohmann::ordered_json PistonWithPlate(FloorSpot at, int yaw, FloorSpot plate);

// How many switch plates a level written by the generator holds.
int PlatesOf(const nlohmann::ordered_json& level);
// The same level with every plate switched off (inactive), so that nothing fires its traps: a
// winning plan that still wins there does not need them.
nlohmann::ordered_json WithoutPlates(const nlohmann::ordered_json& level);

}  // namespace tiptoe
