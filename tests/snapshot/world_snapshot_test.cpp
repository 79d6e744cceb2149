// World snapshots on small worlds: each kind of state a restore must bring back, shown on its own.
#include "engine/core/world_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"

namespace tiptoe {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runtime state that no field declares: counts, a delayed call, a routine, draws from the random
// generator, a reference to an object made while playing.
class Busy : public Component {
  TIPTOE_COMPONENT(Busy, Component)

 public:
  int ticks() const { return ticks_; }
  int pings() const { return pings_; }
  int routines() const { return routines_; }
  std::vector<int> draws;
  Ref<GameObject> made;

  void Update() override { ++ticks_; }
  void Ping() { ++pings_; }
  // Each run of the callback counts itself and queues the next wait, so one call keeps a wait
  // pending until the routines are stopped.
  void StartRoutine() {
    WaitThen(0.5f, [this] {
      ++routines_;
      StartRoutine();
    });
  }

 private:
  int ticks_ = 0, pings_ = 0, routines_ = 0;
};

// Registers Ping under its name, which is how InvokeRepeating asks for it below.
TIPTOE_DEFINE_COMPONENT(Busy) { t.Method("Ping", &Busy::Ping); }

void Frames(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Tick(kFrame);
}

TEST(WorldSnapshot, RuntimeStateDelayedCallsRoutinesAndTheRandomGeneratorComeBack) {
  World world;
  Busy* busy = world.CreateGameObject("Busy")->AddComponent<Busy>();
  busy->InvokeRepeating("Ping", 0.25f, 0.25f);
  busy->StartRoutine();
  Random::InitState(7);
  // Twenty frames are about 0.33 s: the first ping has come and the second is pending, while the
  // routine is still inside its first 0.5 s wait. The save therefore has to hold both half-run
  // timers.
  Frames(world, 20);
  WorldSnapshot saved(world);
  EXPECT_TRUE(saved.uncopied().empty());
  const int ticks = busy->ticks(), pings = busy->pings(), routines = busy->routines();

  // Moves the world on as well as reading it, so two calls compare only when both begin from the
  // same state. The number drawn last shows where the generator stands after the 70 frames.
  auto goOn = [&] {
    Frames(world, 70);
    std::vector<int> seen{busy->ticks(), busy->pings(), busy->routines(), Random::Range(0, 1 << 30)};
    return seen;
  };
  const std::vector<int> first = goOn();
  // Without these two checks the comparison at the end could pass with timers that never fired
  // again.
  EXPECT_GT(first[1], pings);
  EXPECT_GT(first[2], routines);

  // Another way: the calls cancelled, the generator drawn from, time run on.
  busy->CancelInvoke();
  busy->StopAllRoutines();
  Random::Range(0, 100);
  Frames(world, 15);
  saved.Restore();
  EXPECT_EQ(busy->ticks(), ticks);
  EXPECT_EQ(busy->pings(), pings);
  EXPECT_EQ(world.frameCount(), 20);
  EXPECT_EQ(goOn(), first);
}

TEST(WorldSnapshot, ObjectsMadeAfterTheSaveGoAndObjectsDestroyedComeBack) {
  World world;
  GameObject* kept = world.CreateGameObject("Kept");
  Busy* busy = kept->AddComponent<Busy>();
  GameObject* child = world.CreateGameObject("Child");
  child->transform()->SetParent(kept->transform());
  Frames(world, 2);
  WorldSnapshot saved(world);

  // The raw pointers child and busy are used again after the restore, which has to bring the
  // objects back at the same addresses.
  Ref<GameObject> childRef(child);
  world.Destroy(child);
  world.Destroy(busy);
  GameObject* made = world.CreateGameObject("Made");
  made->AddComponent<Busy>();
  Ref<GameObject> madeRef(made);
  Frames(world, 2);
  ASSERT_FALSE(childRef);
  ASSERT_EQ(kept->GetComponent<Busy>(), nullptr);

  // The second round starts three frames past the save and restores from the same snapshot, so a
  // restore must not use the snapshot up.
  for (int twice = 0; twice < 2; ++twice) {
    saved.Restore();
    EXPECT_TRUE(childRef) << "a Ref to an object destroyed after the save reads it again";
    EXPECT_FALSE(madeRef) << "a Ref to an object made after the save reads none";
    EXPECT_EQ(world.Find("Made"), nullptr);
    ASSERT_EQ(world.Find("Child"), child);
    EXPECT_EQ(child->transform()->parent(), kept->transform());
    EXPECT_EQ(kept->GetComponent<Busy>(), busy);
    Frames(world, 3);
    // Two ticks before the save and three after the restore; a count left unrestored would reach 8
    // in the second round.
    EXPECT_EQ(busy->ticks(), 5) << "the component destroyed after the save is updated again";
  }
}

TEST(WorldSnapshot, TweensAndSequencesComeBackWithTheirCallbacks) {
  World world;
  Transform* mover = world.CreateGameObject("Mover")->transform();
  // A local of the test and not part of the world: a restore does not rewind it, which is why the
  // last check expects 2 and not 1.
  int completions = 0;
  DOMove(mover, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  float value = 0;
  // The sequence lasts 0.5 + 0.2 + 0.5 = 1.2 s, or 72 frames. The save at frame 15 falls inside
  // its first tween and a quarter of the way through the separate one-second move; the 100 frames
  // after it run both to their end.
  DOTween::Sequence()
      .Append(DOTween::To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 0.5f))
      .AppendInterval(0.2f)
      .Append(DOMove(mover, {0, 0, 4}, 0.5f));
  Frames(world, 15);
  WorldSnapshot saved(world);
  const Vector3 at = mover->position();
  Frames(world, 100);
  const Vector3 end = mover->position();
  EXPECT_EQ(completions, 1);

  // With the tweens killed and the mover displaced, it can reach the same end only if the restore
  // brings the tweens back too.
  DOTween::KillAll();
  mover->set_position({-3, -3, -3});
  Frames(world, 5);
  saved.Restore();
  EXPECT_EQ(mover->position(), at);
  Frames(world, 100);
  EXPECT_EQ(mover->position(), end);
  EXPECT_EQ(completions, 2) << "the completion callback ran once more, after the restore";
}

struct Pose {
  Vector3 p;
  Quaternion q;
  bool operator==(const Pose&) const = default;
};

// Dead references are left out, so a crate missing after a restore makes the list shorter and the
// comparison fails.
std::vector<Pose> Poses(const std::vector<Ref<GameObject>>& objects) {
  std::vector<Pose> out;
  for (const auto& go : objects)
    if (go) out.push_back({go->transform()->position(), go->transform()->rotation()});
  return out;
}

TEST(WorldSnapshot, FallingBodiesTouchingEachOtherGoOnAlikeAfterARestore) {
  PhysicsSettings::ReloadProject();
  World world;
  GameObject* floor = world.CreateGameObject("Floor");
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  floor->transform()->set_position({0, -0.5f, 0});
  std::vector<Ref<GameObject>> crates;
  for (int i = 0; i < 8; ++i) {
    GameObject* go = world.CreateGameObject("Crate");
    // The crates start 1.1 apart in height but shifted and tilted differently, so they strike off
    // centre and the pile tumbles. Crate 4, for example, starts at (0.3, 5.0, 0), turned by 28 and
    // 52 degrees.
    go->transform()->set_position({0.3f * (i % 3), 0.6f + 1.1f * i, 0.2f * (i % 2)});
    go->transform()->set_rotation(Quaternion::Euler(7.0f * i, 13.0f * i, 0));
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
    crates.emplace_back(go);
  }
  Frames(world, 40);  // falling onto each other
  WorldSnapshot saved(world);
  std::vector<std::vector<Pose>> first;
  // Every frame is kept, not just the last, so a mismatch is reported at the frame where the
  // motion first parts.
  for (int i = 0; i < 60; ++i) {
    Frames(world, 1);
    first.push_back(Poses(crates));
  }
  EXPECT_NE(first.front(), first.back()) << "the pile moves";

  // Elsewhere: a crate gone, a new one dropped in, one kicked.
  world.Destroy(crates[3].get());
  GameObject* extra = world.CreateGameObject("Extra");
  extra->AddComponent<SphereCollider>();
  extra->AddComponent<Rigidbody>();
  crates[5]->GetComponent<Rigidbody>()->set_velocity({4, 9, 0});
  Frames(world, 30);
  saved.Restore();
  for (int i = 0; i < 60; ++i) {
    Frames(world, 1);
    ASSERT_EQ(Poses(crates), first[static_cast<size_t>(i)]) << "frame " << i << " after the save";
  }
}

// Snapshots taken on different branches: a body made on one branch and another made on the next
// (which the physics world numbers alike) each come back only with their own snapshot.
TEST(WorldSnapshot, BodiesOfEachBranchComeBackWithTheirOwnSnapshot) {
  PhysicsSettings::ReloadProject();
  World world;
  PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
  auto boxAt = [&](const char* name, float x) {
    GameObject* go = world.CreateGameObject(name);
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>()->isKinematic = true;  // a body and a collider: two records
    go->transform()->set_position({x, 0, 0});
    return go;
  };
  // Casts down from y = 5 over a length of 10, through the height where the boxes sit, and answers
  // with the name of the object hit.
  auto hitsAt = [&](float x) {
    RaycastHit hit;
    const bool any =
        physics.Raycast({x, 5, 0}, {0, -1, 0}, hit, 10, Physics::AllLayers, QueryTriggerInteraction::UseGlobal);
    return any ? hit.collider->gameObject()->name() : std::string("nothing");
  };
  Frames(world, 1);
  WorldSnapshot empty(world);
  boxAt("A", 0);
  boxAt("A2", 1.5f);
  Frames(world, 2);
  WorldSnapshot withA(world);
  // Going back to the empty world first means withA has to bring back bodies that the world no
  // longer holds.
  empty.Restore();
  withA.Restore();
  Frames(world, 1);
  EXPECT_EQ(hitsAt(0), "A");
  EXPECT_EQ(hitsAt(1.5f), "A2");
  empty.Restore();
  Frames(world, 1);
  EXPECT_EQ(hitsAt(0), "nothing");
  boxAt("B", 3);
  Frames(world, 2);
  EXPECT_EQ(hitsAt(3), "B");
  // B is live at this point, so the restore must both remove it and bring A back in its place.
  withA.Restore();
  Frames(world, 1);
  EXPECT_EQ(hitsAt(0), "A");
  EXPECT_EQ(hitsAt(3), "nothing");
  empty.Restore();
  Frames(world, 1);
  EXPECT_EQ(hitsAt(0), "nothing");
}

}  // namespace
}  // namespace tiptoe
