/*
 * Loads the tuning values from a JSON resource and writes them back. Load fetches the text, parses
 * it and passes it to FromJson, which checks each number as it reads it; the helpers report bad
 * values by throwing AssetError with the path of the field, and Load turns that into an error
 * string and an empty result. Callers of FromJson itself have to handle the exception.
 */
#include "game/config/env_config.h"

#include <array>

#include "engine/core/resources.h"

namespace tiptoe {
namespace {

// Indexed by the enum's value when writing and cast back from the index when reading, so the order
// must match PhysicMaterialCombine.
constexpr std::array<std::string_view, 4> kCombineNames = {"Average", "Minimum", "Multiply", "Maximum"};

// There is no range check: a value outside the four names would read past the array.
Json CombineToJson(PhysicMaterialCombine combine) { return std::string(kCombineNames[static_cast<size_t>(combine)]); }

PhysicMaterialCombine CombineFromJson(const Json& object, std::string_view key, std::string_view where) {
  const std::string name = JsonString(object, key, where);
  for (size_t i = 0; i < kCombineNames.size(); ++i) {
    if (kCombineNames[i] == name) return static_cast<PhysicMaterialCombine>(i);
  }
  throw AssetError(JsonPath(where, key) + ": \"" + name + "\" is not Average, Minimum, Multiply or Maximum");
}

float NonNegative(const Json& object, std::string_view key, std::string_view where, float fallback) {
  // A missing key keeps the fallback, while a key that is present must hold a valid number. Zero
  // is accepted.
  if (!object.contains(key)) return fallback;
  const float value = JsonFloat(object, key, where);
  if (value < 0) throw AssetError(JsonPath(where, key) + ": must not be negative");
  return value;
}

Json MaterialToJson(const PhysicMaterial& m) {
  return Json{{"name", m.name},
              {"dynamicFriction", FloatToJson(m.dynamicFriction)},
              {"staticFriction", FloatToJson(m.staticFriction)},
              {"bounciness", FloatToJson(m.bounciness)},
              {"frictionCombine", CombineToJson(m.frictionCombine)},
              {"bounceCombine", CombineToJson(m.bounceCombine)}};
}

std::optional<PhysicMaterial> MaterialFromJson(const Json& json, std::string_view key) {
  // A missing key and an explicit null both mean no material; null is what ToJson writes for one
  // that is not set.
  if (!json.contains(key) || json[std::string(key)].is_null()) return std::nullopt;
  const Json& value = json[std::string(key)];
  const std::string where(key);
  RequireObject(value, where);
  // Starts from PhysicMaterial's own defaults, so {"bounciness": 0.5} changes that one value and
  // leaves friction and combine modes alone.
  PhysicMaterial m;
  if (value.contains("name")) m.name = JsonString(value, "name", where);
  m.dynamicFriction = NonNegative(value, "dynamicFriction", where, m.dynamicFriction);
  m.staticFriction = NonNegative(value, "staticFriction", where, m.staticFriction);
  m.bounciness = NonNegative(value, "bounciness", where, m.bounciness);
  // Only bounciness has an upper limit; the friction values may exceed 1.
  if (m.bounciness > 1) throw AssetError(where + ".bounciness: must be within 0 and 1");
  if (value.contains("frictionCombine")) m.frictionCombine = CombineFromJson(value, "frictionCombine", where);
  if (value.contains("bounceCombine")) m.bounceCombine = CombineFromJson(value, "bounceCombine", where);
  return m;
}

}  // namespace

std::optional<EnvConfig> EnvConfig::Load(std::string_view name, std::string* error) {
  std::string reason;
  auto text = Resources::LoadText(name, &reason);
  if (!text) {
    if (error) *error = "tuning asset " + std::string(name) + ": " + reason;
    return std::nullopt;
  }
  try {
    return FromJson(ParseJson(*text));
  } catch (const AssetError& e) {
    // Only AssetError becomes a message; other exceptions pass through to the caller. `error` may
    // be null, in which case the reason is dropped.
    if (error) *error = "tuning asset " + std::string(name) + ": " + e.what();
    return std::nullopt;
  }
}

Json EnvConfig::ToJson() const {
  Json json{{"WindEffectFactor", FloatToJson(WindEffectFactor)},
            {"DropTrapTimeFactor", FloatToJson(DropTrapTimeFactor)},
            {"PoliceCatchLoseDelay", FloatToJson(PoliceCatchLoseDelay)},
            {"PlayerReachStairWinDelay", FloatToJson(PlayerReachStairWinDelay)}};
  json["PlayerPhysicMaterial"] = PlayerPhysicMaterial ? MaterialToJson(*PlayerPhysicMaterial) : Json(nullptr);
  json["WallPhysicMaterial"] = WallPhysicMaterial ? MaterialToJson(*WallPhysicMaterial) : Json(nullptr);
  return json;
}

EnvConfig EnvConfig::FromJson(const Json& json) {
  RequireObject(json, "");
  EnvConfig config;
  // Each field's default serves as its own fallback, so an asset needs to list only the values it
  // changes, and an empty object gives the default tuning without materials.
  config.WindEffectFactor = NonNegative(json, "WindEffectFactor", "", config.WindEffectFactor);
  config.DropTrapTimeFactor = NonNegative(json, "DropTrapTimeFactor", "", config.DropTrapTimeFactor);
  config.PoliceCatchLoseDelay = NonNegative(json, "PoliceCatchLoseDelay", "", config.PoliceCatchLoseDelay);
  config.PlayerReachStairWinDelay = NonNegative(json, "PlayerReachStairWinDelay", "", config.PlayerReachStairWinDelay);
  config.PlayerPhysicMaterial = MaterialFromJson(json, "PlayerPhysicMaterial");
  config.WallPhysicMaterial = MaterialFromJson(json, "WallPhysicMaterial");
  return config;
}

}  // namespace tiptoe
