// Trigger and collision callbacks: counts, silence on removal, re-entry, layers, robustness.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/transform_tweens.h"
#include "tests/physics/physics_fixture.h"

namespace tiptoe::testing {
namespace {

using ContactTest = PhysicsTest;

// Walker starts at x = -2 and covers 4 m in 200 steps, so it ends at x = 2 after a complete pass.
// Records name the object that holds the collider, which is why the plate counts "Foot" and not
// "Walker".
TEST_F(ContactTest, BodyWalkingThroughVolumeEntersStaysEveryStepAndExits) {
  GameObject* plate = Box("Plate", {0, 0, 0}, {1, 1, 1}, true);
  auto* plateLog = plate->AddComponent<ContactLog>();
  // The collider sits on a child of the body: both objects hear about it.
  GameObject* walker = world.CreateGameObject("Walker");
  walker->transform()->set_position({-2, 0, 0});
  GameObject* foot = world.CreateGameObject("Foot");
  // Passing false keeps the local pose, so Foot moves to the walker's position. If it kept its
  // world position it would stay at the origin and start inside the plate.
  foot->transform()->SetParent(walker->transform(), false);
  foot->AddComponent<SphereCollider>()->radius = 0.25f;
  Body(walker);
  walker->AddComponent<Driver>()->velocity = {1, 0, 0};
  auto* walkerLog = walker->AddComponent<ContactLog>();
  auto* footLog = foot->AddComponent<ContactLog>();

  Steps(200);  // 4 m: in one side, out the other

  EXPECT_EQ(plateLog->Count("TriggerEnter", "Foot"), 1);
  EXPECT_EQ(plateLog->Count("TriggerExit", "Foot"), 1);
  // Overlap lasts while |x| < 0.75: 1.5 m at 1 m/s, 75 steps, the first of which is the enter.
  int stays = plateLog->Count("TriggerStay", "Foot");
  EXPECT_GE(stays, 72);
  EXPECT_LE(stays, 76);
  auto kinds = plateLog->Kinds();
  ASSERT_GE(kinds.size(), 2u);
  EXPECT_EQ(kinds.front(), "TriggerEnter");
  EXPECT_EQ(kinds.back(), "TriggerExit");
  // Body object and collider object must hear the same events as the plate, down to an equal
  // number of stays, so no side may miss a step or get one twice.
  for (auto* log : {walkerLog, footLog}) {
    EXPECT_EQ(log->Count("TriggerEnter", "Plate"), 1);
    EXPECT_EQ(log->Count("TriggerStay", "Plate"), stays);
    EXPECT_EQ(log->Count("TriggerExit", "Plate"), 1);
  }
  EXPECT_NEAR(walker->transform()->position().x, 2.0f, 1e-3f);
}

// The plate's top is at 0.1 and the boxes reach down to 0.05, so both overlap it by 0.05. The
// boxes are 2 m apart and do not touch each other, which keeps the counts to pairs with the plate.
TEST_F(ContactTest, TwoBodiesOnOnePlateEnterTwiceAndOneLeaving) {
  GameObject* plate = Box("Plate", {0, 0, 0}, {4, 0.2f, 4}, true);
  auto* log = plate->AddComponent<ContactLog>();
  GameObject* a = Box("A", {-1, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
  GameObject* b = Box("B", {1, 0.3f, 0}, {0.5f, 0.5f, 0.5f});
  Body(a, true);
  Body(b, true);
  Steps(3);
  EXPECT_EQ(log->Count("TriggerEnter"), 2);
  EXPECT_EQ(log->Count("TriggerEnter", "A"), 1);
  EXPECT_EQ(log->Count("TriggerEnter", "B"), 1);
  EXPECT_EQ(log->Count("TriggerExit"), 0);

  // Lifting A to y = 3 ends its pair alone. B's pair must go on undisturbed, with exactly one more
  // stay for each of the two later steps.
  a->transform()->set_position({-1, 3, 0});
  Steps(3);
  EXPECT_EQ(log->Count("TriggerExit", "A"), 1);
  EXPECT_EQ(log->Count("TriggerExit", "B"), 0);
  int staysOfB = log->Count("TriggerStay", "B");
  Steps(2);
  EXPECT_EQ(log->Count("TriggerStay", "B"), staysOfB + 2);
}

// The function that puts things back may be empty. An empty std::function tests as false, and the
// test takes that to mean the removal is final.
struct RemovalCase {
  const char* name;
  // Takes the volume (or the body) out of play and returns a function that puts it back (or none).
  std::function<std::function<void()>(World&, GameObject* volume, GameObject* body)> remove;
};

class RemovalTest : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

// Leaving play is not the same as moving out of a volume: it ends the pair with no exit on either
// side. Forgetting the pair is what allows a second enter on return, though neither object has
// moved.
TEST_P(RemovalTest, LeavesSilentlyAndReentersWhenBack) {
  GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* volumeLog = volume->AddComponent<ContactLog>();
  GameObject* body = Sphere("Body", {0, 0, 0}, 0.3f);
  Body(body, true);
  // Either side may be gone for good after the removal.
  Ref<ContactLog> volumeRef = volumeLog;
  // A Ref tests as false once its object is destroyed, so the checks after the removal can skip a
  // log that no longer exists.
  Ref<ContactLog> bodyLog = body->AddComponent<ContactLog>();
  Steps(2);
  ASSERT_EQ(volumeLog->Count("TriggerEnter"), 1);

  auto putBack = GetParam().remove(world, volume, body);
  Steps(3);
  if (volumeRef) {
    EXPECT_EQ(volumeLog->Count("TriggerExit"), 0);
  }
  if (bodyLog) {
    EXPECT_EQ(bodyLog->Count("TriggerExit"), 0);
  }
  // Past this point nothing has been destroyed, since the cases with a way back just deactivate or
  // disable. That is what makes the plain volumeLog pointer valid again for the rest of the test.
  if (!putBack) return;
  int stays = volumeLog->Count("TriggerStay");
  putBack();
  Steps(1);
  EXPECT_EQ(volumeLog->Count("TriggerEnter"), 2) << "back in play around the body: a new enter at the next step";
  EXPECT_EQ(bodyLog->Count("TriggerEnter"), 2);
  // The stay count was read after the removal, so an equal value means that the step reporting the
  // new enter did not report a stay as well.
  EXPECT_EQ(volumeLog->Count("TriggerStay"), stays);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, RemovalTest,
    ::testing::Values(RemovalCase{"VolumeDeactivated",
                                  [](World&, GameObject* volume, GameObject*) -> std::function<void()> {
                                    volume->SetActive(false);
                                    return [volume] { volume->SetActive(true); };
                                  }},
                      RemovalCase{"VolumeColliderDisabled",
                                  [](World&, GameObject* volume, GameObject*) -> std::function<void()> {
                                    volume->GetComponent<Collider>()->set_enabled(false);
                                    return [volume] { volume->GetComponent<Collider>()->set_enabled(true); };
                                  }},
                      RemovalCase{"BodyDeactivated",
                                  [](World&, GameObject*, GameObject* body) -> std::function<void()> {
                                    body->SetActive(false);
                                    return [body] { body->SetActive(true); };
                                  }},
                      RemovalCase{"BodyDestroyed",
                                  [](World& w, GameObject*, GameObject* body) -> std::function<void()> {
                                    w.Destroy(body);
                                    return nullptr;
                                  }},
                      RemovalCase{"VolumeDestroyedNow",
                                  [](World& w, GameObject* volume, GameObject*) -> std::function<void()> {
                                    // Just the collider is destroyed, so the volume object and its
                                    // log live on and the volume's side can still be checked for
                                    // an unwanted exit.
                                    w.DestroyImmediate(volume->GetComponent<Collider>());
                                    return nullptr;
                                  }}),
    [](const auto& p) { return std::string(p.param.name); });

// Nothing moves here: the kinematic body has been resting at the origin before the volume exists
// for the simulation. Switching the volume on must find the overlap by itself, without waiting for
// motion.
TEST_F(ContactTest, BodyInsideAVolumeSwitchedOnLaterIsEntered) {
  GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  volume->SetActive(false);
  auto* log = volume->AddComponent<ContactLog>();
  GameObject* body = Sphere("Body", {0, 0, 0}, 0.3f);
  Body(body, true);
  Steps(3);
  volume->SetActive(true);
  Steps(1);
  EXPECT_EQ(log->Count("TriggerEnter", "Body"), 1);
}

// The three boxes overlap pairwise: the volume spans x from -1 to 1, the wall 0 to 1, the other
// 0.3 to 1.3. None has a Rigidbody, and a pair needs one on at least one side to be reported,
// whether trigger or solid.
TEST_F(ContactTest, StaticCollidersAloneReportNothing) {
  GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* wall = Box("Wall", {0.5f, 0, 0}, {1, 1, 1});
  GameObject* other = Box("Other", {0.8f, 0, 0}, {1, 1, 1});
  auto* a = volume->AddComponent<ContactLog>();
  auto* b = wall->AddComponent<ContactLog>();
  auto* c = other->AddComponent<ContactLog>();
  Steps(10);
  EXPECT_TRUE(a->records.empty());
  EXPECT_TRUE(b->records.empty());
  EXPECT_TRUE(c->records.empty());
}

// Moves its transform along x every frame, as a tween would.
class Slider : public Component {
  TIPTOE_COMPONENT(Slider, Component)

 public:
  float speed = 2;
  // The step is a fixed sixtieth of speed per frame, so speed is in metres per second only when
  // the world is ticked at 1/60 s, as the test using it does.
  void Update() override {
    Vector3 p = transform()->position();
    transform()->set_position({p.x + speed / 60.0f, p.y, p.z});
  }
};
TIPTOE_DEFINE_COMPONENT(Slider) {}

// The gap between the facing sides is 1.25 m, which takes about 0.63 s at 2 m/s, so contact falls
// well inside the 60 frames. The block must have a speed derived from its transform changes, or it
// would overlap the target without driving it forward.
TEST_F(ContactTest, KinematicBlockMovedByCodeStrikesDynamicBody) {
  GameObject* block = Box("Block", {-2, 0, 0}, {1, 1, 1});
  Body(block, true);
  block->AddComponent<Slider>();
  auto* blockLog = block->AddComponent<ContactLog>();
  GameObject* target = Box("Target", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Body(target);
  auto* targetLog = target->AddComponent<ContactLog>();

  for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60.0f);

  // One enter on each side means that the contact lasts through the push and is not broken and
  // reported afresh while the target is driven along.
  EXPECT_EQ(blockLog->Count("CollisionEnter", "Target"), 1);
  EXPECT_EQ(targetLog->Count("CollisionEnter", "Block"), 1);
  ASSERT_FALSE(targetLog->records.empty());
  EXPECT_EQ(targetLog->records[0].otherBody, "Block");
  EXPECT_GT(target->transform()->position().x, 0.3f) << "the block pushes the body ahead of it";
  EXPECT_GT(target->GetComponent<Rigidbody>()->velocity().x, 0.5f);
}

// The 90 frames last 1.5 s, half a second longer than the tween. The block's leading face ends at
// 3.5 and the target's half width is 0.25, so a target that was pushed has its centre near 3.75 or
// beyond, and 3.4 leaves some slack.
TEST_F(ContactTest, KinematicBlockMovedByATweenStrikesBodiesInItsWay) {
  GameObject* block = Box("Block", {-2, 0, 0}, {1, 1, 1});
  Body(block, true);
  auto* blockLog = block->AddComponent<ContactLog>();
  GameObject* target = Box("Target", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Body(target);
  auto* targetLog = target->AddComponent<ContactLog>();
  DOMove(block->transform(), {3, 0, 0}, 1.0f);

  for (int i = 0; i < 90; ++i) world.Tick(1.0f / 60.0f);

  EXPECT_NEAR(block->transform()->position().x, 3.0f, 1e-4f) << "the tween, not the physics, places the block";
  EXPECT_EQ(blockLog->Count("CollisionEnter", "Target"), 1);
  EXPECT_EQ(targetLog->Count("CollisionEnter", "Block"), 1);
  EXPECT_GT(target->transform()->position().x, 3.4f) << "pushed ahead of the block to the end of its travel";
}

// The last two fields are the expected outcome. They are not opposites: a body that lands first
// and changes layer afterwards does both.
struct DropCase {
  const char* name;
  const char* layer;
  bool switchAfterLanding;
  bool landsOnFloor;
  bool reachesKillZone;
};

class DropTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

// The floor's top is at y = 0 and the kill zone spans -7 to -5. ForceDrop must ignore the Floor
// layer yet still meet the zone, which is on the default layer, so the layer filter has to work
// pair by pair and not switch collisions off altogether.
TEST_P(DropTest, ForceDropFallsThroughFloorIntoKillZone) {
  const DropCase& c = GetParam();
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false, "Floor");
  GameObject* killZone = Box("KillZone", {0, -6, 0}, {10, 2, 10}, true);
  auto* zoneLog = killZone->AddComponent<ContactLog>();
  GameObject* body = world.CreateGameObject("Spy");
  body->transform()->set_position({0, 1, 0});
  GameObject* figure = world.CreateGameObject("Figure");
  figure->transform()->SetParent(body->transform(), false);
  figure->AddComponent<CapsuleCollider>()->radius = 0.3f;
  Body(body, false, true);
  auto* bodyLog = body->AddComponent<ContactLog>();
  // The Rigidbody is on Spy but the collider is on its child Figure, so both objects get the
  // layer.
  auto putOn = [&](const char* layer) {
    body->set_layer(Layer(layer));
    figure->set_layer(Layer(layer));
  };
  putOn(c.switchAfterLanding ? "Default" : c.layer);
  Steps(60);
  if (c.switchAfterLanding) {
    // The landing must have happened before the layer changes. Otherwise the switch would take
    // place in mid-air and prove nothing about ending an existing contact and setting a resting
    // body falling again.
    ASSERT_EQ(bodyLog->Count("CollisionEnter", "Floor"), 1);
    putOn(c.layer);
  }
  // Two more seconds are ample: free fall covers about 19.6 m in that time, and the zone starts 5
  // m below the floor's top.
  Steps(100);
  EXPECT_EQ(bodyLog->Count("CollisionEnter", "Floor") > 0, c.landsOnFloor);
  EXPECT_EQ(zoneLog->Count("TriggerEnter", "Figure"), c.reachesKillZone ? 1 : 0);
  EXPECT_EQ(body->transform()->position().y < -2, c.reachesKillZone);
}

INSTANTIATE_TEST_SUITE_P(Contacts, DropTest,
                         ::testing::Values(DropCase{"DefaultLandsOnFloor", "Default", false, true, false},
                                           DropCase{"ForceDropFallsThrough", "ForceDrop", false, false, true},
                                           DropCase{"SwitchedToForceDropAfterLanding", "ForceDrop", true, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Both spheres sit inside the volume and differ in layer. Normal is the control: its enter shows
// that the volume works, so Dropped's silence can be put down to the layer matrix.
TEST_F(ContactTest, LayerMatrixAppliesToTriggersToo) {
  GameObject* floorVolume = Box("FloorVolume", {0, 0, 0}, {2, 2, 2}, true, "Floor");
  auto* log = floorVolume->AddComponent<ContactLog>();
  GameObject* dropped = Sphere("Dropped", {0, 0, 0}, 0.3f, false, "ForceDrop");
  Body(dropped, true);
  GameObject* normal = Sphere("Normal", {0.5f, 0, 0}, 0.3f);
  Body(normal, true);
  Steps(3);
  EXPECT_EQ(log->Count("TriggerEnter", "Dropped"), 0);
  EXPECT_EQ(log->Count("TriggerEnter", "Normal"), 1);
}

// Ignoring a layer pair ends a running overlap with an exit, unlike deactivating or destroying one
// side, which is silent. Both objects are still in play here and can be told.
TEST_F(ContactTest, LayerCollisionsCanBeIgnoredAtRunTime) {
  GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = volume->AddComponent<ContactLog>();
  GameObject* spy = Sphere("Spy", {0, 0, 0}, 0.3f, false, "Player");
  Body(spy, true);
  Steps(2);
  ASSERT_EQ(log->Count("TriggerEnter", "Spy"), 1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer("Player"), 0));
  Physics::IgnoreLayerCollision(Layer("Player"), 0);
  // The arguments are swapped compared with the call above, which checks that the matrix is
  // symmetric.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, Layer("Player")));
  Steps(3);
  EXPECT_EQ(log->Count("TriggerExit", "Spy"), 1) << "the pair ends at once";
  int stays = log->Count("TriggerStay", "Spy");
  Steps(3);
  EXPECT_EQ(log->Count("TriggerStay", "Spy"), stays);
  Physics::IgnoreLayerCollision(Layer("Player"), 0, false);
  Steps(1);
  // Allowing the pair again reports a new enter at the next step, although the sphere has stayed
  // at the centre of the volume all along.
  EXPECT_EQ(log->Count("TriggerEnter", "Spy"), 2);
  EXPECT_TRUE(PhysicsSettings::Project().LayersCollide(Layer("Player"), 0)) << "only this World's matrix changed";
}

// The three spheres enter in the same step, and each is taken out of play in its own way from
// inside the callback. Dispatch must get through the remaining events without touching a destroyed
// object, and none of the removals may cause an exit.
TEST_F(ContactTest, CallbacksMayDestroyAndDeactivateWhatTheyTouch) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* a = Sphere("A", {-1, 0, 0}, 0.3f);
  GameObject* b = Sphere("B", {1, 0, 0}, 0.3f);
  GameObject* c = Sphere("C", {0, 1, 0}, 0.3f);
  for (GameObject* go : {a, b, c}) Body(go, true);
  auto* aLog = a->AddComponent<ContactLog>();
  zoneLog->then = [&](const ContactLog::Record& r, Collider* other) {
    if (r.kind != "TriggerEnter") return;
    GameObject* go = other->gameObject();
    if (go == a) go->SetActive(false);
    if (go == b) world.DestroyImmediate(go);
    if (go == c) world.Destroy(go);
  };
  Steps(3);
  EXPECT_EQ(zoneLog->Count("TriggerEnter"), 3);
  EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
  // The zone's side of the pair is told first here, and its handler deactivates A. Delivery must
  // therefore check again that A is in play before it calls A's own side.
  EXPECT_EQ(aLog->Count("TriggerEnter"), 0) << "A left play before its own side of the enter";
  // The handler is still installed, so A is deactivated again during this step. The second enter
  // has been recorded by then, which is all the check needs.
  a->SetActive(true);
  Steps(1);
  EXPECT_EQ(zoneLog->Count("TriggerEnter", "A"), 2);
}

// Keeps the first collision it is told about.
class CollisionProbe : public Component {
  TIPTOE_COMPONENT(CollisionProbe, Component)

 public:
  bool seen = false;
  Collision first;
  // Later enters are ignored, because a crate that bounces and lands again would replace the
  // impact data with that of a weaker hit. The argument is copied so that it can be read after the
  // callback has returned.
  void OnCollisionEnter(const Collision& c) override {
    if (seen) return;
    seen = true;
    first = c;
  }
};
TIPTOE_DEFINE_COMPONENT(CollisionProbe) {}

// The crate's lower face starts 0.5 m above the ground, so it lands at about 3.1 m/s after a third
// of a second, and 60 steps leave time to settle. The collider is on the child Side, so collider,
// body and object can be told apart in the result.
TEST_F(ContactTest, CollisionArgumentNamesTheOtherSideAndItsContacts) {
  GameObject* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  auto* groundProbe = ground->AddComponent<CollisionProbe>();
  GameObject* crate = world.CreateGameObject("Crate");
  crate->transform()->set_position({0, 1, 0});
  GameObject* side = world.CreateGameObject("Side");
  side->transform()->SetParent(crate->transform(), false);
  side->AddComponent<BoxCollider>();
  Rigidbody* rb = Body(crate, false, true);
  auto* crateProbe = crate->AddComponent<CollisionProbe>();
  Steps(60);

  ASSERT_TRUE(crateProbe->seen);
  EXPECT_EQ(crateProbe->first.collider, ground->GetComponent<Collider>());
  EXPECT_EQ(crateProbe->first.rigidbody, nullptr);
  EXPECT_EQ(crateProbe->first.gameObject, ground) << "a static collider stands for itself";
  ASSERT_FALSE(crateProbe->first.contacts.empty());
  EXPECT_GT(crateProbe->first.contacts[0].normal.y, 0.9f) << "the normal points from the ground to the crate";
  EXPECT_NEAR(crateProbe->first.contacts[0].point.y, 0.0f, 0.05f);
  // The relative velocity is the other side's minus one's own. With the ground at 0 and the crate
  // falling at about -3.1 on y, the crate is given roughly +3.1.
  EXPECT_GT(crateProbe->first.relativeVelocity.y, 0.5f) << "the ground rises towards the falling crate";

  ASSERT_TRUE(groundProbe->seen);
  EXPECT_EQ(groundProbe->first.collider, side->GetComponent<Collider>());
  EXPECT_EQ(groundProbe->first.rigidbody, rb);
  EXPECT_EQ(groundProbe->first.gameObject, crate) << "the other side's body object, not its collider's";
  ASSERT_FALSE(groundProbe->first.contacts.empty());
  // Both sides describe the same contact, so the ground must get the normal with its sign
  // reversed.
  EXPECT_LT(groundProbe->first.contacts[0].normal.y, -0.9f);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "resting on the ground";
}

}  // namespace
}  // namespace tiptoe::testing
