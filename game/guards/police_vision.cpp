// The guard's eyes and its one way of winning: the vision test, the catch with its alarm jump and
// the delayed loss, and the bump when the spy runs into a guard that does not see it.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/config/assets/env_config_asset.h"
#include "game/flow/my_game_manager.h"
#include "game/guards/police.h"
#include "game/player/player.h"

namespace tiptoe {

namespace {
constexpr float kRad2Deg = 57.29578f;

// Whether anything that hides the spy lies along the ray. Trigger volumes, broken fragments and the
// guard's own colliders are looked through; of the rest, the nearest decides, and only a wall (or
// anything else solid) hides the spy, never the spy's own colliders.
bool ViewBlocked(Vector3 origin, Vector3 direction, float length, const Transform* guardRoot) {
  RaycastHit nearest;
  bool found = false;
  Physics::CastRay(origin, direction, length, [&](const RaycastHit& hit) {
    if (!hit.collider || hit.collider->isTrigger) return RayHitAction::Filter;
    const GameObject* go = hit.collider->gameObject();
    if (go->CompareTag("Fragment") || go->transform()->parent() == guardRoot) return RayHitAction::Filter;
    if (!found || hit.distance < nearest.distance) {
      nearest = hit;
      found = true;
    }
    return RayHitAction::Clip;
  });
  return found && !nearest.collider->gameObject()->CompareTag("Player");
}
}  // namespace

bool Police::IsPlayerInMyAttackRange() {
  Player* player = Player::Instance();
  if (!player || !View) return false;
  if (player->HasUniform || player->IsInvisiable) return false;
  const Vector3 spy = player->transform()->position();
  const Vector3 eye = View->transform()->position();
  const Vector3 ahead = ForwardPos ? ForwardPos->position() : eye + View->transform()->forward();
  const float dist = GetHorizontalDistance(spy, eye);
  // Clamped: rounding may push the dot product of two unit vectors past 1, and a NaN angle would
  // pass every comparison below.
  const float cosine =
      std::fmax(-1.0f, std::fmin(1.0f, Vector3::Dot((spy - eye).normalized(), (ahead - eye).normalized())));
  const float angle = std::acos(cosine) * kRad2Deg;
  DebugPlayerDistance = dist;
  DebugPlayerAngle = angle;
  if (dist > CheckDistance || angle > CheckAngle) return false;
  // Looked for at the guard's own height, so a spy on a step is still checked along the floor.
  const Vector3 level(spy.x, eye.y, spy.z);
  const Vector3 direction = level - eye;
  if (direction.sqrMagnitude() <= 0) return true;
  return !ViewBlocked(eye, direction.normalized(), dist, transform());
}

void Police::StartCatch(Player& player) {
  player.IsCatched = true;
  player.UpdateJoyMoveStates();
  ChangeState(PoliceState::CatchPlayer);
  AudioManager::PlayEffect(SoundEffect::Alarm);
}

void Police::DoJump() {
  if (warning) warning->transform()->set_localScale(Vector3());
  // A patrol move still running would drag the body sideways during the jump.
  if (seq.IsActive()) seq.Kill();
  seq = DOTween::Sequence();
  if (View) {
    Transform* body = View->transform();
    seq.Append(DOJump(body, body->position() + Vector3(0, 2.0f, 0), 2.0f, 2, 1.0f));
  } else {
    seq.AppendInterval(1.0f);
  }
  if (warning) seq.Join(DOScale(warning->transform(), Vector3(0.5f, 0.5f, 0.5f), 0.5f));
  // However the jump ends (completed, or cut short by a shock or a strike), the loss follows.
  Ref<Police> self(this);
  seq.AppendCallback([self] {
    if (self) self->OnJumpEnd();
  });
  seq.OnKill([self] {
    if (self) self->OnJumpEnd();
  });
  seq.SetTarget(gameObject());
}

void Police::OnJumpEnd() {
  float delay = 0.0f;
  if (Player* player = Player::Instance())
    if (player->TheEnvConfig) delay = player->TheEnvConfig->config.PoliceCatchLoseDelay;
  Invoke("DelayLose", delay);
}

void Police::DelayLose() {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager) return;
  // A level already decided (won on the stairs, or lost by another guard) keeps its result.
  if (manager->gameState == GameState::Finished) return;
  manager->OnGameLose(LossCause::Caught);
}

void Police::OnCollisionPlayer() {
  if (!IsPlayerInMyAttackRange()) OnBeAttack();
}

void Police::OnBeAttack() {
  if (State != PoliceState::Normal && State != PoliceState::Dizziness) return;
  StopAction();
  ChangeState(PoliceState::Dizziness);
}

}  // namespace tiptoe
