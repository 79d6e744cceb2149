#pragma once
// A guard: walks its path, waits at marked points until a level event releases it, looks for the
// spy every frame and catches it, and reacts to what the level does to it (bumps, shocks, strikes,
// carrying, wind, trapdoors). One small state machine, updated only while the level is running.
//
// Structure a level relies on: the root object carries Police; `View` is the body (its position is
// the guard's position), `Rig` its rigid body, `ViewModel` the figure tipped over when knocked out;
// the "Police"-tagged colliders are direct children of the root, so whoever touches one finds the
// guard as the Police of the touched object's parent.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/guards/police_types.h"
#include "game/player/gun_target.h"

namespace tiptoe {

class Animator;
class GameObject;
class Player;
class Rigidbody;
class Transform;

class Police : public Component, public GunTarget {
  TIPTOE_COMPONENT(Police, Component)

 public:
  // What the spy's gun sees of a guard: knocked out once in PoliceState.Death, aimed at its body,
  // hit at its rigid body, shocked by the bullet.
  Component& AsGunTargetComponent() override { return *this; }
  bool IsKnockedOut() const override;
  Transform* AimBody() const override;
  Transform* HitBody() const override;
  void OnShot() override { OnBeShock(); }

  // A wind blowing on the guard and its push (the wind sets the body's velocity itself).
  struct WindEffect {
    Ref<GameObject> wind;
    Vector3 vec;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Called by traps, the spy's bullet and level relays.
  void OnBeShock();
  void OnBeStrike();
  void KeepSpeed(float countdown, Vector3 speed);
  void ChangeState(PoliceState state);
  void AddWindEffect(GameObject* wind, Vector3 vec);
  void DelWindEffect(GameObject* wind);
  void OnGameEvent(GameEventType type);
  void OnCollisionPlayer();
  void StopAction();
  static float GetHorizontalDistance(Vector3 a, Vector3 b);

  // Vision and catching.
  bool IsPlayerInMyAttackRange();
  // Whether the guard, standing and facing as it does now, would see a spy at `at` with neither a
  // uniform nor invisibility: the rule the catch itself applies, walls hiding what lies behind them.
  bool WouldSee(Vector3 at) const;
  void DoJump();
  void OnJumpEnd();
  void DelayLose();
  void OnBeAttack();

  // Level settings and run-time state, in declared order.
  PoliceState State = PoliceState::Normal;
  float CheckDistance = 7.5f;
  float CheckAngle = 60.0f;
  float MoveSpeed = 1.0f;  // negative: the guard never patrols
  float DizzinessTime = 1.5f;
  float ShockTime = 1.0f;
  float StrikeTime = 1.0f;
  float KeepSpeedCountdown = -1.0f;
  Vector3 KeepSpeedValue;
  float PuzzleTime = 1.0f;
  float StateCountDown = 0.0f;
  bool IsInWind = false;
  Ref<GameObject> View;
  Ref<GameObject> ViewModel;
  Ref<GameObject> InitTransform;
  Ref<Transform> ForwardPos;
  Vector3 InitForward;
  float DebugPlayerDistance = 0.0f;
  float DebugPlayerAngle = 0.0f;
  Ref<GameObject> EffectDizziness;
  Ref<GameObject> EffectShock;
  Ref<GameObject> Indicator;
  Ref<GameObject> warning;
  Ref<GameObject> PuzzleIcon;
  std::vector<Ref<Transform>> Path;
  int32_t CurrentDestIndex = 0;
  int32_t CycleStartIndex = 0;
  int32_t CycleEndIndex = -1;
  Ref<Transform> CurrentDest;
  bool OptForGroupMove = false;
  float AllowPassDestDistance = 10.0f;
  float LastDestDistance = 0.0f;
  std::vector<int32_t> WaitIndexs;
  int32_t WaitIndexIndex = 0;
  Ref<Rigidbody> Rig;
  MoveStyle MoveMode = MoveStyle::Cycle;
  ActionSystem MoveSystem = ActionSystem::Glide;
  GameEventType WaitEventType = GameEventType::PlayerGainKey;
  Sequence seq;
  // Keyed by the wind object; one entry per wind.
  std::vector<WindEffect> WindEffects;
  // How near the spy is to being seen, 0 (nowhere near) to 1 (at the edge of the guard's sight),
  // eased over a few frames. It reddens the vision sector and grows the alarm mark a little, so a
  // player is warned in the moment before a catch. Run time only.
  float Alertness = 0.0f;

 private:
  void UpdateState();
  void PatrolStep();
  void StartCatch(Player& player);
  // Where the spy stands as the guard's eyes measure it; false when there is no spy to look at.
  struct Bearing {
    Vector3 eye;
    Vector3 direction;  // level, from the eye towards the spy
    float distance = 0;
    float angle = 0;
  };
  bool BearingOfSpy(Bearing& bearing) const;
  // Where `spy` stands as the guard's eyes measure it; false when the guard has no body.
  bool BearingOf(Vector3 spy, Bearing& bearing) const;
  bool InSight(const Bearing& spy) const;
  float SightCloseness() const;
  void UpdateAlertness(float dt);
  void TurnViewTowards(Vector3 point);
  void UpdatePoses();
  bool AnyWindStillOn() const;
  void HoldBody();
  void ReleaseBody();
  Transform* PathPoint(int32_t index) const;

  Ref<Animator> animator_;
  // The body is kinematic for the length of a jump (see HoldBody).
  bool bodyHeld_ = false;
};

// Whether the current scene's level is being played (guards decide nothing otherwise).
bool LevelRunning();

}  // namespace tiptoe
