// Guard vision rays and the physics step over one level: 200 static boxes of random sizes.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <random>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace tiptoe {
namespace {

constexpr int kBoxes = 200;
constexpr int kGuards = 50;
constexpr int kRaysPerGuard = 98;
constexpr float kRadius = 7.5f;

// The direction has length 1, so a cast length of kRadius is a distance in world units.
struct Ray {
  Vector3 origin, direction;
};

// One guard's sector: its 98 rays from one origin.
struct Sector {
  // Holds the same directions as `rays`, in the same order, so the fan benchmark casts what the
  // single-ray ones cast.
  Vector3 origin;
  std::vector<Vector3> directions;
};

// The level, and the rays of one frame: every guard's vision sector, 98 rays of 7.5 fanned over
// 120 degrees from one unit above the guard down to the rim.
struct Level {
  World world;
  std::vector<Ray> rays;
  std::vector<Sector> sectors;
  // Borrowed pointers to components of objects in `world`, valid only as long as it is.
  std::vector<Rigidbody*> bodies;

  explicit Level(int movingBodies = 0) {
    // The fixed seed gives every benchmark of a run the same level, so their times can be
    // compared. The order of the uni() calls is part of that: the movers draw last, so boxes and
    // rays are the same for whatever `movingBodies` is. Calls that share a statement sit inside
    // braces, which are evaluated left to right; plain function arguments would have no fixed
    // order.
    std::mt19937 rng(7);
    auto uni = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform()->set_position({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
    for (int i = 0; i < kBoxes; ++i) {
      GameObject* go = world.CreateGameObject("Box");
      Vector3 size{uni(0.3f, 4), uni(0.5f, 3), uni(0.3f, 4)};
      // Half the height as y rests the box on the floor, whose top is at y 0.
      go->transform()->set_position({uni(-25, 25), size.y / 2, uni(-25, 25)});
      go->transform()->set_rotation(Quaternion::Euler(0, uni(0, 360), 0));
      go->AddComponent<BoxCollider>()->size = size;
    }
    for (int g = 0; g < kGuards; ++g) {
      Vector3 centre{uni(-25, 25), 0, uni(-25, 25)};
      Vector3 forward = Quaternion::Euler(0, uni(0, 360), 0) * Vector3::forward();
      Vector3 origin = centre + Vector3{0, 1, 0};
      // The step is 1.2 degrees, so ray 0 points 60 degrees to one side of `forward` and ray 97
      // ends at 97 * 1.2 - 60 = 56.4 on the other.
      const float angle = 120, step = angle / 100;
      Sector& sector = sectors.emplace_back();
      sector.origin = origin;
      for (int i = 0; i < kRaysPerGuard; ++i) {
        // The rim point lies at floor height, 7.5 from the centre, while the ray starts 1 above
        // it. The way there is about 7.57 long, so a cast of kRadius ends roughly 0.009 above the
        // floor.
        Vector3 rim = centre + Quaternion::Euler(0, step * i - angle / 2, 0) * forward * kRadius;
        rays.push_back({origin, (rim - origin).normalized()});
        sector.directions.push_back(rays.back().direction);
      }
    }
    for (int i = 0; i < movingBodies; ++i) {
      GameObject* go = world.CreateGameObject("Mover");
      go->transform()->set_position({uni(-25, 25), 1.5f, uni(-25, 25)});
      if (i % 2)
        go->AddComponent<CapsuleCollider>()->radius = 0.3f;
      else
        go->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
      auto* rb = go->AddComponent<Rigidbody>();
      // Without this the movers could topple on contact; frozen, they only slide.
      rb->constraints = RigidbodyConstraints::FreezeRotation;
      bodies.push_back(rb);
    }
    // A few steps, as a level has run for a while before guards look around.
    for (int i = 0; i < 5; ++i) world.Tick(0.02f);
  }
};

void BM_SectorRaysEngine(benchmark::State& state) {
  Level level;
  PhysicsWorld& physics = level.world.GetSystem<PhysicsWorld>();
  // The complement of the two named layers: every other layer can stop a ray.
  const int mask = ~LayerMask::GetMask({"IgnoreIndicatorRaycast", "Police"});
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : level.rays) {
      RaycastHit hit;
      hits += physics.Raycast(r.origin, r.direction, hit, kRadius, mask, QueryTriggerInteraction::UseGlobal);
    }
    // Makes the running sum count as used, so the compiler cannot drop the casts that feed it.
    benchmark::DoNotOptimize(hits);
  }
  // `hits` adds up over all iterations, so the division gives the hits of one frame.
  state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["rays/frame"] = static_cast<double>(level.rays.size());
}
BENCHMARK(BM_SectorRaysEngine)->Unit(benchmark::kMicrosecond);

// The same rays, one Physics::RaycastFan per guard, as a vision sector casts them.
void BM_SectorRaysFan(benchmark::State& state) {
  Level level;
  PhysicsWorld& physics = level.world.GetSystem<PhysicsWorld>();
  const int mask = ~LayerMask::GetMask({"IgnoreIndicatorRaycast", "Police"});
  // Kept outside the loop so that one buffer serves every fan.
  std::vector<RaycastHit> hits;
  int count = 0;
  for (auto _ : state) {
    for (const Sector& s : level.sectors)
      count += physics.RaycastFan(s.origin, s.directions, hits, kRadius, mask, QueryTriggerInteraction::UseGlobal);
    benchmark::DoNotOptimize(count);
  }
  // Rays, length and mask are those of BM_SectorRaysEngine, so the two hit counts can be compared
  // directly.
  state.counters["hits/frame"] = static_cast<double>(count) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SectorRaysFan)->Unit(benchmark::kMicrosecond);

// The same rays through the visitor query, with the filter a guard's vision test brings: fragments
// and the guard's own colliders do not block.
void BM_SectorRaysVisitor(benchmark::State& state) {
  Level level;
  PhysicsWorld& physics = level.world.GetSystem<PhysicsWorld>();
  const int mask = ~LayerMask::GetMask({"IgnoreIndicatorRaycast", "Police"});
  // A bare object without colliders, there only to be compared with each hit's parent.
  Transform* guard = level.world.CreateGameObject("Guard")->transform();
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : level.rays) {
      bool hit = false;
      // Nothing in this level is tagged Fragment or is a child of the guard, so every visited hit
      // ends in Clip. The benchmark pays for the two tests and never for a filtered hit.
      physics.CastRay(
          r.origin, r.direction, kRadius,
          [&](const RaycastHit& h) {
            GameObject* go = h.collider->gameObject();
            if (go->CompareTag("Fragment") || go->transform()->parent() == guard) return RayHitAction::Filter;
            hit = true;
            return RayHitAction::Clip;
          },
          mask, QueryTriggerInteraction::UseGlobal);
      // The flag adds at most 1 for a ray, however often the visitor is called for it.
      hits += hit;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SectorRaysVisitor)->Unit(benchmark::kMicrosecond);

// The baseline: the same rays given straight to Bullet, with its default filter in place of the
// engine's layer mask and trigger rule. Bullet takes two end points, hence the conversion from
// direction and length.
void BM_SectorRaysRawBullet(benchmark::State& state) {
  Level level;
  btDiscreteDynamicsWorld* bullet = level.world.GetSystem<PhysicsWorld>().bulletWorld();
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& r : level.rays) {
      btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      Vector3 end = r.origin + r.direction * kRadius;
      btVector3 to(end.x, end.y, end.z);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      bullet->rayTest(from, to, cb);
      hits += cb.hasHit();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SectorRaysRawBullet)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep50Bodies(benchmark::State& state) {
  Level level(50);
  PhysicsWorld& physics = level.world.GetSystem<PhysicsWorld>();
  int step = 0;
  for (auto _ : state) {
    // Bodies are driven the way guards in physics mode are: a velocity set every step.
    for (size_t i = 0; i < level.bodies.size(); ++i) {
      // Each body starts on its own heading and turns 90 degrees every 50 steps, which is one
      // second of 0.02 steps. Body 10 at step 100 heads for (370 + 180) % 360 = 190 degrees.
      Quaternion heading = Quaternion::Euler(0, static_cast<float>((i * 37 + step / 50 * 90) % 360), 0);
      Vector3 v = heading * Vector3::forward() * 2.0f;
      // Only x and z are driven; y keeps its velocity, so gravity goes on acting.
      level.bodies[i]->set_velocity({v.x, level.bodies[i]->velocity().y, v.z});
    }
    // The physics system is stepped directly, not through World::Tick, so the rest of the frame
    // stays out of the timing.
    physics.FixedStep(0.02f);
    ++step;
  }
}
BENCHMARK(BM_PhysicsStep50Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
