#pragma once
// The gameplay tuning asset: wind strength, trap timing, the delays before a level is declared
// won or lost, and the physics materials of the spy and the walls. Scene objects reference it by
// resource path; a field the asset leaves out keeps the default of a new asset.
#include <optional>
#include <string>
#include <string_view>

#include "engine/physics/physic_material.h"
#include "game/config/json_fields.h"

namespace tiptoe {

class EnvConfig {
 public:
  // Where the game's tuning asset lives among the resources (Resources/Tuning/EnvConfig.json).
  static constexpr const char* kDefaultAsset = "Tuning/EnvConfig";

  float WindEffectFactor = 1.0f;
  float DropTrapTimeFactor = 1.0f;
  float PoliceCatchLoseDelay = 0.0f;      // seconds
  float PlayerReachStairWinDelay = 0.0f;  // seconds
  std::optional<PhysicMaterial> PlayerPhysicMaterial;
  std::optional<PhysicMaterial> WallPhysicMaterial;

  // The asset at resource path `name`; nothing, with the reason naming the resource in `error`,
  // when it is missing or holds a bad value.
  static std::optional<EnvConfig> Load(std::string_view name, std::string* error);

  Json ToJson() const;
  // AssetError naming the field for a value of the wrong type, a negative factor or delay, or a
  // material out of range.
  static EnvConfig FromJson(const Json& json);
};

}  // namespace tiptoe
