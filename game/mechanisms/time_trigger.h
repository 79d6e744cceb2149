#pragma once
// Raises a level-bound event after a delay, once or repeatedly, in game time and whatever the
// game state.
#include "engine/core/component.h"
#include "engine/core/level_event.h"

namespace tiptoe {

class TimeTrigger : public Component {
  TIPTOE_COMPONENT(TimeTrigger, Component)

 public:
  void Start() override;
  // Run by the delayed call "OnTriggerEvent".
  void OnTriggerEvent();
  // A bindable handler for trying a level out: logs the game time.
  void TestTimeTrigger();

  float delay = 0.0f;
  bool repeat = false;
  float interval = 0.0f;
  LevelEvent triggerEvent;
};

}  // namespace tiptoe
