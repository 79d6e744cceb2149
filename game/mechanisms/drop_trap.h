#pragma once
// A trapdoor with two flaps. Opened, it takes away its solid floor piece and switches on its drop
// relay, so guards and the spy entering it fall; it closes by itself 2 s after the last request to
// open. While the flaps move, further switches are refused; the countdown and the plates repeat
// their requests, so the trapdoor catches up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/wiring_check.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class EnvConfigAsset;

class DropTrap : public Component, public WiringCheck {
  TIPTOE_COMPONENT(DropTrap, Component)

 public:
  static constexpr float kOpenAngle = 90.0f;

  float OpenCountdownInitValue = 2.0f;
  // Seconds left before it closes; runs only while open.
  float OpenCountdown = 0.0f;
  bool IsActionDoing = false;
  bool IsOpen = false;
  Ref<GameObject> Left;
  Ref<GameObject> Right;
  // Solid exactly while closed, the drop relay exactly while open (from the first switch on).
  Ref<GameObject> RealCollider;
  Ref<GameObject> ForceDropTrigger;
  float BasicOpenTime = 0.75f;
  float OpenTimeWithGlobalFactor = 0.0f;
  std::shared_ptr<EnvConfigAsset> TheEnvConfig;
  Sequence seq;

  // Runs whatever the game state, so an open trapdoor closes on time during a pause of the level.
  void Update() override;

  void Switch();
  // Opens if closed and, in every case, restarts the 2 s.
  void Open();
  void Close();
  void OnSwitchEnd();

  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

 private:
  float TimeFactor() const;
};

}  // namespace tiptoe
