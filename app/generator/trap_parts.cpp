/*
 * Builds the JSON objects for plate-driven traps and finds their plates again in a finished level.
 * Each builder returns prefab entries whose overrides tie a plate to its trap. PlatesOf and
 * WithoutPlates recognise plates by prefab name, so they rely on the same constants the builders
 * write.
 */
#include "app/generator/trap_parts.h"

#include "app/generator/scene_json.h"

namespace tiptoe {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kGrateSwitch = "Prefabs/ElecSwitch";
constexpr const char* kTrapdoorSwitch = "Prefabs/DropSwitch";
constexpr const char* kPiston = "Prefabs/Piston";

Json Named(const char* prefab, const char* name, FloorSpot at) {
  return {{"prefab", prefab}, {"name", name}, {"transform", {{"position", Vec(at.x, 0, at.z)}}}};
}

}  // namespace

std::vector<Json> GrateWithSwitch(FloorSpot grate, FloorSpot plate) {
  Json trap = Named("Prefabs/ElecTrap", "Grate", grate);
  trap["overrides"] = Json::array({{{"path", "Live"}, {"active", false}}});
  Json button = Named(kGrateSwitch, "GrateSwitch", plate);
  // The fields refer to objects by name, so "Grate" and "GrateSwitch" must match the names given
  // above.
  button["overrides"] =
      Json::array({{{"path", ""},
                    {"component", "ElecSwitch"},
                    {"fields", {{"Trap", "Grate/Live"}, {"ExtraViews", Json::array({"GrateSwitch/Lamp"})}}}}});
  return {trap, button};
}

std::vector<Json> TrapdoorWithSwitch(FloorSpot trapdoor, FloorSpot plate) {
  Json button = Named(kTrapdoorSwitch, "TrapdoorSwitch", plate);
  button["overrides"] =
      Json::array({{{"path", ""}, {"component", "DropSwitch"}, {"fields", {{"Traps", Json::array({"Trapdoor"})}}}}});
  return {Named("Prefabs/DropTrap", "Trapdoor", trapdoor), button};
}

// The plate belongs to the piston's prefab, so its offset is turned back by the yaw. With yaw 90,
// piston (2, 3) and plate (2, 1), the offset (0, -2) becomes 2 along the piston's own x, and the
// push is 4 towards -z.
Json PistonWithPlate(FloorSpot at, int yaw, FloorSpot plate) {
  // The turn's cosine and sine, exact, so that the file holds whole numbers.
  const int quarter = ((yaw / 90) % 4 + 4) % 4;
  // A yaw of -90 gives quarter 3, hence c = 0 and s = -1.
  const double c = quarter == 0 ? 1 : quarter == 2 ? -1 : 0, s = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
  // The piston pushes along its own x axis; the plate's place is written in the piston's frame.
  const double dx = plate.x - at.x, dz = plate.z - at.z;
  Json piston = Named(kPiston, "Piston", at);
  piston["transform"]["rotation"] = Vec(0, yaw, 0);
  piston["overrides"] = Json::array(
      {{{"path", "Piston"}, {"component", "ScaleTrap"}, {"fields", {{"KeepSpeedValue", Vec(4 * c, 0, -4 * s)}}}},
       {{"path", "Plate"}, {"transform", {{"position", Vec(dx * c - dz * s, 0, dx * s + dz * c)}}}}});
  return piston;
}

int PlatesOf(const Json& level) {
  int plates = 0;
  for (const Json& object : level.at("objects")) {
    const std::string prefab = object.value("prefab", "");
    if (prefab == kGrateSwitch || prefab == kTrapdoorSwitch || prefab == kPiston) ++plates;
  }
  return plates;
}

// A separate switch goes inactive whole; a piston stays and only its Plate child is switched off.
Json WithoutPlates(const Json& level) {
  Json out = level;
  for (Json& object : out.at("objects")) {
    const std::string prefab = object.value("prefab", "");
    if (prefab == kGrateSwitch || prefab == kTrapdoorSwitch)
      object["active"] = false;
    else if (prefab == kPiston)
      object["overrides"].push_back({{"path", "Plate"}, {"active", false}});
  }
  return out;
}

}  // namespace tiptoe
