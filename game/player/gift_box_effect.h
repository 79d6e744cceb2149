#pragma once
// The small spinning gift shown on the spy when it picks up a gift box; once it has spun it hides
// and, a moment later, starts the screen hub's chance fly-in from PlayObj.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tiptoe {

class GiftBoxEffect : public Component {
  TIPTOE_COMPONENT(GiftBoxEffect, Component)

 public:
  void Update() override;

  void ShowEffect();
  void PlayFlyAnim();

  float MaxPlayTime = 0.5f;  // seconds of spinning, and seconds from its end to the fly-in
  float Countdown = 0.0f;
  Ref<GameObject> PlayObj;  // where the fly-in starts
  float speed = 1000.0f;    // degrees per second about its own y axis
};

}  // namespace tiptoe
