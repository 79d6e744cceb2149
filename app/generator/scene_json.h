#pragma once
// The small pieces of scene JSON the generator writes: positions and prefabs placed on the floor.
#include <nlohmann/json.hpp>

namespace tiptoe {

inline nlohmann::ordered_json Vec(double x, double y, double z) { return nlohmann::ordered_json::array({x, y, z}); }

inline nlohmann::ordered_json Placed(const char* prefab, double x, double z) {
  return {{"prefab", prefab}, {"transform", {{"position", Vec(x, 0, z)}}}};
}

}  // namespace tiptoe
