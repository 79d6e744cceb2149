// One frame of a busy scene: 1,000 objects with 3 behaviours each (one of them moving its
// transform), through the whole frame order.
#include <benchmark/benchmark.h>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace tiptoe {
namespace {

class Spinner : public Component {
 public:
  void Update() override { transform()->Rotate(Vector3::up(), 90.0f * Time::deltaTime()); }
};
class Counter : public Component {
 public:
  void Update() override { ++frames; }
  void FixedUpdate() override { ++steps; }
  int frames = 0, steps = 0;
};
class Idle : public Component {};

void BM_FrameOf1000Objects(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = world.CreateGameObject("o" + std::to_string(i));
    go->transform()->set_position({static_cast<float>(i % 32), 0, static_cast<float>(i / 32)});
    go->AddComponent<Spinner>();
    go->AddComponent<Counter>();
    go->AddComponent<Idle>();
  }
  world.Tick(1.0f / 60.0f);
  for (auto _ : state) world.Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
