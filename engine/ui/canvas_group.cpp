/*
 * Folds the fade and lock settings of nested groups into one answer by walking from an object up
 * through its parents. Nothing is cached, so a changed group counts at the next query.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace tiptoe {

struct CanvasGroupFields {
  static void Declare(TypeBuilder<CanvasGroup>& t) { t.Field("alpha", &CanvasGroup::alpha_); }
};

TIPTOE_DEFINE_COMPONENT(CanvasGroup) {
  CanvasGroupFields::Declare(t);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// A non-finite alpha becomes 0, positive infinity included, rather than clamping to 1.
void CanvasGroup::set_alpha(float a) { alpha_ = std::isfinite(a) ? Mathf::Clamp01(a) : 0.0f; }

CanvasGroup::Effect CanvasGroup::For(const GameObject* object) {
  Effect e;
  for (const GameObject* go = object; go; go = go->parentObject()) {
    bool stop = false;
    go->ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
      if (!g->enabled()) return;
      // Clamped again because the field table binds alpha_ itself, not set_alpha.
      e.alpha *= Mathf::Clamp01(g->alpha_);
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // The stopping group still counts; only its parents are cut off.
      stop = stop || g->ignoreParentGroups;
    });
    if (stop) break;
  }
  return e;
}

}  // namespace tiptoe
