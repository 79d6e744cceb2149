// One frame of a small walled room with 10 patrolling guards, each drawing its vision sector
// (98 rays) and running its vision test against a spy standing in the room.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "game/flow/my_game_manager.h"
#include "game/guards/draw_sector_solid.h"
#include "game/guards/police.h"
#include "game/player/player.h"
#include "game/progress/player_data.h"

namespace tiptoe {
namespace {

// `at` is the centre of the box and `size` its full extent: the floor, centred at y -0.5 and 1
// high, has its top at y 0.
GameObject* Box(World& world, const std::string& name, Vector3 at, Vector3 size) {
  GameObject* box = world.CreateGameObject(name);
  box->transform()->set_position(at);
  box->AddComponent<BoxCollider>()->size = size;
  return box;
}

void BuildRoom(World& world) {
  world.CreateGameObject("GameManager")->AddComponent<MyGameManager>()->gameState = GameState::Running;
  GameObject* spy = world.CreateGameObject("Spy");
  spy->set_tag("Player");
  spy->AddComponent<Player>();
  spy->transform()->set_position({0, 0.6f, 9});
  spy->AddComponent<CapsuleCollider>();
  Box(world, "Floor", {0, -0.5f, 0}, {24, 1, 24});
  Box(world, "WallN", {0, 1, 12}, {24, 2, 0.3f});
  Box(world, "WallS", {0, 1, -12}, {24, 2, 0.3f});
  Box(world, "WallE", {12, 1, 0}, {0.3f, 2, 24});
  Box(world, "WallW", {-12, 1, 0}, {0.3f, 2, 24});
  // The pillars run from x -7.5 to 7.5 in steps of 3, at z 2, between the patrol points (z -2 and
  // below) and the spy at z 9.
  for (int i = 0; i < 6; ++i) Box(world, "Pillar" + std::to_string(i), {-7.5f + 3 * i, 1, 2}, {0.8f, 2, 0.8f});
  for (int g = 0; g < 10; ++g) {
    GameObject* root = world.CreateGameObject("Guard" + std::to_string(g));
    GameObject* view = world.CreateGameObject("View");
    view->transform()->SetParent(root->transform(), false);
    // Guards stand 2 apart, from x -9 for g = 0 to x 9 for g = 9, which keeps them inside the
    // walls at -12 and 12.
    view->transform()->set_position({-9.0f + 2 * g, 0.6f, -6});
    GameObject* ahead = world.CreateGameObject("ForwardPos");
    ahead->transform()->SetParent(view->transform(), false);
    // One unit along the view's own z axis: as a child it turns with the view and so marks where
    // the guard faces.
    ahead->transform()->set_localPosition({0, 0, 1});
    auto* police = root->AddComponent<Police>();
    police->View = view;
    police->ForwardPos = ahead->transform();
    // The patrol points come no nearer than z -2 and the spy stands at z 9, so at least 11 units
    // lie between them. Moving either within 5 would change what is measured.
    police->CheckDistance = 5;  // the spy stays unseen, so every guard patrols all the time
    for (float z : {-2.0f, -9.0f}) {
      GameObject* point = world.CreateGameObject("Point");
      point->transform()->set_position({-9.0f + 2 * g, 0.6f, z});
      police->Path.push_back(point->transform());
    }
    GameObject* holder = world.CreateGameObject("Sector");
    holder->transform()->SetParent(view->transform(), false);
    // The view is at y 0.6, so the sector lies at y 0.03, just above the floor's top.
    holder->transform()->set_localPosition({0, -0.57f, 0});
    auto* sector = holder->AddComponent<DrawSectorSolid>();
    sector->BindPolice = police;
    sector->BindObject = view;
  }
}

void BM_FrameOf10GuardsWithSectors(benchmark::State& state) {
  const std::string data = (std::filesystem::temp_directory_path() / "tiptoe-guards-bench").string();
  Application::SetPersistentDataPath(data);
  Application::SetResourcesPath(TIPTOE_RESOURCES_DIR);
  World world;
  // 1: as under a window, every fan shaped by its rays each frame; 0: headless, the fans shaped
  // once, the guards' vision tests alone.
  world.set_drawn(state.range(0) != 0);
  BuildRoom(world);
  for (int i = 0; i < 10; ++i) world.Tick(1.0f / 60.0f);
  for (auto _ : state) world.Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_FrameOf10GuardsWithSectors)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
