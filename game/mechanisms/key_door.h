#pragma once
// A locked door: the spy holding a key opens it by walking into its volume. Opening slides the
// gate away and drops the door's blocking colliders.
#include <vector>

#include "engine/core/component.h"

namespace tiptoe {

class KeyDoor : public Component {
  TIPTOE_COMPONENT(KeyDoor, Component)

 public:
  static constexpr float kGateOpenZ = -4.5f;
  static constexpr float kGateSeconds = 0.5f;

  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void DoOpenDoor();

  Ref<GameObject> GatePost;
  // Shown while the spy holds a key and the door is shut; may be absent.
  Ref<GameObject> WaitOpenEffect;
  std::vector<Ref<Collider>> Colliders;
  bool IsOpened = false;
};

}  // namespace tiptoe
