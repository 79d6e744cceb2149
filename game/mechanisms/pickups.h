#pragma once
// Things the spy picks up by walking into them: each hands itself to the spy and disappears.
#include "engine/core/component.h"

namespace tiptoe {

// Opens a key door.
class Key : public Component {
  TIPTOE_COMPONENT(Key, Component)

 public:
  void OnTriggerEnter(Collider* other) override;
  void DoGainKey();
};

// The guard uniform: guards no longer see the spy.
class Uniform : public Component {
  TIPTOE_COMPONENT(Uniform, Component)

 public:
  void OnTriggerEnter(Collider* other) override;
  void DoGainUniform();
};

// A chest key, once per level: a box taken in this level stays gone over retries.
class GiftBox : public Component {
  TIPTOE_COMPONENT(GiftBox, Component)

 public:
  void Start() override;
  void OnTriggerEnter(Collider* other) override;
  void DoGainGift();
};

}  // namespace tiptoe
