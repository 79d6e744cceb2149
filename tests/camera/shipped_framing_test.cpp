// Every level of the build list, at the phone sizes the screens are laid out for: the building
// shows inside the area its HUD screen leaves free, at the title pose under the title and start
// screens and at the play pose under the running screen, and no drawn HUD element reaches into
// that area. The HUD is laid out as a frame lays it out; the building's corners are those of its
// floor and wall boxes, projected by the level's own camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/camera/camera_mgr.h"
#include "game/flow/my_game_manager.h"
#include "tests/app/shipped_world_fixture.h"
#include "tests/support/level_shards.h"

namespace tiptoe::testing {
namespace {

struct Size {
  int width, height;
};
// A phone size and the shard of the build list's levels a case takes (tests/support/level_shards.h).
struct SizeAndShard {
  Size size;
  int shard;
};

Rect BoxOf(const RectTransform& rect) {
  auto c = rect.GetWorldCorners();
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (const Vector3& p : c)
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Below(const GameObject* object, const GameObject* ancestor) {
  for (const Transform* t = object->transform(); t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

std::string PathOf(const GameObject* object) {
  std::string path = object->name();
  for (const Transform* t = object->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

class ShippedFraming : public ShippedWorld, public ::testing::WithParamInterface<SizeAndShard> {
 protected:
  void TearDown() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    ShippedWorld::TearDown();
  }

  // The free area of the shown screen after a frame's layout.
  Rect LaidOutArea(const std::string& level, const char* areaName) {
    LayoutUI(world, GetParam().size.width, GetParam().size.height);
    GameObject* area = world.Find(areaName);
    EXPECT_TRUE(area) << level << ": no " << areaName << " shown";
    return area ? BoxOf(*area->GetComponent<RectTransform>()) : Rect{};
  }

  // No drawn element of the shown screen reaches into `free`.
  void ExpectClear(const std::string& level, const char* screenName, const Rect& free, const char* areaName) {
    const Size size = GetParam().size;
    std::vector<UIElement> elements = LayoutUI(world, size.width, size.height);
    GameObject* screen = world.Find(screenName);
    ASSERT_TRUE(screen) << level << ": the " << screenName << " screen is not shown";
    for (const UIElement& e : elements) {
      if (!Below(e.object, screen) || e.alpha <= 0) continue;
      auto* graphic = e.object->GetComponent<Graphic>();
      auto* text = e.object->GetComponent<Text>();
      if (!graphic || !graphic->enabled() || graphic->color().a <= 0 || (text && text->text().empty())) continue;
      const Rect r = BoxOf(*e.object->GetComponent<RectTransform>());
      const bool overlaps =
          r.xMin() < free.xMax() && r.xMax() > free.xMin() && r.yMin() < free.yMax() && r.yMax() > free.yMin();
      EXPECT_FALSE(overlaps) << level << " at " << size.width << "x" << size.height << ": " << PathOf(e.object)
                             << " at [" << r.xMin() << ".." << r.xMax() << "] x [" << r.yMin() << ".." << r.yMax()
                             << "] reaches into " << areaName;
    }
  }

  // Every corner of the building's floors and walls shows inside `area` through the main camera.
  void ExpectBuildingInside(const std::string& level, const Rect& area, const char* pose) {
    Camera* camera = Camera::main(world);
    GameObject* building = world.Find("Level");
    ASSERT_TRUE(camera && building) << level;
    int corners = 0;
    for (MeshRenderer* part : building->GetComponentsInChildren<MeshRenderer>()) {
      for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        Vector3 p = camera->WorldToScreenPoint(part->transform()->TransformPoint(local));
        ++corners;
        EXPECT_TRUE(p.z > 0 && p.x >= area.xMin() - 1 && p.x <= area.xMax() + 1 && p.y >= area.yMin() - 1 &&
                    p.y <= area.yMax() + 1)
            << level << " at " << GetParam().size.width << "x" << GetParam().size.height << ", " << pose << ": "
            << PathOf(part->gameObject()) << " shows at (" << p.x << ", " << p.y << ") outside the free area ["
            << area.xMin() << ".." << area.xMax() << "] x [" << area.yMin() << ".." << area.yMax() << "]";
      }
    }
    EXPECT_GT(corners, 0) << level << ": nothing drawn in the building";
  }
};

TEST_P(ShippedFraming, EveryLevelShowsItsBuildingInsideTheAreaItsHudLeavesFree) {
  Screen::SetSize(GetParam().size.width, GetParam().size.height);
  std::vector<std::string> levels;
  for (const std::string& scene : SceneManager::BuildList())
    if (scene != "Loading") levels.push_back(scene);
  ASSERT_GE(levels.size(), static_cast<size_t>(kLevelShards));
  for (const std::string& level : LevelShard(levels, GetParam().shard)) {
    MyGameManager::skipPrepare = false;  // each level from its title screen, not as a retry
    Open(level);
    Step(2);
    ASSERT_TRUE(MyGameManager::Instance() && CameraMgr::Instance()) << level;
    // The title screen, then the start screen after Play: the camera waits at its title pose.
    const Rect title = LaidOutArea(level, "TitleFreeArea");
    ExpectClear(level, "Prepare", title, "TitleFreeArea");
    ExpectBuildingInside(level, title, "title pose");
    MyGameManager::Instance()->SetState(GameState::Start);
    Step(1);
    ExpectClear(level, "Start", title, "TitleFreeArea");
    // The first move: the running screen and the glide to the play pose.
    MyGameManager::Instance()->SetState(GameState::Running);
    CameraMgr::Instance()->DoStartPlayAnim();
    Step(75);
    const Rect play = LaidOutArea(level, "PlayFreeArea");
    ExpectClear(level, "Running", play, "PlayFreeArea");
    ExpectBuildingInside(level, play, "play pose");
  }
}

std::vector<SizeAndShard> SizesAndShards() {
  std::vector<SizeAndShard> cases;
  for (Size size : {Size{540, 960}, Size{1080, 1920}})
    for (int shard = 0; shard < kLevelShards; ++shard) cases.push_back({size, shard});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ShippedFraming, ::testing::ValuesIn(SizesAndShards()), [](const auto& c) {
  return std::to_string(c.param.size.width) + "x" + std::to_string(c.param.size.height) + "_levels" +
         std::to_string(c.param.shard);
});

}  // namespace
}  // namespace tiptoe::testing
