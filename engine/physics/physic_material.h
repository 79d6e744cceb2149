#pragma once
// Surface properties of a collider. A value type: each collider holds its own copy, and scene files
// write it inline as an object, every key optional:
//   "material": {"dynamicFriction": 0.6, "staticFriction": 0.6, "bounciness": 0,
//                "frictionCombine": "Average", "bounceCombine": "Maximum"}
// A collider without a material in its file has the default one (0.6, 0.6, 0, Average, Average).
//
// Bullet has a single friction coefficient per contact; the combined dynamic friction is used for it.
// When the two colliders of a contact ask for different combine modes, the mode that comes later in
// the order Average, Minimum, Multiply, Maximum wins.
#include <cstdint>
#include <string>

#include "engine/core/codecs.h"
#include "engine/core/enum_names.h"

namespace tiptoe {

// Listed (and numbered) in the order of precedence when two colliders ask for different modes.
enum class PhysicMaterialCombine : int32_t { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  bool operator==(const PhysicMaterial&) const = default;

  // The value of a contact property between two materials.
  static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

template <>
struct FieldCodec<PhysicMaterial> {
  static bool Load(PhysicMaterial& out, const Json& v, FieldContext& ctx);
  static Json Save(const PhysicMaterial& v, FieldContext& ctx);
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::PhysicMaterialCombine, {tiptoe::PhysicMaterialCombine::Average, "Average"},
                  {tiptoe::PhysicMaterialCombine::Minimum, "Minimum"},
                  {tiptoe::PhysicMaterialCombine::Multiply, "Multiply"},
                  {tiptoe::PhysicMaterialCombine::Maximum, "Maximum"});
