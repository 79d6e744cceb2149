// One frame of the tween step with 10,000 running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace tiptoe {
namespace {

constexpr int kTweens = 10000;
// Passed as both arguments of AfterUpdate in each benchmark, so every measured frame advances by
// the same 1/60 s whatever the real speed of the machine.
constexpr float kFrame = 1.0f / 60.0f;

// Endless yoyo moves, so that every tween keeps running however many frames are measured.
void BM_TransformMoves(benchmark::State& state) {
  // Building the world and the tweens happens before the state loop, so its cost stays out of the
  // measured time.
  World world;
  for (int i = 0; i < kTweens; ++i) {
    Transform* t = world.CreateGameObject("mover")->transform();
    // Durations cycle through 1.0 to 1.6 so that the tweens don't all turn round in the same
    // frame: i = 10 gives 10 % 7 = 3, hence 1.3, and a target x of 10.
    DOMove(t, Vector3{static_cast<float>(i % 100), 1, 2}, 1.0f + (i % 7) * 0.1f).SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager& manager = world.GetSystem<TweenManager>();
  for (auto _ : state) manager.AfterUpdate(kFrame, kFrame);
  // Counts one item per tween per frame, which makes the reported rate tweens per second.
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TransformMoves)->Unit(benchmark::kMicrosecond);

void BM_FloatValues(benchmark::State& state) {
  World world;
  // Sized once and not resized afterwards, because the lambdas below keep raw pointers to its
  // elements.
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    DOTween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f).SetLoops(-1, LoopType::Restart);
  }
  TweenManager& manager = world.GetSystem<TweenManager>();
  for (auto _ : state) manager.AfterUpdate(kFrame, kFrame);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FloatValues)->Unit(benchmark::kMicrosecond);

// 5,000 endless sequences of two tweens each: 10,000 tweens under sequence control.
void BM_Sequences(benchmark::State& state) {
  World world;
  // Two scale tweens per sequence, so half as many sequences keep the item count at kTweens. One
  // pass takes 0.1 + 0.5 + 0.5 = 1.1 s, or 66 frames.
  for (int i = 0; i < kTweens / 2; ++i) {
    Transform* t = world.CreateGameObject("pulse")->transform();
    DOTween::Sequence().AppendInterval(0.1f).Append(DOScale(t, 1.2f, 0.5f)).Append(DOScale(t, 1.0f, 0.5f)).SetLoops(-1);
  }
  TweenManager& manager = world.GetSystem<TweenManager>();
  for (auto _ : state) manager.AfterUpdate(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
