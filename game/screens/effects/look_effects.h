#pragma once
// Looks that follow the game's state or the screen: greying out what cannot be used, sizing
// particle effects, and scaling an element to the screen's shape.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"

namespace tiptoe {

class ParticleSystem;

// Gives every graphic in `Images` the grey material.
class DisableEffect : public Component {
  TIPTOE_COMPONENT(DisableEffect, Component)

 public:
  void SetGray();

  std::shared_ptr<Material> gray;
  std::vector<Ref<Graphic>> Images;
};

// Sizes the particle effects below it by `ScaleSize`, from the sizes they were made with.
class ScaleParticles : public Component {
  TIPTOE_COMPONENT(ScaleParticles, Component)

 public:
  void Awake() override;
  void Start() override;
  void Play();

  float ScaleSize = 1.0f;
  // Per system, depth first: its start size, then, when it has a renderer, the renderer's length
  // and velocity scales.
  std::vector<float> initialSizes;
};

struct ParticleUtil {
  // Plays every particle system on `object` and its active descendants.
  static void Play(GameObject* object);
  // The systems Play reaches, in the same depth-first order.
  static std::vector<ParticleSystem*> Systems(GameObject* object);
};

// Scales the element for tall or short screens: every (threshold, scale) pair whose threshold is
// above the screen's height-to-width ratio applies, the last one winning.
class UIScaleMode : public Component {
  TIPTOE_COMPONENT(UIScaleMode, Component)

 public:
  void Start() override;
  void UpdateScale();

  std::vector<Vector2> aspectRatios;
};

}  // namespace tiptoe
