/*
 * Routes pointer, back-key and paging input to buttons, joysticks and page views, keeping one
 * Pointer record for each press under way. Process feeds the pointer methods from Input:
 * PointerDown finds the targets by layout, raycast and HandlersFor, PointerMove may turn the press
 * into a drag, and Release ends it. Moves follow the recorded targets, not what lies under the
 * finger now. processedThisFrame_ keeps AfterUpdate from handling the same input again after
 * ProcessFrame.
 */
#include "engine/ui/ui_event_system.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/scene_order.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace tiptoe {
namespace {

// Fingers (and the mouse) followed at once; more simultaneous presses are ignored.
constexpr size_t kMaxPointers = 16;

// Any field may be null; PointerDown ignores the other two once joystick is set.
struct Handlers {
  Selectable* selectable = nullptr;
  Joystick* joystick = nullptr;
  PagedScrollView* dragView = nullptr;
};

// Walks up from the element hit: the first button, toggle or joystick owns the press, the first
// page view above may take it over as a drag.
Handlers HandlersFor(GameObject* hit) {
  Handlers h;
  // Once a button owns the press, joysticks and buttons further up are ignored, but the search for
  // a page view goes on. A button on a page thus gives both.
  bool ownerFound = false;
  for (GameObject* go = hit; go; go = go->parentObject()) {
    if (!ownerFound) {
      if (auto* j = go->GetComponent<Joystick>(); j && j->isActiveAndEnabled()) {
        h.joystick = j;
        return h;  // the joystick keeps its press to itself
      }
      if (auto* s = go->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) {
        h.selectable = s;
        ownerFound = true;
      }
    }
    if (!h.dragView)
      if (auto* v = go->GetComponent<PagedScrollView>(); v && v->isActiveAndEnabled()) h.dragView = v;
    // Tested last, so that components on the root canvas object itself still count; a nested
    // canvas does not end the walk.
    if (go->GetComponent<Canvas>() && go->GetComponent<Canvas>()->isRootCanvas()) break;
  }
  return h;
}

}  // namespace

void UIEventSystem::ProcessFrame(World& world) {
  UIEventSystem& system = world.GetSystem<UIEventSystem>();
  system.Process();
  system.processedThisFrame_ = true;
}

void UIEventSystem::AfterUpdate(float, float) {
  if (!processedThisFrame_) Process();
  processedThisFrame_ = true;
}

// Null when the id has no press under way. The result points into pointers_, so adding or erasing
// a press invalidates it.
UIEventSystem::Pointer* UIEventSystem::Find(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void UIEventSystem::Process() {
  const InputState& in = Input::state();
  if (!in.touches().empty()) {
    // A copy: handlers run game code, which may reset the input state.
    std::vector<Touch> touches = in.touches();
    for (const Touch& t : touches) {
      switch (t.phase) {
        case TouchPhase::Began:
          PointerDown(t.fingerId, t.position);
          break;
        case TouchPhase::Moved:
          PointerMove(t.fingerId, t.position);
          break;
        case TouchPhase::Stationary:
          break;
        case TouchPhase::Ended:
          if (!Find(t.fingerId)) PointerDown(t.fingerId, t.position);  // a tap within one frame
          // No PointerMove is sent for the final position, so a press still short of the drag
          // threshold can end as a click.
          PointerUp(t.fingerId, t.position);
          break;
        case TouchPhase::Canceled:
          PointerCancel(t.fingerId);
          break;
      }
    }
  } else {
    Vector2 mouse = in.mousePosition();
    if (in.mouseWentDown(0)) PointerDown(-1, mouse);
    if (Find(-1) && !(in.mouseDelta() == Vector2{})) PointerMove(-1, mouse);
    // The second test ends a press whose release was not reported; its record would otherwise stay
    // and go on dragging.
    if (in.mouseWentUp(0) || (Find(-1) && !in.mouseHeld(0))) PointerUp(-1, mouse);
  }

  if (in.keyWentDown(KeyCode::Escape) || in.gamepadWentDown(GamepadButton::East)) PressBackKey();

  // Keys: page views take the arrow keys while one is shown; the joystick gets the rest.
  Relayout();
  bool arrowsTaken = false;
  // A copy in scene order: page handlers run game code, which may enable or disable views.
  std::vector<PagedScrollView*> views = RegistryOf<PagedScrollView>(world_).items();
  // Each view taking the arrows gets them, so the order only settles whose handler runs first.
  if (views.size() > 1) {
    SceneOrder<PagedScrollView>& order = world_.GetSystem<SceneOrder<PagedScrollView>>();
    std::stable_sort(views.begin(), views.end(),
                     [&order](const PagedScrollView* a, const PagedScrollView* b) { return order.Before(a, b); });
  }
  for (PagedScrollView* view : views) {
    if (!view->enabled() || !view->keyboardPaging || view->gameObject()->isTemplate()) continue;
    // Set even when no arrow is pressed, so the joystick is kept off the arrows for as long as
    // such a view is shown.
    arrowsTaken = true;
    if (in.keyWentDown(KeyCode::RightArrow)) view->NextPage();
    if (in.keyWentDown(KeyCode::LeftArrow)) view->PreviousPage();
  }
  if (Joystick* j = Joystick::Instance(); j && j->isActiveAndEnabled()) j->PollDevices(!arrowsTaken);
}

void UIEventSystem::PressBackKey() {
  std::vector<UIElement> elements = LayoutUI(world_, Screen::width(), Screen::height());
  // Elements run back to front, so the reverse walk meets the topmost marked button first; a
  // covered one is skipped and the search goes on below it.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    auto* button = it->object->GetComponent<Button>();
    auto* rect = it->object->GetComponent<RectTransform>();
    if (!button || !button->backKey || !rect || !button->IsInteractable()) continue;
    Vector2 centre;
    // Averages the four corners, which also works for a turned button: x values 100, 100, 300 and
    // 300 add up as 25 + 25 + 75 + 75 = 200.
    for (const Vector3& corner : rect->GetWorldCorners()) centre = centre + Vector2{corner.x / 4, corner.y / 4};
    std::vector<GameObject*> hits = RaycastUI(elements, centre);
    if (hits.empty() || HandlersFor(hits.front()).selectable != button) continue;
    button->Press();
    return;
  }
}

// Run for its side effects, the fitted canvases and synced rectangles; the element list is
// dropped.
void UIEventSystem::Relayout() { LayoutUI(world_, Screen::width(), Screen::height()); }

void UIEventSystem::PointerDown(int pointerId, Vector2 screenPoint) {
  if (Find(pointerId)) Release(pointerId, screenPoint, false);  // a release we never heard of
  if (pointers_.size() >= kMaxPointers) return;
  std::vector<UIElement> elements = LayoutUI(world_, Screen::width(), Screen::height());
  std::vector<GameObject*> hits = RaycastUI(elements, screenPoint);
  Pointer p{pointerId, screenPoint, nullptr, nullptr, nullptr, false};
  // A press on empty space is still recorded, without targets, and counts towards kMaxPointers.
  if (!hits.empty()) {
    Handlers h = HandlersFor(hits.front());
    if (h.joystick) {
      // One finger steers; a second press on the area goes nowhere.
      bool taken = false;
      for (const Pointer& other : pointers_) taken = taken || other.joystick.get() == h.joystick;
      if (!taken) p.joystick = h.joystick;
    } else {
      p.pressed = h.selectable;
      p.dragView = h.dragView;
    }
  }
  // Stored before the handler is called, and the handler is reached through the local p, so a
  // change to pointers_ meanwhile does no harm here.
  pointers_.push_back(p);
  if (Joystick* j = p.joystick.get())
    j->OnPointerDown(screenPoint);
  else if (Selectable* s = p.pressed.get())
    s->OnPointerDown();
}

void UIEventSystem::PointerMove(int pointerId, Vector2 screenPoint) {
  Pointer* p = Find(pointerId);
  if (!p) return;
  if (Joystick* j = p->joystick.get()) {
    Relayout();
    j->OnDrag(screenPoint);
    return;
  }
  PagedScrollView* view = p->dragView.get();
  if (!view) return;
  if (!p->dragging) {
    // Measured from the press point, not the last position. With a threshold of 10, moving by (6,
    // 7) is about 9.2 and waits; (6, 8) is exactly 10 and starts the drag.
    if (Vector2::Distance(screenPoint, p->pressPoint) < dragThreshold) return;
    p->dragging = true;
    if (Selectable* s = p->pressed.get()) s->CancelPress();
    p->pressed = nullptr;
    // Begins at the press point, with OnDrag following at once, so the view is also given the
    // distance covered before the threshold.
    view->OnBeginDrag(p->pressPoint);
  }
  view->OnDrag(screenPoint);
}

void UIEventSystem::PointerUp(int pointerId, Vector2 screenPoint) { Release(pointerId, screenPoint, true); }

void UIEventSystem::PointerCancel(int pointerId) {
  // A cancel brings no position, so a drag under way ends at the point where it was pressed.
  if (Pointer* p = Find(pointerId)) Release(pointerId, p->pressPoint, false);
}

void UIEventSystem::Release(int pointerId, Vector2 screenPoint, bool click) {
  Pointer* found = Find(pointerId);
  if (!found) return;
  // Copied and erased before any handler runs, so a handler may start a new press with the same
  // id.
  Pointer p = *found;
  std::erase_if(pointers_, [pointerId](const Pointer& q) { return q.id == pointerId; });
  if (Joystick* j = p.joystick.get()) {
    j->OnPointerUp();
    return;
  }
  if (p.dragging) {
    if (PagedScrollView* view = p.dragView.get()) view->OnEndDrag(screenPoint);
    return;
  }
  Selectable* s = p.pressed.get();
  if (!s) return;
  // Read before OnPointerUp, which may change it; a press dropped in the meantime gives no click.
  bool wasPressed = s->isPressed();
  s->OnPointerUp();
  if (!click || !wasPressed) return;
  // Laid out afresh, so a button that has moved away or been covered since the press gets no
  // click.
  std::vector<UIElement> elements = LayoutUI(world_, Screen::width(), Screen::height());
  std::vector<GameObject*> hits = RaycastUI(elements, screenPoint);
  if (!hits.empty() && HandlersFor(hits.front()).selectable == s) s->OnPointerClick();
}

}  // namespace tiptoe
