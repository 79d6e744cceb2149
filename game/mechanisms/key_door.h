#pragma once
// A locked door: the spy holding a key opens it by walking into its volume. Opening slides the
// gate away and drops the door's blocking colliders.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring_check.h"

namespace tiptoe {

class KeyDoor : public Component, public WiringCheck {
  TIPTOE_COMPONENT(KeyDoor, Component)

 public:
  static constexpr float kGateOpenZ = -4.5f;
  static constexpr float kGateSeconds = 0.5f;

  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void DoOpenDoor();
  // A door the level holds no key for never opens: whatever lies behind it is out of reach.
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  Ref<GameObject> GatePost;
  // Shown while the spy holds a key and the door is shut; may be absent.
  Ref<GameObject> WaitOpenEffect;
  std::vector<Ref<Collider>> Colliders;
  bool IsOpened = false;
};

}  // namespace tiptoe
