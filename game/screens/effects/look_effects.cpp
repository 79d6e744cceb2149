/*
 * Changes how objects look: a replacement material for images, resized particle systems, and a
 * screen-dependent scale. ScaleParticles works in two steps that share initialSizes: Awake records
 * the authored sizes and Start writes them back multiplied. Both walk the hierarchy through
 * ParticleUtil::Systems, and their orders must agree.
 */
#include "game/screens/effects/look_effects.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/particle_system.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(DisableEffect) {
  t.Field("gray", &DisableEffect::gray);
  t.Field("Images", &DisableEffect::Images);
  t.Method("SetGray", &DisableEffect::SetGray);
}

TIPTOE_DEFINE_COMPONENT(ScaleParticles) {
  t.Field("ScaleSize", &ScaleParticles::ScaleSize).Min(0);
  t.Method("Play", &ScaleParticles::Play);
}

TIPTOE_DEFINE_COMPONENT(UIScaleMode) {
  t.Field("aspectRatios", &UIScaleMode::aspectRatios);
  t.Method("UpdateScale", &UIScaleMode::UpdateScale);
}

void DisableEffect::SetGray() {
  for (const Ref<Graphic>& image : Images)
    if (image) image->material = gray;
}

std::vector<ParticleSystem*> ParticleUtil::Systems(GameObject* object) {
  std::vector<ParticleSystem*> systems;
  if (!object) return systems;
  for (GameObject* go : object->Hierarchy(false))
    for (ParticleSystem* ps : go->GetComponents<ParticleSystem>()) systems.push_back(ps);
  return systems;
}

void ParticleUtil::Play(GameObject* object) {
  for (ParticleSystem* ps : Systems(object)) ps->Play();
}

// The list is flat: a system with a renderer adds three numbers, one without adds a single number.
// Start has to read them in exactly this order.
void ScaleParticles::Awake() {
  for (ParticleSystem* ps : ParticleUtil::Systems(gameObject())) {
    initialSizes.push_back(ps->startSize);
    if (auto* r = ps->GetComponent<ParticleSystemRenderer>()) {
      initialSizes.push_back(r->lengthScale);
      initialSizes.push_back(r->velocityScale);
    }
  }
}

void ScaleParticles::Start() {
  transform()->set_localScale(Vector3::one() * ScaleSize);
  // The factor is the length of the scale vector, so sqrt(3) at size 1: the effects were authored
  // for it.
  const float factor = transform()->localScale().magnitude();
  size_t next = 0;
  auto take = [&](float& value) {
    // Systems added after creation have no recorded size; they keep theirs.
    if (next < initialSizes.size()) value = initialSizes[next++] * factor;
  };
  for (ParticleSystem* ps : ParticleUtil::Systems(gameObject())) {
    take(ps->startSize);
    if (auto* r = ps->GetComponent<ParticleSystemRenderer>()) {
      take(r->lengthScale);
      take(r->velocityScale);
    }
  }
}

void ScaleParticles::Play() { ParticleUtil::Play(gameObject()); }

void UIScaleMode::Start() { UpdateScale(); }

// Each entry holds a height-to-width limit in x and a scale in y. The last entry whose limit
// exceeds the ratio wins, so limits belong in descending order: at 1920 by 1080 the ratio is 1.78,
// and the entries (2.0, 0.9), (1.8, 0.8), (1.5, 0.7) give 0.8. With no match the scale is 1; an
// empty list leaves it untouched.
void UIScaleMode::UpdateScale() {
  if (aspectRatios.empty()) return;
  const double ratio = static_cast<double>(Screen::height()) / static_cast<double>(Screen::width());
  transform()->set_localScale(Vector3::one());
  for (const Vector2& entry : aspectRatios)
    if (ratio < entry.x) transform()->set_localScale(Vector3::one() * entry.y);
}

}  // namespace tiptoe
