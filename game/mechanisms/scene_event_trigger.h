#pragma once
// Sends a level event to a list of receivers (above all guards waiting at a post) when the spy or
// a "ToolMan" body enters its volume, or the spy runs into its body. It fires on every entry.
#include <vector>

#include "engine/core/component.h"
#include "game/guards/police_types.h"

namespace tiptoe {

class SceneEventTrigger : public Component {
  TIPTOE_COMPONENT(SceneEventTrigger, Component)

 public:
  static constexpr const char* kMessage = "OnGameEvent";

  void OnTriggerEnter(Collider* other) override;
  void OnCollisionEnter(const Collision& collision) override;
  // Every receiver, in list order, gets the message "OnGameEvent" with the event; a receiver
  // without it gets an error line and the others still get theirs.
  void SendMessage();

  tiptoe::GameEventType GameEventType = tiptoe::GameEventType::PlayerGainKey;
  std::vector<Ref<GameObject>> Reseivers;
};

}  // namespace tiptoe
