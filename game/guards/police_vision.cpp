// The guard's eyes and its one way of winning: the vision test, the catch with its alarm jump and
// the delayed loss, and the bump when the spy runs into a guard that does not see it.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/config/assets/env_config_asset.h"
#include "game/flow/my_game_manager.h"
#include "game/guards/guard_sight.h"
#include "game/guards/police.h"
#include "game/player/player.h"

namespace tiptoe {

namespace {
constexpr float kRad2Deg = 57.29578f;
// How far beyond its range and its half-angle a guard starts to grow wary of the spy.
constexpr float kWarnDistance = 1.5f;
constexpr float kWarnAngle = 15.0f;
// Wariness rises within a fifth of a second and fades in half a second.
constexpr float kAlertRise = 6.0f;
constexpr float kAlertFall = 2.0f;
// The alarm mark at full wariness; the catch grows it to 0.5.
constexpr float kWarnScale = 0.25f;
}  // namespace

bool Police::BearingOfSpy(Bearing& bearing) const {
  Player* player = Player::Instance();
  if (!player || !View) return false;
  if (player->HasUniform || player->IsInvisiable) return false;
  return BearingOf(player->transform()->position(), bearing);
}

bool Police::BearingOf(Vector3 spy, Bearing& bearing) const {
  if (!View) return false;
  const Vector3 eye = View->transform()->position();
  const Vector3 ahead = ForwardPos ? ForwardPos->position() : eye + View->transform()->forward();
  // Clamped: rounding may push the dot product of two unit vectors past 1, and a NaN angle would
  // pass every comparison after it.
  const float cosine =
      std::fmax(-1.0f, std::fmin(1.0f, Vector3::Dot((spy - eye).normalized(), (ahead - eye).normalized())));
  bearing.eye = eye;
  // Looked for at the guard's own height, so a spy on a step is still checked along the floor.
  bearing.direction = Vector3(spy.x, eye.y, spy.z) - eye;
  bearing.distance = GetHorizontalDistance(spy, eye);
  bearing.angle = std::acos(cosine) * kRad2Deg;
  return true;
}

bool Police::IsPlayerInMyAttackRange() {
  Bearing spy;
  if (!BearingOfSpy(spy)) return false;
  DebugPlayerDistance = spy.distance;
  DebugPlayerAngle = spy.angle;
  return InSight(spy);
}

bool Police::WouldSee(Vector3 at) const {
  Bearing spy;
  return BearingOf(at, spy) && InSight(spy);
}

bool Police::InSight(const Bearing& spy) const {
  if (spy.distance > CheckDistance || spy.angle > CheckAngle) return false;
  if (spy.direction.sqrMagnitude() <= 0) return true;
  return SightReach(spy.eye, spy.direction, spy.distance, transform()) >= spy.distance;
}

float Police::SightCloseness() const {
  Bearing spy;
  if (!BearingOfSpy(spy)) return 0;
  const float byDistance = Mathf::Clamp01((CheckDistance + kWarnDistance - spy.distance) / kWarnDistance);
  const float byAngle = Mathf::Clamp01((CheckAngle + kWarnAngle - spy.angle) / kWarnAngle);
  const float closeness = std::fmin(byDistance, byAngle);
  if (closeness <= 0 || spy.direction.sqrMagnitude() <= 0) return closeness;
  // A spy behind a wall is in no danger, however near.
  return SightReach(spy.eye, spy.direction, spy.distance, transform()) >= spy.distance ? closeness : 0;
}

void Police::UpdateAlertness(float dt) {
  const bool watching = State == PoliceState::Normal || State == PoliceState::WaitEvent;
  const float target = watching ? SightCloseness() : 0;
  const float rate = target > Alertness ? kAlertRise : kAlertFall;
  Alertness = Mathf::MoveTowards(Alertness, target, rate * dt);
  // During the catch the alarm jump grows the mark.
  if (warning && State != PoliceState::CatchPlayer)
    warning->transform()->set_localScale(Vector3::one() * (Alertness * kWarnScale));
}

void Police::StartCatch(Player& player) {
  player.IsCatched = true;
  player.UpdateJoyMoveStates();
  ChangeState(PoliceState::CatchPlayer);
  AudioManager::PlayEffect(SoundEffect::Alarm);
}

void Police::DoJump() {
  // The mark grows on from the size the wariness gave it (none when the catch came unwarned).
  if (warning) warning->transform()->set_localScale(Vector3::one() * (Alertness * kWarnScale));
  // A patrol move still running would drag the body sideways during the jump.
  if (seq.IsActive()) seq.Kill();
  seq = DOTween::Sequence();
  if (View) {
    Transform* body = View->transform();
    // Two hops of 2 that land where they took off: the guard stays on its floor.
    seq.Append(DOJump(body, body->position(), 2.0f, 2, 1.0f));
    HoldBody();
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
    if (!self) return;
    self->ReleaseBody();
    self->OnJumpEnd();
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
