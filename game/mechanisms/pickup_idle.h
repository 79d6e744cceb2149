#pragma once
// The idle motion that tells a pickup from the furniture: it turns about the vertical axis and
// bobs up and down around where the level put it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tiptoe {

class PickupIdle : public Component {
  TIPTOE_COMPONENT(PickupIdle, Component)

 public:
  void Start() override;
  void Update() override;

  float spinSpeed = 90.0f;  // degrees per second
  float bobHeight = 0.15f;  // metres above and below the rest height
  float bobPeriod = 1.6f;   // seconds per bob

 private:
  Vector3 restPosition_;
  float phase_ = 0.0f;
};

}  // namespace tiptoe
