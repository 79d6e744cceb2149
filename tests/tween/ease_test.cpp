/*
 * Checks the easing curves by value: known points along them, their fixed ends, the overshoot of
 * the back curves and the choice of default.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace tiptoe {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, KnownPoints) {
  // An out curve mirrors its in curve, so OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. An in-out
  // curve joins two half-size copies, so InOutQuad at 0.25 is half of InQuad at 0.5, which is
  // 0.125.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},     {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},        {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuart, 0.5f, 0.0625f},        {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InOutQuart, 0.75f, 0.96875f},   {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
  // The loop counts through the enum, so a curve is covered only if its value lies between Linear
  // and InOutBack.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e) {
    Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
    EXPECT_EQ(EaseValue(ease, -3.0f), 0.0f) << e;
    EXPECT_EQ(EaseValue(ease, 7.0f), 1.0f) << e;
  }
}

TEST(EaseTest, BackCurvesOvershootByAboutTenPercent) {
  float lowest = 1, highest = 0;
  // The ends are left out, being exactly 0 and 1; steps of 0.01 are fine enough to land close to
  // the extreme.
  for (int i = 1; i < 100; ++i) {
    lowest = std::min(lowest, EaseValue(Ease::InBack, i / 100.0f));
    highest = std::max(highest, EaseValue(Ease::OutBack, i / 100.0f));
  }
  EXPECT_NEAR(lowest, -0.1f, 0.005f);
  EXPECT_NEAR(highest, 1.1f, 0.005f);
}

TEST(EaseTest, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
}  // namespace tiptoe
