/*
 * Runs a stored list of calls in order, sending each to a game object or a single component
 * according to the target's dynamic type. Errors are logged and do not stop the calls that follow.
 */
#include "engine/core/level_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace tiptoe {

void LevelEvent::Invoke() const {
  // A call may change the list (a button rewiring itself); run a copy.
  std::vector<Call> calls = calls_;
  for (const Call& call : calls) {
    // Looked up just before its call, so a target destroyed by an earlier call is skipped.
    Object* target = call.target.get();
    if (!target) continue;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      if (call.operation == "SetActive") {
        // Without a bool argument, SetActive falls through to SendMessage like other operations.
        if (auto* on = std::get_if<bool>(&call.argument)) {
          go->SetActive(*on);
          continue;
        }
      }
      go->SendMessage(call.operation, call.argument);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
      const MethodInfo* m = c->Type().FindMethod(call.operation);
      std::string error;
      if (!m)
        Log::Error("event: " + c->Type().name() + " on " + c->gameObject()->name() + " has no operation " +
                   call.operation);
      else if (!m->call(*c, call.argument, &error))
        Log::Error("event: " + call.operation + ": " + error);
    }
  }
}

}  // namespace tiptoe
