/*
 * Keeps two camera poses and moves the camera between them with tweens. Awake records both from
 * the scene, and Start and Update then refit the field of view and overwrite the two positions,
 * leaving the rotations as recorded. The glides read these stored poses when they are built, so a
 * refit has to come before a glide, or stop one that is running.
 */
#include "game/camera/camera_mgr.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/level_framing.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(CameraMgr) {
  t.Field("PrepairTrans", &CameraMgr::PrepairTrans).Required();
  t.Field("PlayDuration", &CameraMgr::PlayDuration).Min(0);
  t.Field("Cam", &CameraMgr::Cam).Required();
  t.Field("BuildingName", &CameraMgr::BuildingName);
  t.Field("TitleAreaName", &CameraMgr::TitleAreaName);
  t.Field("PlayAreaName", &CameraMgr::PlayAreaName);
  t.Field("FigureHeight", &CameraMgr::FigureHeight).Min(0);
  t.Method("DoStartPlayAnim", &CameraMgr::DoStartPlayAnim);
  t.Method("DoReturnFlow", &CameraMgr::DoReturnFlow);
}

// The width is raised to at least 1 so the division is defined. A 1080 x 1920 screen gives 1920 *
// 33.5 / 1080 = 59.6, so 60.6 degrees; 1920 x 1080 gives 18.8, which the floor lifts to 52, so 53.
float CameraMgr::FieldOfViewFor(int screenWidth, int screenHeight) {
  const float width = static_cast<float>(std::max(screenWidth, 1));
  return std::max(static_cast<float>(screenHeight) * 33.5f / width, 52.0f) + 1.0f;
}

void CameraMgr::Awake() {
  // Without a title marker the camera simply stays at its play pose.
  Transform* title = PrepairTrans ? PrepairTrans.get() : transform();
  PrepairPos = title->position();
  PrepairRotation = title->rotation();
  // Must be read before Start moves this transform to the title pose.
  NormalPos = transform()->position();
  NormalRotation = transform()->rotation();
  if (Cam) Cam->fieldOfView = FieldOfViewFor(Screen::width(), Screen::height());
  instance_.reset(this);
}

void CameraMgr::Start() {
  // Framed on the first frame, when the building and the HUD of the whole scene exist.
  FitToScreen();
  atPlayPose_ = false;
  transform()->SetPositionAndRotation(PrepairPos, PrepairRotation);
  if (s_bReturnFlag) {
    // Cleared before the glide because the flag is static and would otherwise replay the return in
    // the next scene.
    s_bReturnFlag = false;
    DoReturnFlow();
  }
}

void CameraMgr::Update() {
  if (Screen::width() == fittedWidth_ && Screen::height() == fittedHeight_) return;
  FitToScreen();
  // A glide under way would end at the old pose: the camera goes straight to the new one.
  if (Seq.IsActive()) Seq.Kill();
  if (atPlayPose_)
    transform()->SetPositionAndRotation(NormalPos, NormalRotation);
  else
    transform()->SetPositionAndRotation(PrepairPos, PrepairRotation);
}

void CameraMgr::FitToScreen() {
  fittedWidth_ = Screen::width();
  fittedHeight_ = Screen::height();
  if (!Cam) return;
  // Set before framing, since FramePose reads the field of view back from Cam.
  Cam->fieldOfView = FieldOfViewFor(fittedWidth_, fittedHeight_);
  FramePose(TitleAreaName, PrepairRotation, PrepairPos);
  FramePose(PlayAreaName, NormalRotation, NormalPos);
}

// Writes position only when every lookup succeeds; otherwise the last value stays. Relies on the
// caller having checked Cam.
void CameraMgr::FramePose(const std::string& areaName, Quaternion rotation, Vector3& position) const {
  if (BuildingName.empty() || areaName.empty()) return;
  GameObject* building = FindInScene(*gameObject()->world(), BuildingName);
  GameObject* areaObject = FindInScene(*gameObject()->world(), areaName);
  auto* areaRect = areaObject ? areaObject->GetComponent<RectTransform>() : nullptr;
  if (!building || !areaRect) return;
  std::optional<MeshBounds> box = DrawnBounds(*building);
  std::optional<Rect> area = ScreenRectOf(*areaRect, fittedWidth_, fittedHeight_);
  if (!box || !area) return;
  const Vector3 lo = box->min();
  // Only the top is raised: a box from y = 0 to 0.5 with FigureHeight 2 is framed as 0 to 2,
  // centred at 1.
  const Vector3 hi{box->max().x, std::max(box->max().y, FigureHeight), box->max().z};
  const MeshBounds framed{(lo + hi) * 0.5f, hi - lo};
  if (auto framedPosition = FramedPosition(framed, rotation, Cam->fieldOfView, fittedWidth_, fittedHeight_, *area))
    position = *framedPosition;
}

void CameraMgr::OnDestroy() {
  Seq.Kill();
  // Another camera may have registered itself in Awake by now, and its entry must survive.
  if (instance_.get() == this) instance_.reset();
}

void CameraMgr::DoStartPlayAnim() {
  // Set as the glide starts, so a resize midway snaps to the destination.
  atPlayPose_ = true;
  if (Seq.IsActive()) Seq.Kill();
  Seq = DOTween::Sequence();
  Seq.Append(DOMove(transform(), NormalPos, PlayDuration));
  Seq.Join(DORotate(transform(), NormalRotation.eulerAngles(), PlayDuration));
  Seq.SetTarget(this);
}

void CameraMgr::DoReturnFlow() {
  atPlayPose_ = false;
  transform()->SetPositionAndRotation(NormalPos, NormalRotation);
  Seq = DOTween::Sequence();
  Seq.Append(DOMove(transform(), PrepairPos, PlayDuration));
  Seq.Join(DORotate(transform(), PrepairRotation.eulerAngles(), PlayDuration));
  Seq.SetTarget(this);
}

}  // namespace tiptoe
