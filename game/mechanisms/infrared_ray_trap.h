#pragma once
// A set of visible beams across a passage. While the trap runs, the spy touching its volume loses
// the level at once; guards and crates pass freely. The beams are laid out once on the first frame,
// from each line's left to its right end point.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring_check.h"

namespace tiptoe {

class LineRenderer;

class InfraredRayTrap : public Component, public WiringCheck {
  TIPTOE_COMPONENT(InfraredRayTrap, Component)

 public:
  static constexpr float kBeamWidth = 0.1f;

  void Start() override;
  void Update() override;
  void OnTriggerStay(Collider* other) override;
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  bool IsRunning = false;
  Ref<GameObject> View;
  std::vector<Ref<LineRenderer>> LineRenderers;
  std::vector<Ref<Transform>> Lefts;
  std::vector<Ref<Transform>> Rights;
};

}  // namespace tiptoe
