#pragma once
// A mouse-driven orbit viewer: with the right mouse button held its object orbits the target, the
// wheel moves it nearer or farther, and the middle button drags the target across the screen
// plane. Without those buttons (a touch screen) it only keeps looking at the orbit centre.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/wiring_check.h"

namespace tiptoe {

class DragObject : public Component, public WiringCheck {
  TIPTOE_COMPONENT(DragObject, Component)

 public:
  void Start() override;
  void Update() override;
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  // An angle wrapped once into [-360, 360] and then held inside [min, max].
  static float ClampAngle(float angle, float min, float max);

  Ref<Transform> target;
  int32_t MouseWheelSensitivity = 1;
  int32_t MouseZoomMin = 1;
  int32_t MouseZoomMax = 5;
  float normalDistance = 3;
  Vector3 normalized;
  float xSpeed = 250;
  float ySpeed = 120;
  int32_t yMinLimit = -20;
  int32_t yMaxLimit = 80;
  float x = 0;
  float y = 0;
  Vector3 screenPoint;
  Vector3 offset;
  Quaternion rotation = Quaternion::Euler(30, 0, 0);
  Vector3 CameraTarget;

 private:
  void Orbit();
  void Zoom(float wheel);
  // The world point under the pointer at the depth of the drag's start.
  Vector3 PointerAtDragDepth() const;
};

}  // namespace tiptoe
