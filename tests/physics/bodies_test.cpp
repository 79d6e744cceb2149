// Rigid bodies: velocity, gravity, constraints, transform sync, ownership, materials, determinism.
#include <gtest/gtest.h>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics_types.h"
#include "tests/physics/physics_fixture.h"

namespace tiptoe::testing {
namespace {

using BodyTest = PhysicsTest;

// The expected distance is velocity times steps times the 0.02 s fixed step, so {2, 0, 0} over 50
// steps is 2 m and the runner goes from x = 1 to x = 3. The zero case checks that a body told to
// stand still does not drift over 30 steps.
struct VelocityCase {
  Vector3 velocity;
  int steps;
};

class VelocityTest : public PhysicsTest, public ::testing::WithParamInterface<VelocityCase> {};

// The body is made without gravity, so the driven velocity is the sole cause of motion and the
// path is a straight line from {1, 2, 3}. That start has three different coordinates, so a
// mixed-up axis would show.
TEST_P(VelocityTest, VelocitySetEachStepMovesTheExpectedDistance) {
  const VelocityCase& c = GetParam();
  GameObject* go = Sphere("Runner", {1, 2, 3}, 0.3f);
  Body(go);
  go->AddComponent<Driver>()->velocity = c.velocity;
  Steps(c.steps);
  Vector3 expected = Vector3{1, 2, 3} + c.velocity * (0.02f * c.steps);
  Vector3 p = go->transform()->position();
  EXPECT_NEAR(p.x, expected.x, 1e-3f);
  EXPECT_NEAR(p.y, expected.y, 1e-3f);
  EXPECT_NEAR(p.z, expected.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, VelocityTest,
                         ::testing::Values(VelocityCase{{2, 0, 0}, 50}, VelocityCase{{0, 0, -3.5f}, 20},
                                           VelocityCase{{1, 1, 1}, 100}, VelocityCase{{0, 0, 0}, 30}));

// With 50 steps the stepped sum gives 9.81 * 0.0004 * 1275, about 5.003 m, against 4.905 m from
// the continuous g t² / 2. The tolerance of 0.01 is narrower than that gap, so this test also pins
// the integration order and the step length.
TEST_F(BodyTest, GravityPullsDownAtNineEightyOne) {
  GameObject* go = Sphere("Stone", {0, 100, 0}, 0.2f);
  Rigidbody* rb = Body(go, false, true);
  Steps(50);
  // Bullet integrates velocity first, then position: after n steps the drop is g dt² n(n+1)/2.
  const float dt = 0.02f, g = 9.81f;
  EXPECT_NEAR(go->transform()->position().y, 100 - g * dt * dt * 50 * 51 / 2, 1e-2f);
  EXPECT_NEAR(rb->velocity().y, -g * 1.0f, 1e-2f);
  // Switching gravity off must stop the acceleration but keep the speed already gained. Ten more
  // steps with an unchanged velocity also show that no damping is at work on this body.
  rb->useGravity = false;
  float v = rb->velocity().y;
  Steps(10);
  EXPECT_NEAR(rb->velocity().y, v, 1e-4f);
}

// The name becomes the suffix of the generated test name, so it must be unique in the list and use
// just letters, digits or underscores.
struct FreezeCase {
  const char* name;
  RigidbodyConstraints constraints;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

// Three influences act on the crate together: a driven linear velocity with a part on each axis, a
// starting spin, and contact with a moving block. A frozen axis has to hold against the sum of
// them, not merely against one.
TEST_P(FreezeTest, FrozenAxesStayFrozenUnderPushesAndVelocities) {
  RigidbodyConstraints c = GetParam().constraints;
  GameObject* go = Box("Crate", {0, 0, 0}, {1, 1, 1});
  // The 30 degree turn makes the block meet a slanted face, so the contact pushes sideways and
  // twists the crate as well as driving it along x.
  go->transform()->set_rotation(Quaternion::Euler(0, 30, 0));
  Rigidbody* rb = Body(go);
  rb->constraints = c;
  go->AddComponent<Driver>()->velocity = {0.5f, 0.7f, -0.4f};
  rb->set_angularVelocity({1, 2, 3});
  // A kinematic block sweeps through the crate's place at an angle.
  GameObject* block = Box("Block", {-2, -0.3f, -0.2f}, {1, 1, 1});
  Body(block, true);
  // The start pose is read back from the transform, not taken from the constants above, because
  // the checks on frozen position axes below are exact and have no tolerance for rounding.
  Vector3 start = go->transform()->position();
  Quaternion startRot = go->transform()->rotation();
  // The block is moved before each step, so every step sees a fresh displacement. Over 100 steps
  // it goes from x = -2 to about 3, and from y = -0.3 to about 0.7, which takes it right across
  // the crate's starting place.
  for (int i = 0; i < 100; ++i) {
    Vector3 p = block->transform()->position();
    block->transform()->set_position({p.x + 0.05f, p.y + 0.01f, p.z + 0.01f});
    Steps(1);
  }
  Vector3 p = go->transform()->position();
  if (HasFlag(c, RigidbodyConstraints::FreezePositionX)) {
    EXPECT_EQ(p.x, start.x);
  } else {
    // In the cases that leave x free the crate must really have moved. Without this branch the
    // exact comparisons could pass in a world where nothing happens at all.
    EXPECT_NE(p.x, start.x);
  }
  if (HasFlag(c, RigidbodyConstraints::FreezePositionY)) {
    EXPECT_EQ(p.y, start.y);
    // The driver asks for 0.7 on y, so a frozen axis must cancel the velocity itself and not just
    // put the position back after the step.
    EXPECT_EQ(rb->velocity().y, 0.0f);
  }
  if (HasFlag(c, RigidbodyConstraints::FreezePositionZ)) {
    EXPECT_EQ(p.z, start.z);
  }
  // This check is for the cases that hold the full rotation mask. PositionYRotationXZ leaves the
  // turn about y free, and the starting spin has a y part of 2, so its orientation is expected to
  // change.
  if (HasFlag(c, RigidbodyConstraints::FreezeRotation)) {
    EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), startRot), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, FreezeTest,
                         ::testing::Values(FreezeCase{"PositionX", RigidbodyConstraints::FreezePositionX},
                                           FreezeCase{"PositionY", RigidbodyConstraints::FreezePositionY},
                                           FreezeCase{"PositionYRotationXZ", RigidbodyConstraints::FreezePositionY |
                                                                                 RigidbodyConstraints::FreezeRotationX |
                                                                                 RigidbodyConstraints::FreezeRotationZ},
                                           FreezeCase{"Rotation", RigidbodyConstraints::FreezeRotation},
                                           FreezeCase{"All", RigidbodyConstraints::FreezeAll}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BodyTest, ConstraintsChangeAtRunTime) {
  GameObject* go = Sphere("Ball", {0, 5, 0}, 0.3f);
  Rigidbody* rb = Body(go, false, true);
  rb->constraints = RigidbodyConstraints::FreezePositionY;
  Steps(20);
  EXPECT_EQ(go->transform()->position().y, 5.0f);
  rb->constraints = RigidbodyConstraints::None;
  Steps(20);
  EXPECT_LT(go->transform()->position().y, 4.5f);
}

// Ten steps at 1 m/s cover 0.2 m, so the result tells the outcomes apart: 10.2 means the move was
// taken over and the velocity kept, 10.0 would mean the velocity was lost, and 0.4 that the
// simulation overwrote the new position.
TEST_F(BodyTest, TransformMovedByCodeMovesItsBody) {
  GameObject* go = Sphere("Ball", {0, 0, 0}, 0.3f);
  Rigidbody* rb = Body(go);
  rb->set_velocity({1, 0, 0});
  Steps(10);
  go->transform()->set_position({10, 0, 0});
  Steps(10);
  EXPECT_NEAR(go->transform()->position().x, 10.2f, 1e-3f) << "teleported, keeping its velocity";
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

// Gravity is switched on for this body on purpose, so the loop shows that the kinematic flag
// overrides it. The transform is written before each step and must come back unchanged after it.
TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndMovePosition) {
  GameObject* go = Box("Lift", {0, 0, 0}, {1, 1, 1});
  Rigidbody* rb = Body(go, true, true);
  for (int i = 1; i <= 10; ++i) {
    go->transform()->set_position({0, 0.1f * i, 0});
    Steps(1);
    EXPECT_NEAR(go->transform()->position().y, 0.1f * i, 1e-6f) << "gravity does not move a kinematic body";
  }
  // The transform could be right while the collision shape stayed behind. The bounds centre shows
  // that the collider has followed to y = 1.
  EXPECT_NEAR(go->GetComponent<Collider>()->bounds().center.y, 1.0f, 1e-4f);
  rb->MovePosition({3, 1, 0});
  Steps(1);
  EXPECT_NEAR(go->transform()->position().x, 3.0f, 1e-5f);
  // A kinematic body's velocity comes from its displacement over the step: 3 m in 0.02 s is 150
  // m/s. Contacts depend on this speed to push other bodies, so it must not read as zero.
  EXPECT_NEAR(rb->velocity().x, 3.0f / 0.02f, 1.0f) << "it swept there within one step";
}

// The chain is Root, Child, Inner, Leaf, with colliders on Child and Leaf, and Loose stands
// outside it. The ownership checks run with no step in between, so attachedRigidbody has to be
// right as soon as a body is added or destroyed.
TEST_F(BodyTest, CollidersBelongToTheNearestBodyAbove) {
  GameObject* root = world.CreateGameObject("Root");
  GameObject* child = Box("Child", {0, 0, 0}, {1, 1, 1});
  child->transform()->SetParent(root->transform());
  GameObject* inner = world.CreateGameObject("Inner");
  inner->transform()->SetParent(child->transform());
  GameObject* leaf = Sphere("Leaf", {0, 0, 0}, 0.2f);
  leaf->transform()->SetParent(inner->transform());
  GameObject* loose = Box("Loose", {5, 0, 0}, {1, 1, 1});

  EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  Rigidbody* outer = Body(root);
  EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), outer);
  EXPECT_EQ(leaf->GetComponent<Collider>()->attachedRigidbody(), outer);
  // A body on Inner splits the chain: Leaf changes to the nearer body while Child, which lies
  // above Inner, stays with the outer one.
  Rigidbody* nearer = Body(inner);
  EXPECT_EQ(leaf->GetComponent<Collider>()->attachedRigidbody(), nearer);
  EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), outer);
  EXPECT_EQ(loose->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  // Once the nearer body is gone, Leaf must fall back to the outer body and not keep a pointer to
  // the destroyed one. The closing steps then run the simulation on the rebuilt ownership.
  world.DestroyImmediate(nearer);
  EXPECT_EQ(leaf->GetComponent<Collider>()->attachedRigidbody(), outer);
  Steps(2);
}

// The box is shifted by its center field and not by the transform, so the computed centre of mass
// is {0, 1, 0} in body space while the object itself stays at the origin.
TEST_F(BodyTest, CentreOfMassDefaultsToTheCollidersAndCanBeSet) {
  GameObject* go = world.CreateGameObject("Body");
  auto* box = go->AddComponent<BoxCollider>();
  box->center = {0, 1, 0};
  Rigidbody* rb = Body(go);
  Vector3 auto_ = rb->centerOfMass();
  EXPECT_NEAR(auto_.y, 1.0f, 1e-5f);
  rb->set_centerOfMass({0.2f, -0.5f, 0});
  Steps(1);
  // The exact comparison after a step checks that the set value is stored as given and is not
  // worked out again from the box.
  EXPECT_EQ(rb->centerOfMass(), (Vector3{0.2f, -0.5f, 0}));
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.2f, 1e-5f);
  // A pinned centre of mass must not move the body by itself.
  Steps(5);
  EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(go->transform()->position().y, 0.0f, 1e-5f);
}

// The ball's centre is at 0.25 on contact, so it falls 1.75 m. Rebound height goes with the square
// of the bounciness: at 0.5 it rises 0.25 * 1.75, about 0.44 m, to a centre height near 0.69,
// inside the 0.5 to 0.9 range.
struct BounceCase {
  float bounciness;
  PhysicMaterialCombine combine;
  // Highest point of the ball's centre after the first bounce (dropped from 2, radius 0.25).
  float lowest, highest;
};

class BounceTest : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, MaterialBouncinessDecidesTheRebound) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = Sphere("Ball", {0, 2, 0}, 0.25f);
  auto* collider = ball->GetComponent<Collider>();
  collider->material.bounciness = GetParam().bounciness;
  collider->material.bounceCombine = GetParam().combine;
  Rigidbody* rb = Body(ball, false, true);
  float highestAfterBounce = -1;
  bool bounced = false;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    // Heights count from the first clear upward speed. Without that latch the maximum would simply
    // be the drop height of 2 in each case.
    if (rb->velocity().y > 0.1f) bounced = true;
    if (bounced) highestAfterBounce = std::max(highestAfterBounce, ball->transform()->position().y);
  }
  EXPECT_GT(highestAfterBounce, GetParam().lowest);
  EXPECT_LT(highestAfterBounce, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Bodies, BounceTest,
                         // Against the floor's default material (bounciness 0): Maximum keeps the
                         // ball's 1, Average halves it (a quarter of the height), 0 stays 0.
                         ::testing::Values(BounceCase{1.0f, PhysicMaterialCombine::Maximum, 1.6f, 2.1f},
                                           BounceCase{1.0f, PhysicMaterialCombine::Average, 0.5f, 0.9f},
                                           BounceCase{0.0f, PhysicMaterialCombine::Maximum, -1.0f, 0.3f}));

// The defaulted comparison goes member by member, which lets EXPECT_EQ compare two whole vectors
// of poses at once.
struct Pose {
  Vector3 p;
  Quaternion q;
  bool operator==(const Pose&) const = default;
};

// Each call builds its own World, so nothing can carry over from one run to the next. Offsets,
// tilts and alternating spheres and boxes make the pile collapse through many contacts, where a
// small difference in order or rounding would grow until it showed in the final poses.
std::vector<Pose> RunPile() {
  World world;
  auto* floor = world.CreateGameObject("Floor");
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  floor->transform()->set_position({0, -0.5f, 0});
  std::vector<GameObject*> crates;
  for (int i = 0; i < 12; ++i) {
    GameObject* go = world.CreateGameObject("Crate");
    go->transform()->set_position({0.3f * (i % 3), 0.6f + 1.1f * i, 0.2f * (i % 2)});
    go->transform()->set_rotation(Quaternion::Euler(7.0f * i, 13.0f * i, 0));
    if (i % 2)
      go->AddComponent<SphereCollider>()->radius = 0.4f;
    else
      go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
    crates.push_back(go);
  }
  // Frames of 1/60 s do not line up with the 0.02 s fixed step, so the way Tick shares frame time
  // out to physics steps is part of what must repeat.
  for (int i = 0; i < 200; ++i) world.Tick(1.0f / 60.0f);
  std::vector<Pose> out;
  for (GameObject* go : crates) out.push_back({go->transform()->position(), go->transform()->rotation()});
  return out;
}

// This test runs without the fixture and its World, so it loads the project's physics settings
// itself before either run.
TEST(BodyDeterminism, SameInputsGiveTheSameResults) {
  PhysicsSettings::ReloadProject();
  std::vector<Pose> first = RunPile();
  std::vector<Pose> second = RunPile();
  EXPECT_EQ(first, second);
  // The top crate starts at 0.6 + 1.1 * 11 = 12.7. Ending below 10 shows that the equality above
  // was not reached by two piles that never moved.
  EXPECT_LT(first[11].p.y, 10.0f) << "the pile did fall";
}

// Enough of a field context to load a field from JSON.
class JsonOnlyContext : public FieldContext {
 public:
  // Fail stores messages here instead of ending the test, so a caller can check that a refused
  // load gave a reason. The reference and asset hooks are stubs that resolve nothing, so this
  // context suits just plain value fields.
  std::vector<std::string> errors;
  Json SaveReference(const Object*, const TypeInfo*) override { return nullptr; }
  bool LoadReference(const Json&, const TypeInfo*, std::function<void(Object*)>) override { return false; }
  std::shared_ptr<Object> LoadAsset(std::string_view, const Json&) override { return nullptr; }
  Json SaveAsset(const std::shared_ptr<Object>&) override { return nullptr; }
  void Fail(std::string message) override { errors.push_back(std::move(message)); }
};

// Registration has to come before the lookups by name. The null check is an ASSERT because the
// next line dereferences the result.
TEST(PhysicsTypes, SceneFilesKnowTheComponentsAndTheirFields) {
  RegisterPhysicsTypes();
  for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
    const TypeInfo* t = TypeRegistry::Find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->CanCreate()) << name;
  }
  const TypeInfo& box = BoxCollider::StaticType();
  for (const char* field : {"center", "size", "isTrigger", "material"})
    EXPECT_NE(box.FindField(field), nullptr) << field;
  const TypeInfo& rb = Rigidbody::StaticType();
  for (const char* field : {"mass", "isKinematic", "useGravity", "constraints", "drag"})
    EXPECT_NE(rb.FindField(field), nullptr) << field;

  JsonOnlyContext ctx;
  Rigidbody body;
  // A constraints field accepts either an enum name or a number holding combined flags. Here 2 |
  // 16 is 18, which must load as FreezePositionX together with FreezeRotationX.
  ASSERT_TRUE(rb.FindField("constraints")->load(body, Json("FreezeRotation"), ctx));
  EXPECT_EQ(body.constraints, RigidbodyConstraints::FreezeRotation);
  ASSERT_TRUE(rb.FindField("constraints")->load(body, Json(2 | 16), ctx));
  EXPECT_EQ(body.constraints, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationX);
}

// The first document leaves out staticFriction, which must then keep its default of 0.6. Saving
// and loading again must give an equal material, so the codec has to write each field that the
// comparison looks at.
TEST(PhysicsTypes, MaterialsLoadFromSceneDataAndRefuseNonsense) {
  JsonOnlyContext ctx;
  PhysicMaterial m;
  ASSERT_TRUE(FieldCodec<PhysicMaterial>::Load(
      m, Json::parse(R"({"dynamicFriction": 0.1, "bounciness": 0.5, "bounceCombine": "Maximum"})"), ctx));
  EXPECT_FLOAT_EQ(m.dynamicFriction, 0.1f);
  EXPECT_FLOAT_EQ(m.staticFriction, 0.6f);
  EXPECT_EQ(m.bounceCombine, PhysicMaterialCombine::Maximum);
  Json saved = FieldCodec<PhysicMaterial>::Save(m, ctx);
  PhysicMaterial back;
  ASSERT_TRUE(FieldCodec<PhysicMaterial>::Load(back, saved, ctx));
  EXPECT_EQ(back, m);
  // Each entry breaks a different rule: an unknown key, a value below range, an unknown mode name,
  // an array instead of an object, text in place of a number, and a mode number outside the enum.
  for (const char* bad : {R"({"friction": 1})", R"({"bounciness": -1})", R"({"bounceCombine": "Sometimes"})", "[1, 2]",
                          R"({"dynamicFriction": "high"})", R"({"frictionCombine": 99})"}) {
    ctx.errors.clear();
    PhysicMaterial keep;
    // The default bounciness is 0, so starting at 0.25 exposes a failed load that resets the
    // material as well as one that writes the bad value.
    keep.bounciness = 0.25f;
    EXPECT_FALSE(FieldCodec<PhysicMaterial>::Load(keep, Json::parse(bad), ctx)) << bad;
    EXPECT_FALSE(ctx.errors.empty()) << bad;
    EXPECT_FLOAT_EQ(keep.bounciness, 0.25f) << "a refused material leaves the field as it was";
  }
}

// When two materials ask for different modes, the stronger one wins in the order Average, Minimum,
// Multiply, Maximum. For 0.2 and 0.8 these give 0.5, 0.2, 0.16 and 0.8, so the result reveals
// which mode was picked.
TEST(PhysicsTypes, CombineModesAndTheirPrecedence) {
  using C = PhysicMaterialCombine;
  struct Row {
    C a, b;
    float expected;
  } rows[] = {{C::Average, C::Average, 0.5f},   {C::Minimum, C::Average, 0.2f}, {C::Average, C::Multiply, 0.16f},
              {C::Minimum, C::Multiply, 0.16f}, {C::Maximum, C::Minimum, 0.8f}, {C::Multiply, C::Maximum, 0.8f}};
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, r.a, 0.8f, r.b), r.expected);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.8f, r.b, 0.2f, r.a), r.expected) << "either side may ask";
  }
}

// The collider is stepped first with no mesh data and then with a triangle that names vertex 7 out
// of 3. The upper bound of two error lines over four steps means a bad mesh is not reported again
// at each step.
TEST_F(BodyTest, BadMeshTakesNoPartWithOneErrorLine) {
  Log::StartCapture();
  GameObject* go = world.CreateGameObject("Rock");
  auto* mesh = go->AddComponent<MeshCollider>();
  Steps(1);
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  mesh->triangles = {0, 1, 7};
  mesh->MarkMeshChanged();
  Steps(3);
  auto lines = Log::StopCapture();
  int errors = 0;
  for (auto& l : lines)
    if (l.error && l.text.find("Rock") != std::string::npos) ++errors;
  EXPECT_GE(errors, 1);
  EXPECT_LE(errors, 2);
  EXPECT_FALSE(go->GetComponent<Collider>()->attachedRigidbody());
  // A refused mesh must be able to recover once its data is valid and marked as changed. This
  // winding gives an upward normal, and the ray at x = z = 0.2 falls inside the triangle, so it
  // hits at distance 1.
  mesh->triangles = {0, 2, 1};
  mesh->MarkMeshChanged();
  Steps(1);
  RaycastHit hit;
  EXPECT_TRUE(world.GetSystem<PhysicsWorld>().Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, hit, 5, ~0,
                                                      QueryTriggerInteraction::Collide));
  EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace tiptoe::testing
