#pragma once
// A general relay: level-bound events for the spy entering or leaving a volume or touching a body,
// and the break of a linked object when a character runs into it.
#include "engine/core/component.h"
#include "engine/core/level_event.h"

namespace tiptoe {

class FracturedLink;

class CollisionTrigger : public Component {
  TIPTOE_COMPONENT(CollisionTrigger, Component)

 public:
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  // Bindable handlers for trying a level out: they only write a log line.
  void TestEnter();
  void TestExit();

  LevelEvent enterEvent;
  LevelEvent exitEvent;
  LevelEvent CollisionEnterEvent;
  LevelEvent CollisionExitEvent;
  Ref<FracturedLink> FracturedLinkObject;
};

}  // namespace tiptoe
