/*
 * Plays the winning walk down the stairs as a chain of steps. OnTriggerEnter admits the spy,
 * DoPlayerStep takes it out of physics and player control and queues the hops, OnJumpEnd starts
 * the configured delay, and DelayWin reports the win unless the game has finished meanwhile.
 */
#include "game/mechanisms/stair.h"

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/config/assets/env_config_asset.h"
#include "game/flow/my_game_manager.h"
#include "game/mechanisms/body_tags.h"
#include "game/player/joy_move.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Stair) {
  t.Field("step", &Stair::step).Required();
  t.Field("step1", &Stair::step1).Required();
  t.Field("step2", &Stair::step2).Required();
  t.Field("step3", &Stair::step3).Required();
  t.Field("running", &Stair::running);
  t.Method("DoPlayerStep", &Stair::DoPlayerStep);
  t.Method("OnJumpEnd", &Stair::OnJumpEnd);
  t.Method("DelayWin", &Stair::DelayWin);
}

void Stair::OnTriggerEnter(Collider* other) {
  if (!running || !IsPlayerBody(other)) return;
  Player* spy = Player::Instance();
  if (!spy || spy->State != PlayerState::Normal) return;
  Log::Info("Player Enter Stair");
  // Cleared before the walk starts, so a further entry can't start a second one.
  running = false;
  DoPlayerStep();
}

void Stair::DoPlayerStep() {
  Player* spy = Player::Instance();
  if (!spy) return;
  if (Rigidbody* body = spy->Rigidbody()) {
    // The tweens move the figure from here on; gravity and contact forces would pull it off the
    // path.
    body->useGravity = false;
    body->isKinematic = true;
  }
  if (JoyMove* move = spy->JoyMove()) move->running = false;
  spy->ChangeState(PlayerState::Step);
  spy->ForceDrop();
  Transform* figure = spy->transform();
  if (Transform* start = step.get()) figure->SetPositionAndRotation(start->position(), start->rotation());

  // Three hops down the flight, each landing lower than its marker by one more step.
  seq = DOTween::Sequence();
  const Transform* landings[] = {step1.get(), step2.get(), step3.get()};
  for (int i = 0; i < 3; ++i) {
    // A missing marker drops its hop but not its index, so the later ones keep their offsets. With
    // all markers at height 0 the landings are at 0, -1 and -2, and the hops take 0.9 s together.
    if (!landings[i]) continue;
    const Vector3 land = landings[i]->position() - Vector3{0, static_cast<float>(i), 0};
    seq.Append(DOJump(figure, land, kJumpPower, 1, kJumpSeconds));
  }
  Ref<Stair> self(this);
  seq.AppendCallback([self] {
       if (self) self->OnJumpEnd();
     })
      .SetTarget(gameObject());
}

void Stair::OnJumpEnd() {
  float delay = 0.0f;
  if (Player* spy = Player::Instance())
    if (spy->TheEnvConfig) delay = spy->TheEnvConfig->config.PlayerReachStairWinDelay;
  // The string has to stay equal to the name registered above. Without a spy or its config the
  // delay is 0.
  Invoke("DelayWin", delay);
}

void Stair::DelayWin() {
  MyGameManager* manager = MyGameManager::Instance();
  // A spy caught on its way down has already lost; the loss stands.
  if (!manager || manager->gameState == GameState::Finished) return;
  manager->OnGameWin();
}

}  // namespace tiptoe
