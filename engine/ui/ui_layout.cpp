#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene_order.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/joystick.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace tiptoe {
namespace {

// The upright box round the four corners; a rotated rectangle gets a box larger than itself, so a
// rotated page view clips loosely.
Rect WorldBounds(const RectTransform& rt) {
  auto c = rt.GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Clamped so that areas apart give an empty rectangle: spans 0 to 10 and 20 to 30 give x 20 and
  // width 0, not -10.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What the walk uses of one object's components, found in one pass over them: the walk visits
// every element of every shown screen each frame.
// The types it looks for are fetched once a walk.
struct PartTypes {
  const TypeInfo& rect = RectTransform::StaticType();
  const TypeInfo& grid = GridLayoutGroup::StaticType();
  const TypeInfo& view = PagedScrollView::StaticType();
  const TypeInfo& group = CanvasGroup::StaticType();
  const TypeInfo& selectable = Selectable::StaticType();
};

struct Parts {
  RectTransform* rect = nullptr;
  GridLayoutGroup* grid = nullptr;
  PagedScrollView* view = nullptr;
  bool hasGroups = false;
  bool hasSelectables = false;

  Parts(const GameObject& go, const PartTypes& types) {
    for (const auto& owned : go.components()) {
      Component* c = owned.get();
      const TypeInfo& type = c->Type();
      if (!rect && type.IsA(types.rect)) rect = static_cast<RectTransform*>(c);
      if (!grid && type.IsA(types.grid)) grid = static_cast<GridLayoutGroup*>(c);
      if (!view && type.IsA(types.view)) view = static_cast<PagedScrollView*>(c);
      hasGroups = hasGroups || type.IsA(types.group);
      hasSelectables = hasSelectables || type.IsA(types.selectable);
    }
  }
};

// The rectangle of the element whose children are being visited: they need it for their own, and
// asking up the hierarchy from each of them costs the square of the depth.
struct ParentRect {
  const Transform* parent = nullptr;
  std::optional<Rect> rect;
};

struct Walk {
  Canvas* canvas;
  std::vector<UIElement>& out;
  const PartTypes& types;

  void Visit(GameObject* go, float alpha, bool blocks, bool clipped, Rect clip, const ParentRect& known) {
    if (!go->activeInHierarchy()) return;
    const Parts parts(*go, types);
    // A child re-parented while the UI is walked asks its new parent.
    const bool knowsParent = known.parent && go->transform()->parent() == known.parent;
    ParentRect below{go->transform(), std::nullopt};
    if (RectTransform* rt = parts.rect) {
      const std::optional<Rect> parentRect = knowsParent ? known.rect : rt->ParentRectangle();
      rt->SyncWithin(parentRect);
      below.rect = rt->RectWithin(parentRect);
    }
    if (parts.grid && parts.grid->enabled()) parts.grid->LayoutChildren();
    // Canvas groups of this object.
    bool ignoreAbove = false;
    float ownAlpha = 1;
    bool ownBlocks = true;
    if (parts.hasGroups)
      go->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
        if (!g->enabled()) return;
        ownAlpha *= Mathf::Clamp01(g->alpha());
        ownBlocks = ownBlocks && g->blocksRaycasts;
        ignoreAbove = ignoreAbove || g->ignoreParentGroups;
      });
    if (ignoreAbove) alpha = 1, blocks = true;
    alpha *= ownAlpha;
    blocks = blocks && ownBlocks;
    if (parts.hasSelectables) go->ForEachComponent<Selectable>([](Selectable* s) { s->UpdateLook(); });
    out.push_back(UIElement{go, canvas, alpha, blocks, clipped, clip});
    // A page view shows its pages only inside itself.
    if (parts.view && parts.view->enabled())
      if (RectTransform* rt = parts.rect) {
        Rect bounds = WorldBounds(*rt);
        clip = clipped ? Intersect(clip, bounds) : bounds;
        clipped = true;
      }
    // Copy: children may be re-parented by handlers while the UI is walked.
    std::vector<Transform*> children = go->transform()->children();
    for (Transform* child : children) Visit(child->gameObject(), alpha, blocks, clipped, clip, below);
  }
};

}  // namespace

std::vector<Canvas*> ScreenCanvasesInDrawOrder(World& world) {
  std::vector<Canvas*> canvases;
  // A live object made into a prefab template stays listed but is out of the scene.
  for (Canvas* c : RegistryOf<Canvas>(world).items())
    if (c->isScreenSpace() && c->isRootCanvas() && !c->gameObject()->isTemplate()) canvases.push_back(c);
  // A camera canvas with no camera set sorts with the overlays.
  auto cameraDrawn = [](const Canvas* c) { return c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera; };
  // The registry lists canvases in enable order; ties go by scene order all the same.
  SceneOrder<Canvas>& order = world.GetSystem<SceneOrder<Canvas>>();
  std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
    bool ca = cameraDrawn(a), cb = cameraDrawn(b);
    if (ca != cb) return ca;  // camera canvases behind overlays
    // The farther plane comes first, so a canvas at 100 is drawn before one at 50.
    if (ca && a->planeDistance != b->planeDistance) return a->planeDistance > b->planeDistance;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return order.Before(a, b);
  });
  return canvases;
}

std::vector<UIElement> LayoutUI(World& world, int screenWidth, int screenHeight) {
  std::vector<UIElement> elements;
  const PartTypes types;
  for (Canvas* canvas : ScreenCanvasesInDrawOrder(world)) {
    canvas->FitToScreen(screenWidth, screenHeight);
    Walk walk{canvas, elements, types};
    walk.Visit(canvas->gameObject(), 1, true, false, {}, ParentRect{});
  }
  return elements;
}

std::vector<GameObject*> RaycastUI(const std::vector<UIElement>& elements, Vector2 p) {
  std::vector<GameObject*> hits;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const UIElement& e = *it;
    // Alpha is not asked: a fully faded element still takes presses unless a group turns
    // blocksRaycasts off.
    if (!e.blocksRaycasts) continue;
    if (e.clipped && !e.clip.Contains(p)) continue;
    GameObject* go = e.object;
    bool target = false;
    for (Graphic* g : go->GetComponents<Graphic>()) target = target || (g->enabled() && g->raycastTarget);
    if (auto* j = go->GetComponent<Joystick>()) target = target || j->enabled();
    if (auto* v = go->GetComponent<PagedScrollView>()) target = target || v->enabled();
    if (!target) continue;
    auto* rt = go->GetComponent<RectTransform>();
    bool inside = false;
    if (rt) {
      inside = rt->ContainsWorldPoint(p);
    } else {
      // Without a RectTransform the area is an upright square of 100 units round the position,
      // times the scale: at scale 2 it reaches 100 to each side. Rotation is not considered.
      Vector3 c = go->transform()->position();
      Vector3 s = go->transform()->lossyScale();
      inside = std::fabs(p.x - c.x) <= 50 * std::fabs(s.x) && std::fabs(p.y - c.y) <= 50 * std::fabs(s.y);
    }
    if (inside) hits.push_back(go);
  }
  return hits;
}

}  // namespace tiptoe
