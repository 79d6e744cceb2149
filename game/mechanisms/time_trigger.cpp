/*
 * Schedules a level-bound event from Start through a delayed call. With a delay of 2 and a repeat
 * interval of 3, it fires 2, 5 and 8 s after Start, and so on.
 */
#include "game/mechanisms/time_trigger.h"

#include <string>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(TimeTrigger) {
  t.Field("delay", &TimeTrigger::delay).Min(0);
  t.Field("repeat", &TimeTrigger::repeat);
  t.Field("interval", &TimeTrigger::interval).Min(0);
  t.Field("triggerEvent", &TimeTrigger::triggerEvent);
  // Start schedules the method by this same string, so the two must be renamed together.
  t.Method("OnTriggerEvent", &TimeTrigger::OnTriggerEvent);
  t.Method("TestTimeTrigger", &TimeTrigger::TestTimeTrigger);
}

void TimeTrigger::Start() {
  // A repeating trigger without an interval would fire every frame; it fires once instead.
  if (repeat && interval > 0.0f)
    InvokeRepeating("OnTriggerEvent", delay, interval);
  else
    Invoke("OnTriggerEvent", delay);
}

void TimeTrigger::OnTriggerEvent() { triggerEvent.Invoke(); }

void TimeTrigger::TestTimeTrigger() {
  // Logs zero when the component has no world.
  const float now = world() ? world()->time() : 0.0f;
  Log::Info("Time trigger excute:" + std::to_string(now));
}

}  // namespace tiptoe
