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

Json PistonWithPlate(FloorSpot at, bool pushEast, FloorSpot plate) {
  // The piston pushes along its own x axis: turned half round, it pushes west. The plate's place
  // is written in the piston's own frame.
  const double turn = pushEast ? 1 : -1;
  Json piston = Named(kPiston, "Piston", at);
  piston["transform"]["rotation"] = Vec(0, pushEast ? 0 : 180, 0);
  piston["overrides"] = Json::array(
      {{{"path", "Piston"}, {"component", "ScaleTrap"}, {"fields", {{"KeepSpeedValue", Vec(4 * turn, 0, 0)}}}},
       {{"path", "Plate"}, {"transform", {{"position", Vec(turn * (plate.x - at.x), 0, turn * (plate.z - at.z))}}}}});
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
