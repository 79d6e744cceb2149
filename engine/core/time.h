#pragma once
// Frame time and game time are scaled by timeScale; real time since start-up is not. Values are
// those of the running World (see world.h); they read as zero when no World runs.
#include <cstdint>

namespace tiptoe {

class Time {
 public:
  // Seconds of game time the current frame advances (scaled; capped at maximumDeltaTime * timeScale).
  static float deltaTime();
  static float unscaledDeltaTime();
  // Seconds of game time since the world started.
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void set_timeScale(float scale);
  // The physics step: 0.02 s of game time. Inside a physics step, deltaTime reads this value.
  static constexpr float fixedDeltaTime = 0.02f;
  // A frame longer than this (a stall, a debugger) counts as this long.
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;
  static int64_t frameCount();
};

}  // namespace tiptoe
