/*
 * Moves the level camera between two poses that Awake captures. Awake has to run before Start,
 * because Start overwrites the transform from which the play pose was read. Both moves are built
 * as a position and a rotation tween running side by side in Seq, and the static return flag
 * carries a request for the backward move across a scene load.
 */
#include "game/camera/camera_mgr.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(CameraMgr) {
  t.Field("PrepairTrans", &CameraMgr::PrepairTrans).Required();
  t.Field("PlayDuration", &CameraMgr::PlayDuration).Min(0);
  t.Field("Cam", &CameraMgr::Cam).Required();
  t.Method("DoStartPlayAnim", &CameraMgr::DoStartPlayAnim);
  t.Method("DoReturnFlow", &CameraMgr::DoReturnFlow);
}

float CameraMgr::FieldOfViewFor(int screenWidth, int screenHeight) {
  // The width is at least 1 so the division is defined. A 1080x1920 screen gives 1920 * 33.5 /
  // 1080 + 1, about 60.6 degrees; 1920x1080 gives only 18.8 before the floor of 52 applies, so 53.
  const float width = static_cast<float>(std::max(screenWidth, 1));
  return std::max(static_cast<float>(screenHeight) * 33.5f / width, 52.0f) + 1.0f;
}

void CameraMgr::Awake() {
  // Without a title marker the camera simply stays at its play pose.
  Transform* title = PrepairTrans ? PrepairTrans.get() : transform();
  PrepairPos = title->position();
  PrepairRotation = title->rotation();
  NormalPos = transform()->position();
  NormalRotation = transform()->rotation();
  if (Cam) Cam->fieldOfView = FieldOfViewFor(Screen::width(), Screen::height());
  instance_.reset(this);
}

void CameraMgr::Start() {
  transform()->SetPositionAndRotation(PrepairPos, PrepairRotation);
  if (s_bReturnFlag) {
    // Cleared before the move, since the static flag would otherwise replay the return in later
    // scenes.
    s_bReturnFlag = false;
    DoReturnFlow();
  }
}

void CameraMgr::OnDestroy() {
  Seq.Kill();
  // Another camera may have registered itself already; its registration must survive this one's
  // destruction.
  if (instance_.get() == this) instance_.reset();
}

void CameraMgr::DoStartPlayAnim() {
  if (Seq.IsActive()) Seq.Kill();
  Seq = DOTween::Sequence();
  Seq.Append(DOMove(transform(), NormalPos, PlayDuration));
  Seq.Join(DORotate(transform(), NormalRotation.eulerAngles(), PlayDuration));
  Seq.SetTarget(this);
}

void CameraMgr::DoReturnFlow() {
  transform()->SetPositionAndRotation(NormalPos, NormalRotation);
  Seq = DOTween::Sequence();
  Seq.Append(DOMove(transform(), PrepairPos, PlayDuration));
  Seq.Join(DORotate(transform(), PrepairRotation.eulerAngles(), PlayDuration));
  Seq.SetTarget(this);
}

}  // namespace tiptoe
