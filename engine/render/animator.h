#pragma once
// Bool parameters driving simple poses. Each pose entry names a parameter and a target (the
// animator's object, or a child by path); while the parameter is true the target blends, over
// `duration` seconds, from its rest pose to the rest pose offset by `position`, turned by
// `rotation` (Euler degrees) and scaled by `scale`; while false it blends back. A pressure plate:
//   "Animator": {"bools": ["isON"],
//                "poses": [{"parameter": "isON", "target": "Plate", "position": [0, -0.08, 0]}]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tiptoe {

class Transform;

struct AnimatorPose {
  std::string parameter;
  std::string target;              // child path below the animator's object; empty: the object itself
  Vector3 position;                // added to the rest position
  Vector3 rotation;                // Euler degrees applied after the rest rotation
  Vector3 scale = Vector3::one();  // multiplies the rest scale per axis
  float duration = 0.1f;           // seconds for a full blend; 0 snaps
};

template <>
struct FieldCodec<AnimatorPose> {
  static bool Load(AnimatorPose& out, const Json& v, FieldContext& ctx);
  static Json Save(const AnimatorPose& v, FieldContext& ctx);
};

class Animator : public Component {
  TIPTOE_COMPONENT(Animator, Component)
 public:
  // Scene fields: the bool parameters (all false at first) and the pose table.
  std::vector<std::string> bools;
  std::vector<AnimatorPose> poses;
  float speed = 1.0f;

  // An unknown parameter reads false; setting one adds it.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // How far pose `index` has blended towards its "true" pose, 0..1.
  float PoseWeight(size_t index) const;

  void Start() override;
  void Update() override;
  // Jumps every pose to where its parameter points.
  void Snap();

 private:
  struct PoseState {
    Transform* target = nullptr;
    bool resolved = false;
    Vector3 restPosition, restScale;
    Quaternion restRotation;
    float weight = 0;
  };
  void Resolve();
  void Apply(float dt);
  std::vector<std::pair<std::string, bool>> values_;
  std::vector<PoseState> states_;
};

}  // namespace tiptoe
