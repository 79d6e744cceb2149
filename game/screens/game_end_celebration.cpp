// The win's celebration on the end-of-level screen.
#include "engine/core/game_object.h"
#include "engine/tween/dotween.h"
#include "engine/ui/text.h"
#include "game/screens/effects/coin_fly_effect.h"
#include "game/screens/effects/look_effects.h"
#include "game/screens/game_end_state.h"

namespace tiptoe {

namespace {
// The coins set off once the reward label has been read.
constexpr float kCoinFlyDelay = 0.4f;
}  // namespace

void GameEndState::Celebrate() {
  if (GameObject* burst = winBurst.get()) {
    burst->SetActive(true);
    ParticleUtil::Play(burst);
  }
  if (!coinFly || !levelReward || reward_ <= 0) return;
  // Tied to this screen, so leaving it (a scene change) stops the flight before it starts.
  DOTween::Sequence()
      .AppendInterval(kCoinFlyDelay)
      .AppendCallback([this] {
        if (coinFly && levelReward) coinFly->Play(levelReward->transform());
      })
      .SetTarget(this);
}

}  // namespace tiptoe
