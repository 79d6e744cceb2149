#pragma once
// Attention pulls for screen elements: a pulse that repeats after a pause, a pop-in after a
// delay, and a fade in and out that runs for ever.
#include "engine/core/component.h"

namespace tiptoe {

// Every `wait` seconds, grows to `scale` and shrinks back, `time` seconds each way.
class ScaleEffect : public Component {
  TIPTOE_COMPONENT(ScaleEffect, Component)

 public:
  void Start() override;

  float scale = 1.2f;
  float time = 0.1f;
  float wait = 3.0f;
};

// Hidden (scale 0) from its first frame; after `waitTime` pops in past full size to `scale` and
// settles at 1.
class ShowDelayEffect : public Component {
  TIPTOE_COMPONENT(ShowDelayEffect, Component)

 public:
  void Start() override;

  float scale = 1.2f;
  float time = 0.1f;
  float waitTime = 4.0f;
};

// Fades the object's canvas group out and in again, `time` seconds each way, for ever.
class BlinkEffect : public Component {
  TIPTOE_COMPONENT(BlinkEffect, Component)

 public:
  void Start() override;
  void RunEffect();

  float time = 2.0f;
  bool runOnStart = true;
};

}  // namespace tiptoe
