#pragma once
// A one-off flash that marks something just happened (a skill upgraded): each Play, and each time
// its object is enabled, the object grows from `fromScale` to `toScale` while its canvas group
// fades out, over `time` seconds; then the object hides itself.
#include "engine/core/component.h"

namespace tiptoe {

class FlashEffect : public Component {
  TIPTOE_COMPONENT(FlashEffect, Component)

 public:
  void OnEnable() override;
  void Play();
  bool playing() const { return playing_; }

  float fromScale = 0.6f;
  float toScale = 1.6f;
  float time = 0.6f;

 private:
  bool playing_ = false;
};

}  // namespace tiptoe
