#include "game/guards/boss.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Boss) { t.NeedsTrigger("the spy never sets it moving"); }

void Boss::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  Transform* self = transform();
  const Vector3 from = self->position();
  // Every entry starts over from where the boss stands now; the earlier move stops there.
  seq.Kill();
  seq = DOTween::Sequence();
  // Both targets are offsets from the same start: from (0, 0, 0) the body goes to (0, 0, 2), then
  // to (0, -10, 0), so it gives the forward step back while sinking.
  seq.Append(DOMove(self, from + Vector3{0, 0, 2}, kStepSeconds));
  seq.Append(DOMove(self, from + Vector3{0, -10, 0}, kStepSeconds));
  seq.SetTarget(gameObject());
}

void Boss::OnDestroy() { seq.Kill(); }

}  // namespace tiptoe
