/*
 * Checks that a bool parameter moves a named child by its pose's offset, gradually over the pose's
 * duration, and back again when it is switched off. The fixture builds a switch whose plate rests
 * at y = 0.1; the tests set the bool, let time pass and read the plate's height.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

class AnimatorTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    GameObject* root = Make("Switch");
    plate = Make("Plate", root)->transform();
    plate->set_localPosition({0, 0.1f, 0});
    animator = root->AddComponent<Animator>();
    animator->bools = {"isON"};
    AnimatorPose press;
    press.parameter = "isON";
    press.target = "Plate";
    // The position is an offset from the rest position, not a target: 0.1 - 0.08 puts the pressed
    // plate at 0.02.
    press.position = {0, -0.08f, 0};
    press.duration = 0.1f;
    animator->poses = {press};
    Step();
  }
  Transform* plate = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, APressurePlateGoesDownWhileOnAndBackUpWhenOff) {
  EXPECT_FALSE(animator->GetBool("isON"));
  EXPECT_TRUE(animator->HasParameter("isON"));
  animator->SetBool("isON", true);
  // One step is shorter than the 0.1 second duration, so the plate must be strictly between its
  // two ends.
  Step();
  float midway = plate->localPosition().y;
  EXPECT_LT(midway, 0.1f);
  EXPECT_GT(midway, 0.02f);
  StepSeconds(0.2f);
  EXPECT_NEAR(plate->localPosition().y, 0.02f, 1e-5);
  EXPECT_FLOAT_EQ(animator->PoseWeight(0), 1.0f);
  animator->SetBool("isON", false);
  StepSeconds(0.2f);
  EXPECT_NEAR(plate->localPosition().y, 0.1f, 1e-5);
}

TEST_F(AnimatorTest, SnapJumpsAndUnknownParametersReadFalse) {
  EXPECT_FALSE(animator->GetBool("isOpen"));
  EXPECT_FALSE(animator->HasParameter("isOpen"));
  animator->SetBool("isON", true);
  // No step follows before the check, so Snap itself has to move the plate to its end position.
  animator->Snap();
  EXPECT_NEAR(plate->localPosition().y, 0.02f, 1e-5);
  // A settled pose leaves the transform to others.
  plate->set_localPosition({1, 1, 1});
  Step(3);
  EXPECT_EQ(plate->localPosition(), (Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace tiptoe
