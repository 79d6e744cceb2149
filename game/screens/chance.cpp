/*
 * Keeps the key icons in step with the player's key count and flies a key into its slot. While
 * enabled, an icon listens for key changes and reads the count afresh at each one, while the
 * flying key listens to a separate event that passes the object it starts from. The chest's pulse
 * needs no event and runs from Start.
 */
#include "game/screens/chance.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/play/level_flow.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Chance) {
  t.Field("chanceID", &Chance::chanceID).Range(1, 3);
  t.Field("material", &Chance::material);
  t.Method("UpdateChance", &Chance::UpdateChance);
}

TIPTOE_DEFINE_COMPONENT(ChanceAnimation) {
  t.Field("endPosition", &ChanceAnimation::endPosition);
  t.Field("posOffset", &ChanceAnimation::posOffset);
  t.Field("time", &ChanceAnimation::time).Min(0);
  t.Method("PlayAnim", &ChanceAnimation::PlayAnim);
}

TIPTOE_DEFINE_COMPONENT(ChestEffect) {
  t.Field("scale", &ChestEffect::scale);
  t.Field("time", &ChestEffect::time).Min(0);
  t.Field("wait", &ChestEffect::wait).Min(0);
}

namespace {
// The graphic a key icon changes: its image, or else its raw image.
Graphic* IconOf(const Component& icon) {
  if (auto* image = icon.GetComponent<Image>()) return image;
  return icon.GetComponent<RawImage>();
}
}  // namespace

void Chance::OnEnable() {
  UIManager::onChanceChangedHandler.Subscribe(this, &Chance::UpdateChance);
  // Changes made while the icon was disabled did not reach it, so it catches up here when a level
  // flow exists; Start does so on the first frame in either case.
  if (LevelFlow::Current()) UpdateChance();
}

void Chance::Start() { UpdateChance(); }

void Chance::OnDisable() { UIManager::onChanceChangedHandler.Unsubscribe(this, &Chance::UpdateChance); }

void Chance::UpdateChance() {
  // Slots fill from 1 upwards: with 2 keys, icons 1 and 2 show a key and icon 3 shows the empty
  // look.
  if (PlayerData::Instance().GetChanceCount() < chanceID) {
    NoChance();
  } else {
    HaveChance();
  }
}

void Chance::NoChance() {
  if (Graphic* icon = IconOf(*this)) icon->material = material;
}

void Chance::HaveChance() {
  if (Graphic* icon = IconOf(*this)) icon->material = nullptr;
}

void ChanceAnimation::OnEnable() { UIManager::onChanceChangedAnimHandler.Subscribe(this, &ChanceAnimation::PlayAnim); }

void ChanceAnimation::OnDisable() {
  UIManager::onChanceChangedAnimHandler.Unsubscribe(this, &ChanceAnimation::PlayAnim);
}

void ChanceAnimation::PlayAnim(GameObject* obj) {
  auto* group = GetComponent<CanvasGroup>();
  if (group) group->set_alpha(1);
  const int keys = PlayerData::Instance().GetChanceCount();
  // The key flies to the last filled slot: a count of 2 gives index 1. The clamp keeps a count of
  // 0 at index 0 and a count of 5 at index 2.
  const int slot = std::clamp(keys, 1, 3) - 1;
  Camera* camera = Camera::main();
  if (obj && camera) {
    Vector3 start = camera->WorldToScreenPoint(obj->transform()->position() + posOffset);
    start.z = 0;  // the depth in front of the camera has no meaning on the screen's canvas
    transform()->set_position(start);
  }
  if (slot >= static_cast<int>(endPosition.size()) || !endPosition[static_cast<size_t>(slot)]) return;
  // An earlier flight may still be moving this transform; two tweens at once would pull it towards
  // different slots.
  DOTween::Kill(transform());
  DOMove(transform(), endPosition[static_cast<size_t>(slot)]->position(), time)
      .SetEase(Ease::InQuart)
      .OnComplete([self = Ref<ChanceAnimation>(this)] {
        // The key may have been destroyed before its flight ended.
        if (!self) return;
        if (auto* g = self->GetComponent<CanvasGroup>()) g->set_alpha(0);
      });
}

void ChestEffect::Start() {
  // The opening half second belongs to the loop, so it returns in each round: with the default
  // fields a round takes 0.5 + 0.1 + 0.1 + 3 = 3.7 seconds.
  Transform* own = transform();
  tiptoe::Sequence pulse = DOTween::Sequence();
  pulse.AppendInterval(0.5f)
      .Append(DOScale(own, scale, time))
      .Append(DOScale(own, 1.0f, time))
      .AppendInterval(wait)
      .SetLoops(-1)
      .SetTarget(own);
}

}  // namespace tiptoe
