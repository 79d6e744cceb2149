#pragma once
// Easing curves: they map the linear progress of a tween (0 at its start, 1 at its end) to the
// progress of its value. Every curve gives exactly 0 at 0 and exactly 1 at 1; the back curves
// overshoot in between (in-back dips below 0 first, out-back rises above 1 before settling).
#include <cstdint>

namespace tiptoe {

enum class Ease : uint8_t {
  Linear,
  InQuad,     // t^2
  OutQuad,    // 1 - (1 - t)^2: the default of every tween
  InOutQuad,  // in-quad on the first half, out-quad on the second
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,  // overshoot kBackOvershoot
  OutBack,
  InOutBack,
};

// What a tween uses when nothing else is asked for. Sequences are linear by default, so that the
// tweens they hold keep their own curves.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The usual overshoot of the back curves (about 10 % beyond the end for out-back).
inline constexpr float kBackOvershoot = 1.70158f;

// The eased progress for linear progress `t`; t is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace tiptoe
