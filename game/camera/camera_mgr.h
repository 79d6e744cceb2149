#pragma once
// The level camera: a title pose and a play pose. The field of view follows the screen's shape; the
// camera glides from the title pose to the play pose when play starts and back after the back
// button. The return flag is set by the game manager and read, then cleared, by the next scene's
// camera.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class Camera;
class Transform;

class CameraMgr : public Component {
  TIPTOE_COMPONENT(CameraMgr, Component)

 public:
  // The reloaded level's camera starts at its play pose and moves back to its title pose.
  static inline bool s_bReturnFlag = false;

  // The camera manager of the current scene, or none.
  static CameraMgr* Instance() { return instance_.get(); }

  // Vertical field of view in degrees for a screen of this many pixels: taller screens widen the
  // view so the whole floor stays in sight; never below 53.
  static float FieldOfViewFor(int screenWidth, int screenHeight);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Title pose -> play pose over PlayDuration; a move already running is replaced.
  void DoStartPlayAnim();
  // Jumps to the play pose, then glides to the title pose.
  void DoReturnFlow();

  Ref<Transform> PrepairTrans;  // marks the title pose
  Vector3 PrepairPos;
  Quaternion PrepairRotation;
  Vector3 NormalPos;  // the play pose: where the scene puts the camera
  Quaternion NormalRotation;
  Sequence Seq;
  float PlayDuration = 1.0f;
  Ref<tiptoe::Camera> Cam;

 private:
  static inline Ref<CameraMgr> instance_;
};

}  // namespace tiptoe
