/*
 * Combines the surface values of two touching colliders and converts materials to and from JSON.
 * Loading is strict: an unknown key, a bad value or an unknown combine mode fails the whole
 * material. Saving writes the numbers and modes even when they equal the defaults.
 */
#include "engine/physics/physic_material.h"

#include <algorithm>

namespace tiptoe {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
  // The higher enum value wins, whichever side it is on. For 0.2 with Average and 0.6 with Maximum
  // the mode is Maximum and the result 0.6; with Average on both sides it is 0.4.
  PhysicMaterialCombine mode = static_cast<int32_t>(modeA) >= static_cast<int32_t>(modeB) ? modeA : modeB;
  switch (mode) {
    case PhysicMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
      return a * b;
    case PhysicMaterialCombine::Maximum:
      return std::max(a, b);
    case PhysicMaterialCombine::Average:
      break;
  }
  return (a + b) * 0.5f;
}

bool FieldCodec<PhysicMaterial>::Load(PhysicMaterial& out, const Json& v, FieldContext& ctx) {
  if (v.is_null()) {
    // An explicit null resets the material to its defaults and counts as success.
    out = PhysicMaterial{};
    return true;
  }
  if (!v.is_object()) return ctx.Fail("expected a physics material object"), false;
  // Values are gathered in a local material, so a failure halfway leaves the caller's one
  // untouched, and keys that are absent keep their defaults.
  PhysicMaterial m;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    bool ok = true;
    if (key == "name") {
      ok = FieldCodec<std::string>::Load(m.name, it.value(), ctx);
    } else if (key == "dynamicFriction" || key == "staticFriction" || key == "bounciness") {
      float f = 0;
      ok = FieldCodec<float>::Load(f, it.value(), ctx);
      // Values above 1e6 are refused as well as negative ones.
      if (ok && (f < 0 || f > 1e6f)) {
        ctx.Fail("physics material " + key + " must be 0 or more");
        ok = false;
      }
      // Bounciness is capped instead of refused: 1.5 loads as 1, while a friction of 1.5 stays
      // 1.5.
      if (key == "dynamicFriction")
        m.dynamicFriction = f;
      else if (key == "staticFriction")
        m.staticFriction = f;
      else
        m.bounciness = std::min(f, 1.0f);
    } else if (key == "frictionCombine") {
      ok = FieldCodec<PhysicMaterialCombine>::Load(m.frictionCombine, it.value(), ctx);
    } else if (key == "bounceCombine") {
      ok = FieldCodec<PhysicMaterialCombine>::Load(m.bounceCombine, it.value(), ctx);
    } else {
      ctx.Fail("unknown physics material property \"" + key + "\"");
      ok = false;
    }
    if (!ok) return false;
  }
  auto known = [](PhysicMaterialCombine c) {
    for (auto& [value, text] : EnumNames<PhysicMaterialCombine>::values)
      if (value == c) return true;
    return false;
  };
  // Checked once after the loop, so both modes are covered in whatever order the keys came; the
  // default Average passes.
  if (!known(m.frictionCombine) || !known(m.bounceCombine))
    return ctx.Fail("unknown physics material combine mode"), false;
  out = std::move(m);
  return true;
}

Json FieldCodec<PhysicMaterial>::Save(const PhysicMaterial& v, FieldContext& ctx) {
  Json j = Json::object();
  // An empty name is left out, and loading without the key gives an empty name again.
  if (!v.name.empty()) j["name"] = v.name;
  j["dynamicFriction"] = v.dynamicFriction;
  j["staticFriction"] = v.staticFriction;
  j["bounciness"] = v.bounciness;
  j["frictionCombine"] = FieldCodec<PhysicMaterialCombine>::Save(v.frictionCombine, ctx);
  j["bounceCombine"] = FieldCodec<PhysicMaterialCombine>::Save(v.bounceCombine, ctx);
  return j;
}

}  // namespace tiptoe
