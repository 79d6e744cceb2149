/*
 * Runs a guard as a state machine that patrols, waits, catches the spy and reacts to hits. While
 * the level runs, Update counts the timers down, lets a forced speed override everything else, and
 * otherwise hands the frame to UpdateState, which patrols or looks for the spy. ChangeState sets
 * the countdown and effects that belong to a state before storing it, so states are switched
 * through it. Patrol moves and the shock jump share the one sequence `seq`, which is killed before
 * another takes its place. The animator is fed last, from the state and the motion the frame left
 * behind.
 */
#include "game/guards/police.h"

#include <cmath>
#include <limits>

#include "engine/core/codecs.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/flow/my_game_manager.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Police) {
  t.Field("State", &Police::State);
  t.Field("CheckDistance", &Police::CheckDistance).Min(0);
  t.Field("CheckAngle", &Police::CheckAngle).Range(0, 180);
  t.Field("MoveSpeed", &Police::MoveSpeed);
  t.Field("ShockTime", &Police::ShockTime).Min(0);
  t.Field("PuzzleTime", &Police::PuzzleTime).Min(0);
  t.Field("View", &Police::View).Required();
  t.Field("ViewModel", &Police::ViewModel);
  t.Field("ForwardPos", &Police::ForwardPos).Required();
  t.Field("EffectDizziness", &Police::EffectDizziness);
  t.Field("EffectShock", &Police::EffectShock);
  t.Field("Indicator", &Police::Indicator);
  t.Field("warning", &Police::warning);
  t.Field("PuzzleIcon", &Police::PuzzleIcon);
  t.Field("Path", &Police::Path);
  t.Field("CurrentDestIndex", &Police::CurrentDestIndex).Min(0);
  t.Field("CycleStartIndex", &Police::CycleStartIndex).Min(0);
  // The index is raised before it is compared with this one, so -1 never matches and the route
  // runs to the end of Path.
  t.Field("CycleEndIndex", &Police::CycleEndIndex).Min(-1);
  t.Field("OptForGroupMove", &Police::OptForGroupMove);
  t.Field("AllowPassDestDistance", &Police::AllowPassDestDistance).Min(0);
  t.Field("WaitIndexs", &Police::WaitIndexs).Min(0);
  t.Field("Rig", &Police::Rig);
  t.Field("MoveMode", &Police::MoveMode);
  t.Field("MoveSystem", &Police::MoveSystem);
  t.Field("WaitEventType", &Police::WaitEventType);

  t.Method("OnBeShock", &Police::OnBeShock);
  t.Method("OnBeStrike", &Police::OnBeStrike);
  t.Method("ChangeState", &Police::ChangeState);
  t.Method("OnGameEvent", &Police::OnGameEvent);
  t.Method("OnCollisionPlayer", &Police::OnCollisionPlayer);
  t.Method("StopAction", &Police::StopAction);
  t.Method("DoJump", &Police::DoJump);
  t.Method("OnJumpEnd", &Police::OnJumpEnd);
  t.Method("DelayLose", &Police::DelayLose);
  t.Method("OnBeAttack", &Police::OnBeAttack);
}

namespace {
constexpr float kReachDistance = 0.1f;
// Nearer than this a guard keeps its facing, since the direction to a point almost underfoot
// swings wildly.
constexpr float kTurnDistance = 0.2f;

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

// A scene without a manager counts as not running, which keeps its guards still.
bool LevelRunning() {
  MyGameManager* manager = MyGameManager::Instance();
  return manager && manager->gameState == GameState::Running;
}

// Height is left out, so a path point above or below the body can still be reached: (0, 5, 0) and
// (3, 0, 4) are 5 apart.
float Police::GetHorizontalDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The guard is listed twice, as itself and as a gun target; OnDisable has to undo both.
void Police::OnEnable() {
  RegistryOf<Police>(*world()).Add(this);
  RegistryOf<GunTarget>(*world()).Add(this);
}

void Police::OnDisable() {
  RegistryOf<Police>(*world()).Remove(this);
  RegistryOf<GunTarget>(*world()).Remove(this);
}

bool Police::IsKnockedOut() const { return State == PoliceState::Death; }

Transform* Police::AimBody() const { return View ? View->transform() : nullptr; }

Transform* Police::HitBody() const { return Rig ? Rig->transform() : AimBody(); }

// The starting pose is copied to an object of its own, because View moves away from it. In Cycle
// mode that object joins the path: with three points set in the scene, the post becomes index 3.
void Police::Start() {
  if (View) {
    InitTransform = world()->CreateGameObject(gameObject()->name() + " InitTransform");
    InitTransform->transform()->SetPositionAndRotation(View->transform()->position(), View->transform()->rotation());
    // The loop's last point is the post the guard started from.
    if (MoveMode == MoveStyle::Cycle) Path.push_back(InitTransform->transform());
    InitForward = InitTransform->transform()->forward();
    InitForward.y = 0;
  }
  CurrentDest = PathPoint(CurrentDestIndex);
  // No distance is larger than this, so the passed-by test in PatrolStep cannot succeed before a
  // real distance was measured.
  LastDestDistance = std::numeric_limits<float>::max();
  if (ViewModel) animator_ = ViewModel->GetComponentInChildren<Animator>(true);
  if (!animator_ && View) animator_ = View->GetComponentInChildren<Animator>(true);
}

// An index outside the path gives null, on which PatrolStep stands still.
Transform* Police::PathPoint(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Path.size())) return nullptr;
  return Path[static_cast<size_t>(index)].get();
}

void Police::Update() {
  if (!LevelRunning()) return;
  const float dt = Time::deltaTime();
  // The state's time runs on during a forced speed too, so a state may be due to end on the first
  // frame after it.
  StateCountDown -= dt;
  if (!AnyWindStillOn()) IsInWind = false;
  if (KeepSpeedCountdown > 0) {
    if (Rig) Rig->set_velocity(KeepSpeedValue);
    KeepSpeedCountdown -= dt;
    UpdatePoses();
    return;
  }
  UpdateState();
  UpdateAlertness(dt);
  // PatrolStep may have just chosen a new point, and its physics branch stores no distance at all.
  // Measuring again here means the next frame compares two distances to the same point.
  if (OptForGroupMove && View && CurrentDest)
    LastDestDistance = GetHorizontalDistance(View->transform()->position(), CurrentDest->position());
  UpdatePoses();
}

// A wind counts while its parent object is alive and switched on itself; a wind without a parent
// does not count, and the wind's own active flag is not asked.
bool Police::AnyWindStillOn() const {
  for (const WindEffect& entry : WindEffects) {
    GameObject* wind = entry.wind.get();
    if (!wind || wind->destroyed()) continue;
    GameObject* parent = wind->parentObject();
    if (parent && !parent->destroyed() && parent->activeSelf()) return true;
  }
  return false;
}

void Police::UpdateState() {
  switch (State) {
    case PoliceState::Normal:
      // Sight comes before walking, so a frame that sees the spy makes no patrol step.
      if (IsPlayerInMyAttackRange()) {
        if (Player* player = Player::Instance()) StartCatch(*player);
      } else {
        PatrolStep();
      }
      break;
    case PoliceState::Dizziness:
    case PoliceState::Puzzle:
      if (StateCountDown <= 0) ChangeState(PoliceState::Normal);
      break;
    case PoliceState::Shock:
      if (StateCountDown <= 0) {
        // Leaving Shock first makes the fall below happen once, as Death does nothing in later
        // frames.
        ChangeState(PoliceState::Death);
        // The knocked-out figure falls over.
        if (ViewModel) ViewModel->transform()->Rotate(Vector3(1, 0, 0), 90.0f, Space::Self);
      }
      SetShown(Indicator, false);
      break;
    case PoliceState::Strike:
      if (StateCountDown <= 0) {
        // Stops whatever motion the strike left, so that the patrol starts from rest.
        StopAction();
        ChangeState(PoliceState::Normal);
      }
      break;
    // Three things end the wait: seeing the spy, the spy holding the key if that is the awaited
    // event, or a call to OnGameEvent.
    case PoliceState::WaitEvent:
      if (IsPlayerInMyAttackRange()) {
        if (Player* player = Player::Instance()) StartCatch(*player);
      } else if (WaitEventType == GameEventType::PlayerGainKey) {
        Player* player = Player::Instance();
        if (player && player->HasKey) ChangeState(PoliceState::Normal);
      }
      break;
    case PoliceState::CatchPlayer:
    case PoliceState::Death:
    case PoliceState::Idle:
    case PoliceState::Drop:
      break;
  }
}

void Police::PatrolStep() {
  // A zero speed would make an endless move; like a negative one it keeps the guard at its place.
  if (MoveSpeed <= 0 || IsInWind || !View || !CurrentDest) return;
  Transform* body = View->transform();
  const float d = GetHorizontalDistance(body->position(), CurrentDest->position());
  // In a group a guard can be pushed past its point without coming within 0.1 of it. With a last
  // distance of 0.40, a present one of 0.45 and an allowance of 0.5, it is moving away but near
  // enough, and the point counts as reached.
  const bool reached = d < kReachDistance || (OptForGroupMove && d > LastDestDistance && d < AllowPassDestDistance);
  if (reached) {
    const int32_t count = static_cast<int32_t>(Path.size());
    CurrentDestIndex += 1;
    // CycleEndIndex is exclusive. With four points, a start of 1 and an end of 3, the guard
    // leaving point 2 gets index 3 and turns back to 1, never visiting 3; with an end of -1 it
    // visits 3 and wraps at 4.
    if (CurrentDestIndex >= count || CurrentDestIndex == CycleEndIndex) {
      if (MoveMode == MoveStyle::Dest) {
        // The index stays on the point the guard stands at, so it does not climb on every frame
        // spent there.
        CurrentDestIndex -= 1;
        StopAction();
        return;
      }
      CurrentDestIndex = CycleStartIndex;
    }
    CurrentDest = PathPoint(CurrentDestIndex);
    // With a single point there is nowhere to go on to, so the guard takes up its first facing
    // again and rests.
    if (count == 1) {
      TurnViewTowards(body->position() + InitForward);
      StopAction();
    }
    // The index compared is that of the next point, so an entry of 2 makes the guard wait at the
    // point before it and walk to 2 afterwards. Entries are used up in order; a later one is not
    // looked at until the earlier ones have matched.
    if (WaitIndexIndex < static_cast<int32_t>(WaitIndexs.size()) &&
        WaitIndexs[static_cast<size_t>(WaitIndexIndex)] == CurrentDestIndex) {
      WaitIndexIndex += 1;
      StopAction();
      ChangeState(PoliceState::WaitEvent);
      return;
    }
    if (!CurrentDest) return;
  }
  if (d > kReachDistance) {
    const Vector3 dest = CurrentDest->position();
    const Vector3 target(dest.x, body->position().y, dest.z);
    if (MoveSystem == ActionSystem::Physic) {
      if (Rig) {
        Vector3 toward = target - Rig->position();
        toward.y = 0;
        Vector3 velocity = toward.normalized() * (MoveSpeed * 2.0f);
        // The fall speed is kept, otherwise gravity would be cancelled on every frame of walking.
        velocity.y = Rig->velocity().y;
        Rig->set_velocity(velocity);
      }
      if (d > kTurnDistance) TurnViewTowards(target);
      return;
    }
    // One tween covers the whole leg; while it runs, only the facing is updated.
    if (seq.IsActive()) {
      if (d > kTurnDistance) TurnViewTowards(target);
      LastDestDistance = d;
      return;
    }
    seq.Kill();
    seq = DOTween::Sequence();
    // The duration follows from distance and speed: 6 units at speed 2 take 3 seconds.
    seq.Append(DOMove(body, target, d / MoveSpeed));
    seq.SetTarget(gameObject());
  }
  LastDestDistance = d;
}

void Police::TurnViewTowards(Vector3 point) {
  if (!View) return;
  Transform* body = View->transform();
  Vector3 toward = point - body->position();
  toward.y = 0;
  // Facing a point straight above or below would tip the body over; keep the facing instead.
  if (toward.sqrMagnitude() < 1e-8f) return;
  body->LookAt(body->position() + toward);
}

// Entering a timed state again restarts its countdown. DoJump runs while State still holds the old
// value.
void Police::ChangeState(PoliceState state) {
  switch (state) {
    case PoliceState::CatchPlayer:
      DoJump();
      break;
    case PoliceState::Dizziness:
      StateCountDown = DizzinessTime;
      break;
    case PoliceState::Shock:
      StateCountDown = ShockTime;
      break;
    case PoliceState::Strike:
      StateCountDown = StrikeTime;
      break;
    case PoliceState::Puzzle:
      StateCountDown = PuzzleTime;
      break;
    case PoliceState::Drop: {
      // Returning here leaves state and effects untouched: a dizzy, knocked out or already
      // dropping guard does not drop.
      if (State == PoliceState::Dizziness || State == PoliceState::Death || State == PoliceState::Drop) return;
      const int layer = LayerMask::NameToLayer("ForceDrop");
      if (layer >= 0)
        for (GameObject* go : gameObject()->Hierarchy(false)) go->set_layer(layer);
      break;
    }
    default:
      break;
  }
  // Each effect is set from the new state alone, so those of the state being left go out without a
  // separate step.
  SetShown(EffectDizziness, state == PoliceState::Dizziness);
  SetShown(EffectShock, state == PoliceState::Shock);
  SetShown(PuzzleIcon, state == PoliceState::Puzzle);
  State = state;
  UpdatePoses();
}

void Police::StopAction() {
  if (seq.IsActive()) seq.Kill();
  if (MoveSystem == ActionSystem::Physic && Rig) {
    Rig->set_velocity(Vector3());
    Rig->set_angularVelocity(Vector3());
  }
}

// A second shock during the first does not jump again but restarts the countdown; a knocked out
// guard ignores it.
void Police::OnBeShock() {
  if (State != PoliceState::Shock && State != PoliceState::Death) {
    StopAction();
    if (View) {
      Transform* body = View->transform();
      seq = DOTween::Sequence();
      seq.Append(DOJump(body, body->position() + Vector3(0, 0.2f, 0), 2.0f, 2, 1.0f));
      seq.SetTarget(gameObject());
      HoldBody();
      // The sequence may outlive the guard, so the callback holds a Ref it can test instead of a
      // bare pointer.
      Ref<Police> self(this);
      // Tied to the kill, so a jump cut short by StopAction or OnBeStrike gives the body back as
      // well.
      seq.OnKill([self] {
        if (self) self->ReleaseBody();
      });
    }
  }
  if (State != PoliceState::Death) ChangeState(PoliceState::Shock);
}

// A jump tween moves the body. Left dynamic, the body would gather gravity's pull all through the
// jump while the tween holds it up, and drop like a stone (or drift) the moment the tween lets go.
// Kinematic, it follows the tween exactly and goes back to the physics at rest where the jump left it.
void Police::HoldBody() {
  // A body that was kinematic already is not marked as held, so ReleaseBody will not make it
  // dynamic.
  if (!Rig || Rig->isKinematic) return;
  Rig->isKinematic = true;
  bodyHeld_ = true;
}

void Police::ReleaseBody() {
  if (!bodyHeld_) return;
  bodyHeld_ = false;
  if (!Rig) return;
  Rig->isKinematic = false;
  Rig->set_velocity(Vector3());
  Rig->set_angularVelocity(Vector3());
}

void Police::OnBeStrike() {
  if (State != PoliceState::Shock && State != PoliceState::Death) ChangeState(PoliceState::Strike);
  // The sequence ends in every state, so a strike during a shock stops the jump while the shock's
  // countdown goes on.
  if (seq.IsActive()) seq.Kill();
}

// The latest call replaces the earlier one; a countdown of zero or less ends the forced speed.
void Police::KeepSpeed(float countdown, Vector3 speed) {
  KeepSpeedCountdown = countdown;
  KeepSpeedValue = speed;
}

// Each wind has one entry, so a repeated call only updates its vector.
void Police::AddWindEffect(GameObject* wind, Vector3 vec) {
  if (!wind) return;
  for (WindEffect& entry : WindEffects)
    if (entry.wind.get() == wind) {
      entry.vec = vec;
      return;
    }
  WindEffects.push_back({wind, vec});
}

void Police::DelWindEffect(GameObject* wind) {
  std::erase_if(WindEffects, [wind](const WindEffect& entry) { return wind && entry.wind.get() == wind; });
}

void Police::OnGameEvent(GameEventType type) {
  // Events reaching a guard that is not waiting are dropped, not kept for later.
  if (State != PoliceState::WaitEvent) return;
  if (type == GameEventType::StartPuzzle)
    ChangeState(PoliceState::Puzzle);
  else if (type == GameEventType::StopWait)
    ChangeState(PoliceState::Normal);
}

void Police::UpdatePoses() {
  Animator* animator = animator_.get();
  if (!animator) return;
  bool walking = false;
  if (State == PoliceState::Normal && KeepSpeedCountdown <= 0 && !IsInWind) {
    if (MoveSystem == ActionSystem::Glide) {
      // A gliding body is moved by its tween, so the tween is asked, not the velocity.
      walking = seq.IsPlaying();
    } else if (Rig) {
      Vector3 v = Rig->velocity();
      // The limit is on the squared speed, so walking shows above 0.1 units per second; falling
      // does not count.
      walking = v.x * v.x + v.z * v.z > 0.01f;
    }
  }
  animator->SetBool("walk", walking);
  animator->SetBool("alarm", State == PoliceState::CatchPlayer || State == PoliceState::Puzzle);
  animator->SetBool("dizzy", State == PoliceState::Dizziness);
  animator->SetBool("shocked", State == PoliceState::Shock);
  animator->SetBool("dead", State == PoliceState::Death);
}

}  // namespace tiptoe
