/*
 * Keeps a fan's rotor, its looping sound and its wind holder in step with one flag, IsRunning.
 * Start applies the loaded flag, and Switch flips it and applies it again through ShowWind and
 * UpdateWind. UpdateWind by itself leaves the holder's active state alone.
 */
#include "game/mechanisms/wind_trap.h"

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/mechanisms/wind.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(WindTrap) {
  t.Field("Fengshan", &WindTrap::Fengshan);
  t.Field("IsRunning", &WindTrap::IsRunning);
  t.Field("Wind", &WindTrap::Wind).Required();
  t.Method("Switch", &WindTrap::Switch);
  t.Method("UpdateWind", &WindTrap::UpdateWind);
}

// A plate pressed inside the physics step switches the fan, which restarts the rotor's tween.

void WindTrap::Start() {
  ShowWind();
  // A 360 degree turn in 0.5 s makes two turns a second; linear easing keeps the speed even where
  // one loop meets the next.
  if (Transform* rotor = Fengshan.get())
    spin_ = DOLocalRotate(rotor, {360, 0, 0}, kTurnSeconds, RotateMode::LocalAxisAdd)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart)
                .SetTarget(rotor);
  // Comes after the tween is made, because a fan that starts switched off has to pause it.
  UpdateWind();
}

void WindTrap::UpdateWind() {
  AudioManager::HoldLoop(*this, SoundEffect::Fan, IsRunning);
  if (IsRunning)
    spin_.Restart();
  else
    spin_.Pause();
}

void WindTrap::Switch() {
  IsRunning = !IsRunning;
  Log::Info("WindTrap " + gameObject()->name() + (IsRunning ? " starts blowing" : " stops"));
  ShowWind();
  UpdateWind();
}

void WindTrap::ShowWind() {
  if (GameObject* wind = Wind.get()) wind->SetActive(IsRunning);
}

void WindTrap::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  if (!Fengshan) problems.push_back("WindTrap: Fengshan is not set, so nothing shows the fan running");
  const GameObject* holder = Wind.get();
  if (!holder) return;
  bool volume = false;
  // Only direct children count. The type is qualified because the member Wind hides it here.
  for (Transform* child : holder->transform()->children())
    volume = volume || child->gameObject()->GetComponent<tiptoe::Wind>() != nullptr;
  if (!volume)
    problems.push_back("WindTrap: no Wind volume on a child of " + holder->name() + ", so the fan pushes nothing");
}

}  // namespace tiptoe
