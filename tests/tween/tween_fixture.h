#pragma once
// A world to run tweens in, stepped by whole frames, and a log of what happened when.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "engine/tween/tween_manager.h"

namespace tiptoe {

class TweenFixture : public ::testing::Test {
 protected:
  // Frames of `step` seconds until `seconds` have passed.
  void Run(float seconds, float step = 0.25f) {
    int frames = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < frames; ++i) world.Tick(step);
  }
  // A callback that writes `what` into the log.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  // A callback that writes `what@<game time>` into the log.
  std::function<void()> NoteAt(std::string what) {
    return [this, what] {
      char buf[32];
      std::snprintf(buf, sizeof buf, "@%.2f", world.time());
      events.push_back(what + buf);
    };
  }
  // A float tween of `value` (linear unless told otherwise).
  Tween Float(float& value, float end, float duration, Ease ease = Ease::Linear) {
    return DOTween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration).SetEase(ease);
  }
  TweenManager& manager() { return world.GetSystem<TweenManager>(); }

  World world;
  std::vector<std::string> events;
};

}  // namespace tiptoe
