/*
 * Turns a UI path into a screen point for replaying, and a screen point into a path for recording.
 * Both directions lay out the UI for the current screen size first and look paths up through
 * ObjectAt, so a recorded path is one that led back to its own object.
 */
#include "app/replay/ui_targets.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/scene/object_paths.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace tiptoe {
namespace {

// Roots may share a name: the search moves on when the rest of the path is missing or inactive
// below one of them, and the first match in world order wins.
GameObject* ObjectAt(World& world, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (const auto& go : world.objects()) {
    if (go->name() != rootName || go->parentObject() || go->isTemplate() || !go->activeInHierarchy()) continue;
    if (GameObject* found = FindBelow(go.get(), rest); found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<Vector2> UITargetCentre(World& world, std::string_view path) {
  if (path.empty()) return std::nullopt;
  LayoutUI(world, Screen::width(), Screen::height());
  GameObject* go = ObjectAt(world, path);
  auto* rect = go ? go->GetComponent<RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  auto corners = rect->GetWorldCorners();
  Vector2 sum;
  // The mean of the four corners is the centre: x values 100, 300, 300 and 100 sum to 800 and give
  // 200.
  for (const Vector3& c : corners) sum = sum + Vector2{c.x, c.y};
  return Vector2{sum.x / 4, sum.y / 4};
}

std::string UITargetAt(World& world, Vector2 point) {
  std::vector<GameObject*> hits = RaycastUI(LayoutUI(world, Screen::width(), Screen::height()), point);
  if (hits.empty()) return "";
  // The same owner the UI input pass picks: the first joystick or selectable walking up.
  for (GameObject* go = hits.front(); go; go = go->parentObject()) {
    if (auto* j = go->GetComponent<Joystick>(); j && j->isActiveAndEnabled()) return "";
    if (auto* s = go->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) {
      GameObject* root = go;
      while (root->parentObject()) root = root->parentObject();
      std::string path = PathOf(go, root, true);
      // When another object answers to the same path, the empty result leaves the event to its
      // screen point.
      return ObjectAt(world, path) == go ? path : "";
    }
  }
  return "";
}

}  // namespace tiptoe
