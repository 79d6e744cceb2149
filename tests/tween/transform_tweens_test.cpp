/*
 * Checks the tweens that move, turn, scale and jump a Transform. The tests create objects in the
 * fixture's world, start tweens on them and compare the transform part of the way through and at
 * the end. Most set a linear ease to keep the expected values simple; where none is set, values in
 * mid-play follow the default out-quad. Later tests cover what ends a tween early: a destroyed
 * object, a kill by transform, and a null transform.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "tests/tween/tween_fixture.h"

namespace tiptoe {
namespace {

class TransformTweenTest : public TweenFixture {
 protected:
  // The new object has no parent, so its local and world positions agree until a test calls
  // SetParent.
  Transform* Make(const char* name, Vector3 position = {}) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->set_position(position);
    return go->transform();
  }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  // The angle between the two is compared, not their components, because a quaternion and its
  // negation stand for the same rotation.
  EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f);
}

TEST_F(TransformTweenTest, WorldAndLocalMoves) {
  Transform* parent = Make("parent", {10, 0, 0});
  Transform* child = Make("child");
  child->SetParent(parent, false);
  Transform* other = Make("other");
  // The child keeps its local zero under the parent at x = 10, so the world move runs from 10 to
  // 20 and passes 15. It ends at local x = 10.
  DOMove(child, {20, 0, 0}, 1.0f).SetEase(Ease::Linear);
  DOLocalMove(other, {0, 0, 4}, 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  ExpectNear(child->position(), {15, 0, 0});
  ExpectNear(other->localPosition(), {0, 0, 2});
  Run(0.5f);
  EXPECT_EQ(child->position(), (Vector3{20, 0, 0}));
  EXPECT_EQ(child->localPosition(), (Vector3{10, 0, 0}));
}

TEST_F(TransformTweenTest, SingleAxisTweensCombine) {
  Transform* t = Make("t", {1, 2, 3});
  // Each tween may write only its own axis, or the two would overwrite each other. Half way, x is
  // between 1 and 5 at 3, y between 2 and -2 at 0, and z is untouched.
  DOMoveX(t, 5, 1.0f).SetEase(Ease::Linear);
  DOLocalMoveY(t, -2, 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  ExpectNear(t->position(), {3, 0, 3});
  Run(0.5f);
  ExpectNear(t->position(), {5, -2, 3});
  DOMoveZ(t, 0, 0.5f);
  DOLocalMoveX(t, 0, 0.5f);
  DOMoveY(t, 0, 0.5f);
  // The delay lets DOMoveZ finish first, so z goes from 3 to 0 and then to 1 without two tweens
  // writing it at once.
  DOLocalMoveZ(t, 1, 0.5f).SetDelay(0.5f);
  Run(1.0f);
  ExpectNear(t->position(), {0, 0, 1});
}

TEST_F(TransformTweenTest, RotationTakesTheShortWayPerAxis) {
  Transform* t = Make("t");
  t->set_eulerAngles({0, 350, 0});
  // From 350 to 10 the short way is 20 degrees up through 0, so a quarter of it is 355 and half is
  // 0; the long way would pass 180.
  DORotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Run(0.25f);
  ExpectSameRotation(t->rotation(), Quaternion::Euler(0, 355, 0));
  Run(0.25f);
  ExpectSameRotation(t->rotation(), Quaternion::identity());
  Run(0.5f);
  ExpectSameRotation(t->rotation(), Quaternion::Euler(0, 10, 0));
}

TEST_F(TransformTweenTest, FastBeyond360TurnsAllTheWay) {
  Transform* t = Make("t");
  // The short way to 360 would be no turn at all, so the half-way check at 180 is what proves the
  // full turn.
  DOLocalRotate(t, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Run(0.5f);
  ExpectSameRotation(t->localRotation(), Quaternion::Euler(0, 180, 0));
  Run(0.5f);
  ExpectSameRotation(t->localRotation(), Quaternion::identity());
}

TEST_F(TransformTweenTest, EndlessSpinAboutItsOwnAxis) {
  Transform* t = Make("rotor");
  Quaternion start = Quaternion::Euler(0, 90, 0);
  t->set_localRotation(start);
  // A full turn takes 0.5 s, so 0.125 s is 90 degrees. After another 0.5 s the angle is 90 again,
  // one loop later, still measured from the same start rotation.
  Tween spin = DOLocalRotate(t, {360, 0, 0}, 0.5f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
  Run(0.125f, 0.125f);
  ExpectSameRotation(t->localRotation(), start * Quaternion::AngleAxis(90, Vector3::right()));
  Run(0.5f, 0.125f);
  ExpectSameRotation(t->localRotation(), start * Quaternion::AngleAxis(90, Vector3::right()));
  spin.Pause();
  Run(0.25f, 0.125f);
  ExpectSameRotation(t->localRotation(), start * Quaternion::AngleAxis(90, Vector3::right()));
  // Restart rewinds the paused spin and also sets it going again: the next 0.25 s turn it by 180
  // degrees.
  DOTween::Restart(t);
  ExpectSameRotation(t->localRotation(), start);
  Run(0.25f, 0.125f);
  ExpectSameRotation(t->localRotation(), start * Quaternion::AngleAxis(180, Vector3::right()));
}

TEST_F(TransformTweenTest, WorldAxisAddTurnsAboutWorldAxes) {
  Transform* t = Make("t");
  Quaternion start = Quaternion::Euler(90, 0, 0);
  t->set_rotation(start);
  DORotate(t, {0, 90, 0}, 1.0f, RotateMode::WorldAxisAdd);
  Run(1.0f);
  // A turn about a world axis multiplies on the left of the start rotation, while the local-axis
  // spin above multiplies on the right.
  ExpectSameRotation(t->rotation(), Quaternion::AngleAxis(90, Vector3::up()) * start);
}

TEST_F(TransformTweenTest, Scales) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Transform* c = Make("c");
  DOScale(a, 0.5f, 1.0f);
  DOScale(b, Vector3{2, 3, 4}, 1.0f);
  DOScaleY(c, 1.2f, 0.5f);
  DOScaleX(c, 2.0f, 0.5f);
  DOScaleZ(c, 0.0f, 0.5f);
  Run(1.0f);
  EXPECT_EQ(a->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(b->localScale(), (Vector3{2, 3, 4}));
  ExpectNear(c->localScale(), {2.0f, 1.2f, 0.0f});
}

TEST_F(TransformTweenTest, JumpPeaksAtTheMiddleOfEachHopAndLandsOnTheEnd) {
  Transform* t = Make("t");
  DOJump(t, {4, 0, 0}, 2, 2, 1.0f);
  // The ease shapes only the way along the line; the hops follow plain time. With two hops in 1 s,
  // 0.25 and 0.75 are peaks and 0.5 is a landing, while x at 0.25 is already 4 * (1 - 0.75 *
  // 0.75).
  const float lineX[] = {4 * 0.4375f, 4 * 0.75f, 4 * 0.9375f};  // the default out-quad along the line
  const float height[] = {2, 0, 2};
  for (int i = 0; i < 3; ++i) {
    Run(0.25f);
    ExpectNear(t->position(), {lineX[i], height[i], 0});
  }
  Run(0.25f);
  EXPECT_EQ(t->position(), (Vector3{4, 0, 0}));
}

TEST_F(TransformTweenTest, JumpHeightIsOnTopOfTheStraightLine) {
  Transform* t = Make("guard", {1, 0, 1});
  DOJump(t, Vector3{1, 0, 1} + Vector3{0, 2, 0}, 2, 2, 1.0f).SetEase(Ease::Linear);
  Run(0.125f, 0.125f);
  // After 0.125 s the line has climbed 2 * 0.125 = 0.25. A hop lasts 0.5 s, so this is a quarter
  // of it, and the parabola 4 * h * (1 - h) adds 1.5, giving 1.75.
  ExpectNear(t->position(), {1, 0.25f + 2 * 4 * 0.25f * 0.75f, 1});  // a quarter hop up
  Run(0.125f, 0.125f);
  ExpectNear(t->position(), {1, 0.5f + 2, 1});
  Run(0.75f, 0.125f);
  EXPECT_EQ(t->position(), (Vector3{1, 2, 1}));
}

TEST_F(TransformTweenTest, JumpsInASequenceChainFromEachEndPoint) {
  Transform* spy = Make("spy");
  Transform* parent = Make("stair", {0, 0, 5});
  Transform* local = Make("local");
  local->SetParent(parent, false);
  DOTween::Sequence()
      .Append(DOJump(spy, {1, 1, 0}, 2, 1, 0.5f))
      .Append(DOJump(spy, {2, 1, 0}, 2, 1, 0.5f))
      .Append(DOJump(spy, {3, 0, 0}, 2, 1, 0.5f))
      .Join(DOLocalJump(local, {0, 0, 1}, 1, 3, 0.5f))
      .AppendCallback(Note("end"));
  Run(0.75f);
  // The second hop starts from the first one's end (1, 1, 0). Out-quad at its middle is 0.75,
  // hence x = 1.75, and y is the level line at 1 plus the full height 2.
  ExpectNear(spy->position(), {1.75f, 1 + 2, 0});  // half way through the second hop
  Run(0.75f);
  EXPECT_EQ(spy->position(), (Vector3{3, 0, 0}));
  // The local jump ends at z = 1 under a parent at z = 5, so its world z is 6.
  EXPECT_EQ(local->position(), (Vector3{0, 0, 6}));
  EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

TEST_F(TransformTweenTest, DestroyedTransformEndsItsTweensQuietly) {
  Transform* t = Make("t");
  GameObject* go = t->gameObject();
  Tween move = DOMove(t, {1, 1, 1}, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
  Run(0.25f);
  world.Destroy(go);
  Run(0.25f);  // the object goes at the end of this frame
  Run(1.0f);
  EXPECT_FALSE(move.IsActive());
  // Unlike a kill, losing the target runs neither the complete nor the kill callback.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TransformTweenTest, KillByTransform) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  DOMove(a, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  DOScale(a, 2, 1.0f).SetEase(Ease::Linear);
  DOMove(b, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  // The count covers both of a's tweens, the move and the scale. They stop half way, at x = 0.5
  // and scale 1.5, and b's move must go on to its end.
  EXPECT_EQ(DOKill(a), 2);
  Run(0.5f);
  ExpectNear(a->position(), {0.5f, 0, 0});
  ExpectNear(a->localScale(), {1.5f, 1.5f, 1.5f});
  ExpectNear(b->position(), {1, 0, 0});
}

TEST_F(TransformTweenTest, NullTransformGivesAnEmptyHandle) {
  Log::StartCapture();
  // A null transform must give one log line and an inactive handle that can still be queried.
  Tween t = DOMove(nullptr, {}, 1.0f);
  Tween j = DOJump(nullptr, {}, 1, 1, 1.0f);
  auto lines = Log::StopCapture();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(j.IsActive());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].text.find("DOMove"), std::string::npos);
}

}  // namespace
}  // namespace tiptoe
