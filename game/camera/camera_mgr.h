#pragma once
// The level camera: a title pose and a play pose. The field of view follows the screen's shape; the
// camera glides from the title pose to the play pose when play starts and back after the back
// button. The return flag is set by the game manager and read, then cleared, by the next scene's
// camera.
//
// Framing: where a scene names its building and the HUD's free areas, each pose keeps its
// rotation and stands where the building fills the free area of its screen (the title screen's at
// the title pose, the running screen's at the play pose), recomputed when the window changes size.
#include <string>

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
  void Update() override;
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

  // The scene object holding the building's floors and walls, and the HUD objects marking the
  // free areas; empty names (or objects missing) keep the poses where the scene put them.
  std::string BuildingName;
  std::string TitleAreaName;
  std::string PlayAreaName;
  // Figures stand on the ground (y = 0) this tall: the framed box reaches at least this high, so
  // that a head by the back wall stays in the free area too.
  float FigureHeight = 2.0f;

 private:
  // Sets the field of view for the window and frames both poses in it.
  void FitToScreen();
  void FramePose(const std::string& areaName, Quaternion rotation, Vector3& position) const;

  static inline Ref<CameraMgr> instance_;
  int fittedWidth_ = 0, fittedHeight_ = 0;
  bool atPlayPose_ = false;  // the pose the camera was last sent to
};

}  // namespace tiptoe
