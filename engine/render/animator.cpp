/*
 * Loads and saves pose entries, and blends each pose's target by a weight that moves between 0 and
 * 1. Resolve finds the targets and records their rest transforms once; Apply runs it first, then
 * steps the weights and writes the transforms. Update applies the scaled frame time, while Snap
 * passes a negative time that means jump to the goal.
 */
#include "engine/render/animator.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace tiptoe {

bool FieldCodec<AnimatorPose>::Load(AnimatorPose& out, const Json& v, FieldContext& ctx) {
  if (!v.is_object())
    return ctx.Fail("expected a pose {\"parameter\": name, \"target\": path, \"position\": [x, y, z], ...}"), false;
  // Start from the defaults, so keys left out give scale one and duration 0.1, not values from an
  // earlier load.
  out = {};
  for (auto& [key, value] : v.items()) {
    bool ok = true;
    if (key == "parameter")
      ok = FieldCodec<std::string>::Load(out.parameter, value, ctx);
    else if (key == "target")
      ok = FieldCodec<std::string>::Load(out.target, value, ctx);
    else if (key == "position")
      ok = FieldCodec<Vector3>::Load(out.position, value, ctx);
    else if (key == "rotation")
      ok = FieldCodec<Vector3>::Load(out.rotation, value, ctx);
    else if (key == "scale")
      ok = FieldCodec<Vector3>::Load(out.scale, value, ctx);
    else if (key == "duration") {
      ok = FieldCodec<float>::Load(out.duration, value, ctx);
      if (ok && out.duration < 0) return ctx.Fail("pose duration must not be negative"), false;
    } else {
      return ctx.Fail("unknown pose key \"" + key + "\""), false;
    }
    if (!ok) return false;
  }
  // Catches both a missing key and an empty name.
  if (out.parameter.empty()) return ctx.Fail("a pose needs a \"parameter\""), false;
  return true;
}

Json FieldCodec<AnimatorPose>::Save(const AnimatorPose& v, FieldContext& ctx) {
  return Json{{"parameter", v.parameter},
              {"target", v.target},
              {"position", FieldCodec<Vector3>::Save(v.position, ctx)},
              {"rotation", FieldCodec<Vector3>::Save(v.rotation, ctx)},
              {"scale", FieldCodec<Vector3>::Save(v.scale, ctx)},
              {"duration", v.duration}};
}

TIPTOE_DEFINE_COMPONENT(Animator) {
  t.Field("bools", &Animator::bools);
  t.Field("poses", &Animator::poses);
  t.Field("speed", &Animator::speed);
}

// Values live apart from the declared `bools`, so setting one never changes the scene field.
void Animator::SetBool(std::string_view name, bool value) {
  for (auto& [n, v] : values_)
    if (n == name) {
      v = value;
      return;
    }
  values_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  for (auto& [n, v] : values_)
    if (n == name) return v;
  return false;
}

bool Animator::HasParameter(std::string_view name) const {
  if (std::find(bools.begin(), bools.end(), name) != bools.end()) return true;
  for (auto& [n, v] : values_)
    if (n == name) return true;
  return false;
}

float Animator::PoseWeight(size_t index) const { return index < states_.size() ? states_[index].weight : 0.0f; }

void Animator::Resolve() {
  if (states_.size() != poses.size()) states_.resize(poses.size());
  for (size_t i = 0; i < poses.size(); ++i) {
    PoseState& s = states_[i];
    if (s.resolved) continue;
    // Set before the lookup, so a target that was not found is not searched for again and its pose
    // stays idle.
    s.resolved = true;
    s.target = poses[i].target.empty() ? transform() : transform()->Find(poses[i].target);
    if (!s.target) continue;
    s.restPosition = s.target->localPosition();
    s.restRotation = s.target->localRotation();
    s.restScale = s.target->localScale();
  }
}

void Animator::Apply(float dt) {
  Resolve();
  for (size_t i = 0; i < poses.size(); ++i) {
    const AnimatorPose& pose = poses[i];
    PoseState& s = states_[i];
    if (!s.target) continue;
    float goal = GetBool(pose.parameter) ? 1.0f : 0.0f;
    float before = s.weight;
    // With duration 0.1 and dt 0.02 the weight moves 0.2 a step; the duration test comes first, so
    // zero is never divided by.
    s.weight = pose.duration <= 0 || dt < 0 ? goal : Mathf::MoveTowards(s.weight, goal, dt / pose.duration);
    // A settled pose leaves the transform alone, so tweens and scripts may move it meanwhile.
    if (s.weight == before) continue;
    float w = s.weight;
    // Worked out from the rest pose, not the current one, so steps do not add up: weight 0.5 with
    // scale 2 gives 1.5 times the rest scale.
    s.target->set_localPosition(s.restPosition + pose.position * w);
    s.target->set_localRotation(s.restRotation * Quaternion::Euler(pose.rotation * w));
    s.target->set_localScale(Vector3::Scale(s.restScale, Vector3::LerpUnclamped(Vector3::one(), pose.scale, w)));
  }
}

void Animator::Start() { Resolve(); }

void Animator::Update() {
  if (!world()) return;
  // A negative speed counts as zero, since a negative time would make Apply snap.
  Apply(world()->deltaTime() * std::max(speed, 0.0f));
}

void Animator::Snap() { Apply(-1.0f); }

}  // namespace tiptoe
