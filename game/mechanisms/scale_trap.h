#pragma once
// A piston: on request its block (`Rig`) shoots out along its local x axis while its stretching
// part (`View`) grows and shifts with it, then both come back. A request while it pushes is
// ignored. Its strike objects are live exactly while it pushes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/wiring_check.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class StrikeObject;

class ScaleTrap : public Component, public WiringCheck {
  TIPTOE_COMPONENT(ScaleTrap, Component)

 public:
  // Per unit of travel: the local x shift of `View`, its local x scale, the local x travel of `Rig`.
  static constexpr float ADJUST_X = -15.0f;
  static constexpr float ADJUST_SIZE = 150.0f;
  static constexpr float MOVE_DISTANCE = 100.0f;

  void Start() override;
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  void StartScale();
  void OnScaleEnd();

  Ref<GameObject> Rig;
  Ref<GameObject> View;
  float ScaleTime = 1.0f;
  float ScaleTimeAdjust = 1.0f;
  float MoveValue = 100.0f;
  bool IsRunning = false;
  float KeepSpeedCountdownOnExit = -1.0f;
  Vector3 KeepSpeedValue;
  Sequence seq;
  std::vector<Ref<StrikeObject>> StrikeObjects;

 private:
  void SetStrikesRunning(bool running);
};

}  // namespace tiptoe
