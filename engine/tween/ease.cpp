/*
 * Maps linear progress to eased progress: EaseValue settles the ends, then picks a curve, mostly
 * built from the power helpers.
 */
#include "engine/tween/ease.h"

namespace tiptoe {
namespace {
// Multiplies power - 1 times: 0.5 with power 3 gives 0.125.
float InPower(float t, int power) {
  float v = t;
  for (int i = 1; i < power; ++i) v *= t;
  return v;
}
float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }
// Each half is squeezed into half the range, and both meet at 0.5. For t = 0.75 and power 2: 1 -
// 0.25 * 0.5 = 0.875.
float InOutPower(float t, int power) {
  if (t < 0.5f) return InPower(2.0f * t, power) * 0.5f;
  return 1.0f - InPower(2.0f - 2.0f * t, power) * 0.5f;
}
}  // namespace

// NaN fails the first test's comparison and so gives 0.
float EaseValue(Ease ease, float t) {
  // Exact ends: a tween must land on its end value whatever rounding the curve has.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float c1 = kBackOvershoot;
  constexpr float c3 = c1 + 1.0f;
  constexpr float c2 = c1 * 1.525f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((c2 + 1.0f) * u - c2) * 0.5f;
      }
      // Runs from -1 to 0; at t = 0.5 the result is 0.5, joining the first half.
      float u = 2.0f * t - 2.0f;
      return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) * 0.5f;
    }
  }
  // Reached only by a value that is none of the enumerators, which then acts as linear.
  return t;
}

}  // namespace tiptoe
