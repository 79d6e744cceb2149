/*
 * Checks rotation arithmetic on its own, then transforms inside a scene: poses composed through
 * parents, reparenting, change stamps and movement. Results are compared within a small tolerance,
 * as they pass through float trigonometry. The expected values rest on x as right, y as up and z
 * as forward.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, EulerAnglesComeBackFromTheQuaternion) {
  const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 200, 30}, {-40, 15, 350}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    // Compares rotations, not angles, because several angle triples describe the same turn: a
    // pitch of -40 may come back as 320.
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Rotation, YawTurnsForwardTowardsRightAndLookRotationAgrees) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  // A negative pitch raises the view, so -90 points forward straight up.
  ExpectNear(Quaternion::Euler(-90, 0, 0) * Vector3::forward(), Vector3::up());
  Quaternion look = Quaternion::LookRotation({1, 0, 1});
  // Equal x and z parts lie halfway between forward and right, hence a yaw of 45.
  ExpectNear(look.eulerAngles(), {0, 45, 0}, 1e-3f);
  ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(Rotation, NormalisingHugeOrZeroQuaternionsGivesARotation) {
  // Squaring 1e20 overflows a float, so a plain sum of squares would be infinite. Two equal parts
  // must each end as 1/sqrt(2).
  Quaternion huge = Quaternion{1e20f, 1e20f, 0, 0}.normalized();
  EXPECT_NEAR(huge.x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(huge.y, 0.70710678f, 1e-5f);
  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
}

class Transforms : public SceneFixture {};

TEST_F(Transforms, WorldPoseComposesThroughParents) {
  GameObject* parent = Make("p");
  parent->transform()->set_position({10, 0, 0});
  parent->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->set_localScale({2, 2, 2});
  GameObject* child = Make("c", parent);
  child->transform()->set_localPosition({0, 0, 1});
  // Scale makes (0,0,1) into (0,0,2), the yaw turns that to (2,0,0), and the parent's position
  // adds 10 to x.
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), Vector3::right());
  ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  child->transform()->set_position({10, 4, 0});
  // The offset from the parent is (0,4,0); the yaw leaves y alone and the scale of 2 halves it.
  ExpectNear(child->transform()->localPosition(), {0, 2, 0});
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
  GameObject* parent = Make("p");
  parent->transform()->set_position({5, 0, 0});
  GameObject* a = Make("a");
  a->transform()->set_position({1, 1, 1});
  a->transform()->SetParent(parent->transform());
  ExpectNear(a->transform()->position(), {1, 1, 1});
  GameObject* b = Make("b");
  b->transform()->set_position({1, 1, 1});
  b->transform()->SetParent(parent->transform(), false);
  // With false the local position (1,1,1) is kept, so the parent's 5 is added to x.
  ExpectNear(b->transform()->position(), {6, 1, 1});
  // A cycle is refused.
  Log::StartCapture();
  // a already hangs below parent; the refusal logs one entry and leaves parent a root.
  parent->transform()->SetParent(a->transform());
  EXPECT_EQ(Log::StopCapture().size(), 1u);
  EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST_F(Transforms, ChangeStampGrowsForTheTransformAndItsChildren) {
  GameObject* parent = Make("p");
  GameObject* child = Make("c", parent);
  uint64_t before = child->transform()->changeStamp();
  // Only the parent moves, yet the child's stamp must grow, since its world pose changed too.
  parent->transform()->set_localPosition({1, 0, 0});
  EXPECT_GT(child->transform()->changeStamp(), before);
}

TEST_F(Transforms, LookAtRotateAroundAndTranslate) {
  GameObject* go = Make("x");
  go->transform()->LookAt(Vector3{0, 0, -5});
  ExpectNear(go->transform()->forward(), Vector3::back());
  go->transform()->set_rotation(Quaternion::identity());
  go->transform()->set_position({1, 0, 0});
  go->transform()->RotateAround(Vector3::zero(), Vector3::up(), 90);
  // A yaw of 90 carries +x to -z.
  ExpectNear(go->transform()->position(), {0, 0, -1});
  go->transform()->Translate({0, 0, 1});  // along its own forward, turned to +x
  ExpectNear(go->transform()->position(), {1, 0, -1});
}

}  // namespace
}  // namespace tiptoe::testing
