/*
 * Runs the spy of a level: calls from traps, pickups and guards and events from the progress
 * record change its flags and State, and Update turns those into steering, gun, pose and sound.
 * Awake reads the stage number and subscribes to the record; Start then notes the body's
 * constraints and dresses the figure. State, IsCatched and StrikeObjectsEffects together decide in
 * UpdateJoyMoveStates whether the joystick steers. A shock starts a countdown that Update turns
 * into a loss. constraints_ holds the constraints of an ungripped body, which UpdateStrikeEffect
 * puts back once no gripping trap runs.
 */
#include "game/player/player.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/core/world_events.h"
#include "engine/input/haptics.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/audio/audio_manager.h"
#include "game/config/assets/env_config_asset.h"
#include "game/flow/my_game_manager.h"
#include "game/play/stage_names.h"
#include "game/player/bullet.h"
#include "game/player/gift_box_effect.h"
#include "game/player/joy_move.h"
#include "game/player/strike_contact.h"
#include "game/player/top_keeper_base.h"
#include "game/progress/player_data.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

// Scene data reaches these members by the strings, so a renamed C++ member has to keep its old
// string or the data must change with it.
TIPTOE_DEFINE_COMPONENT(Player) {
  t.Field("EffectShock", &Player::EffectShock);
  t.Field("EffectUniform", &Player::EffectUniform);
  t.Field("EffectGainKey", &Player::EffectGainKey);
  t.Field("EffectUseKey", &Player::EffectUseKey);
  t.Field("EffectGiftBox", &Player::EffectGiftBox);
  t.Field("AlphaShader", &Player::AlphaShader);
  t.Field("DefaultAvatar", &Player::DefaultAvatar).Required();
  t.Field("ViewUniform", &Player::ViewUniform);
  t.Field("Avatars", &Player::Avatars);
  t.Field("Top", &Player::Top);
  t.Field("ShockTime", &Player::ShockTime).Min(0);
  t.Field("TheEnvConfig", &Player::TheEnvConfig).Required();
  t.Field("ViewGun", &Player::ViewGun);
  t.Field("Bullet", &Player::Bullet);
  t.Field("GunDistance", &Player::GunDistance).Min(0);
  t.Field("MaxGunHideCountdown", &Player::MaxGunHideCountdown).Min(0);
  t.Method("OnEquipGun", &Player::OnEquipGun);
  t.Method("OnBeShock", &Player::OnBeShock);
  t.Method("ChangeState", &Player::ChangeState);
  t.Method("ForceDrop", &Player::ForceDrop);
  t.Method("OnGainKey", &Player::OnGainKey);
  t.Method("OnUseKey", &Player::OnUseKey);
  t.Method("OnGainUniform", &Player::OnGainUniform);
  t.Method("OnGainGift", &Player::OnGainGift);
  t.Method("OnBeCatched", &Player::OnBeCatched);
  t.Method("OnUseItemCard", &Player::OnUseItemCard);
  t.Method("SetAvatar", &Player::SetAvatar);
  t.Method("UpdateJoyMoveStates", &Player::UpdateJoyMoveStates);
  t.Method("OnGameWin", &Player::OnGameWin);
  t.Method("OnGameLose", &Player::OnGameLose);
  t.Method("GoNextScene", &Player::GoNextScene);
  t.Method("ResetCurrentScene", &Player::ResetCurrentScene);
  t.Method("EnableFixY", &Player::EnableFixY);
  t.Method("StopAction", &Player::StopAction);
}

namespace {

// Slower than this the figure stands rather than walks.
constexpr float kWalkSpeed = 0.2f;

// The effect and view references are optional; an unset one is skipped here so the callers need no
// checks of their own.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void Player::FollowRecord(bool on) {
  if (!world()) return;
  WorldEvents& events = world()->GetSystem<WorldEvents>();
  // Heard is overloaded, so these typed pointers pick the overload for each event; the same
  // pointers serve to subscribe and to unsubscribe.
  void (Player::*used)(const ItemCardUsed&) = &Player::Heard;
  void (Player::*worn)(const SkinChanged&) = &Player::Heard;
  if (on) {
    events.Of<ItemCardUsed>().Subscribe(this, used);
    events.Of<SkinChanged>().Subscribe(this, worn);
  } else {
    events.Of<ItemCardUsed>().Unsubscribe(this, used);
    events.Of<SkinChanged>().Unsubscribe(this, worn);
  }
}

void Player::Awake() {
  currentStage_ = StageNumber(world()->activeSceneName());
  FollowRecord(true);
}

void Player::Start() {
  instance_.reset(this);
  rigidbody_.reset(GetComponent<tiptoe::Rigidbody>());
  // Taken before any trap can replace the body's constraints, since this is the set that
  // UpdateStrikeEffect restores.
  if (rigidbody_) constraints_ = rigidbody_->constraints;
  // SetAvatar destroys whatever ViewNormal holds, so the default figure has to be in place first.
  // Skin 0 equals the initial currentAvatar_, so SetAvatar(0) returns at once and the default
  // figure stays.
  ViewNormal = DefaultAvatar;
  MyGameManager* manager = MyGameManager::Instance();
  tiptoe::PlayerData* record = manager && manager->PlayerData ? manager->PlayerData : &PlayerData::Instance();
  SetAvatar(record->currentSkin);
  State = PlayerState::Normal;
  // SetAvatar reaches its own UpdateCollider call only when it really changes the figure, so the
  // walls get their material here for skin 0 or a refused id.
  UpdateCollider();
}

void Player::OnDestroy() {
  FollowRecord(false);
  shockTween_.Kill();
  // Another spy may already have registered itself in its Start; only the spy still registered
  // clears the reference.
  if (instance_.get() == this) instance_.reset();
}

tiptoe::JoyMove* Player::JoyMove() const { return GetComponent<tiptoe::JoyMove>(); }

GameObject* Player::CurrentView() const { return HasUniform ? ViewUniform.get() : ViewNormal.get(); }

Renderer* Player::currentRanderer() const {
  GameObject* view = CurrentView();
  return view ? view->GetComponent<Renderer>() : nullptr;
}

// Adds up the winds whose source still exists and sits under an active parent, so switching the
// parent off stops the push without DelWindEffect. Winds of (1, 0, 0) and (0, 0, 2) give (1, 0,
// 2).
Vector3 Player::VelocityByWind() const {
  Vector3 sum;
  for (const WindEffect& wind : WindEffects) {
    GameObject* source = wind.source.get();
    if (!source) continue;
    GameObject* parent = source->parentObject();
    if (!parent || !parent->activeInHierarchy()) continue;
    sum = sum + wind.velocity;
  }
  return sum;
}

float Player::GetHorizontalDistance(Vector3 pos1, Vector3 pos2) {
  const float dx = pos1.x - pos2.x;
  const float dz = pos1.z - pos2.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The State test must come before ChangeState, which overwrites State. A spy that is not Normal
// gets no jolt, yet it still enters Shock and its countdown starts afresh.
void Player::OnBeShock() {
  if (State == PlayerState::Normal) {
    shockTween_.Kill();
    // Two hops of height 2 within one second, ending 0.2 above the position at the moment of the
    // shock.
    Tween jolt = DOJump(transform(), transform()->position() + Vector3{0, 0.2f, 0}, 2.0f, 2, 1.0f);
    shockTween_ = DOTween::Sequence();
    shockTween_.Append(jolt);
    shockTween_.SetTarget(this);
  }
  ChangeState(PlayerState::Shock);
  UpdateJoyMoveStates();
  AudioManager::PlayEffect(SoundEffect::Shock);
}

// Drop is accepted only from Normal; from any other state the request is ignored and State stays.
// Entering Shock reloads StateCountDown from ShockTime, which Update then counts down.
void Player::ChangeState(PlayerState state) {
  if (state == PlayerState::Drop) {
    if (State != PlayerState::Normal) return;
    ForceDrop();
  }
  if (state == PlayerState::Shock) StateCountDown = ShockTime;
  // The shock's sparks show once the shock is over, over the knocked-out spy.
  SetActive(EffectShock, State == PlayerState::Shock);
  State = state;
}

void Player::ForceDrop() {
  const int layer = LayerMask::NameToLayer("ForceDrop");
  if (layer < 0) {
    Log::Error("Player: the project has no layer named \"ForceDrop\"; the spy keeps its layers");
    return;
  }
  // The whole hierarchy changes layer, not just the root, because colliders on child objects
  // collide by their own object's layer.
  for (GameObject* go : gameObject()->Hierarchy(true)) go->set_layer(layer);
}

// There is one entry per source: a second call replaces the velocity instead of adding to it, so
// (1, 0, 0) followed by (2, 0, 0) leaves (2, 0, 0).
void Player::AddWindEffect(GameObject* Wind, Vector3 vec) {
  if (!Wind) return;
  for (WindEffect& wind : WindEffects)
    if (wind.source.get() == Wind) {
      wind.velocity = vec;
      return;
    }
  WindEffects.push_back(WindEffect{Ref<GameObject>(Wind), vec});
}

void Player::DelWindEffect(GameObject* Wind) {
  for (auto it = WindEffects.begin(); it != WindEffects.end(); ++it)
    if (it->source.get() == Wind) {
      WindEffects.erase(it);
      return;
    }
}

// The contact is listed before UpdateJoyMoveStates runs, because a non-empty list is what blocks
// steering. While gripped, the body can still move along x and z and turn about y, but it cannot
// rise, fall or tip over.
void Player::OnEnterStrike(StrikeContact* so) {
  if (!so) return;
  StrikeObjectsEffects.push_back(Ref<StrikeContact>(so));
  UpdateJoyMoveStates();
  if (tiptoe::JoyMove* joy = JoyMove()) joy->ChagneVelocity(VelocityByWind(), true);
  if (rigidbody_)
    rigidbody_->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                              RigidbodyConstraints::FreezeRotationZ;
}

// Leaving one contact does not free the spy by itself: UpdateStrikeEffect keeps the grip as long
// as another listed contact has a running trap.
void Player::OnExitStrike(StrikeContact* so) {
  for (auto it = StrikeObjectsEffects.begin(); it != StrikeObjectsEffects.end(); ++it)
    if (it->get() == so) {
      StrikeObjectsEffects.erase(it);
      break;
    }
  if (tiptoe::JoyMove* joy = JoyMove()) joy->ChagneVelocity(VelocityByWind(), true);
  UpdateStrikeEffect();
}

// One running trap keeps every grip. Otherwise the list is emptied, which also drops contacts that
// were destroyed or never reported an exit, and steering and constraints are restored. Update
// calls this each frame, so with no grip constraints_ is written to the body again every frame.
void Player::UpdateStrikeEffect() {
  for (const Ref<StrikeContact>& so : StrikeObjectsEffects)
    if (so && so->TrapRunning()) return;
  StrikeObjectsEffects.clear();
  UpdateJoyMoveStates();
  if (rigidbody_) rigidbody_->constraints = constraints_;
}

// Steering is allowed only when the spy is not caught, not in Shock, Step or Drop, and not
// gripped. Call it after changing any of these. A blocked spy is handed the wind's velocity, so
// wind still carries it.
void Player::UpdateJoyMoveStates() {
  tiptoe::JoyMove* joy = JoyMove();
  const bool held = State == PlayerState::Shock || State == PlayerState::Step || State == PlayerState::Drop;
  if (!IsCatched && !held && StrikeObjectsEffects.empty()) {
    if (joy) joy->running = true;
    return;
  }
  // A dropping spy keeps its velocity and falls.
  if (State != PlayerState::Drop && joy) joy->ChagneVelocity(VelocityByWind(), true);
  if (joy) joy->running = false;
}

void Player::OnGainKey() {
  HasKey = true;
  SetActive(EffectGainKey, true);
  SDKManager::instance().sendGameActEvent("Key");
}

void Player::OnUseKey() {
  HasKey = false;
  // The key shown on the spy is the key it carries: once used, it is gone.
  SetActive(EffectGainKey, false);
  SetActive(EffectUseKey, true);
}

void Player::OnGainUniform() {
  // From here CurrentView returns the uniform figure and CanBeCatched is false.
  HasUniform = true;
  SetActive(EffectUniform, true);
  SetActive(ViewNormal, false);
  SetActive(ViewUniform, true);
}

void Player::OnGainGift() {
  ++GiftCount;
  if (EffectGiftBox) EffectGiftBox->ShowEffect();
  MyGameManager* manager = MyGameManager::Instance();
  tiptoe::PlayerData* record = manager && manager->PlayerData ? manager->PlayerData : &PlayerData::Instance();
  record->AddChance();
}

void Player::OnBeCatched() {
  IsCatched = true;
  UpdateJoyMoveStates();
}

void Player::OnUseItemCard(ItemType item) {
  switch (item) {
    case ItemType::SMALLER_POTION:
      // The scale is set, not multiplied, so a second potion leaves the spy at half size.
      transform()->set_localScale(Vector3{0.5f, 0.5f, 0.5f});
      break;
    case ItemType::STEALTH_POTION:
      // The look goes to the figure shown at this moment; IsInvisiable is set even when there is
      // no figure to change.
      IsInvisiable = true;
      // Our figures are built from several parts, so every renderer of the current view turns
      // see-through, not only one on the view's own object.
      if (GameObject* view = CurrentView()) {
        const auto renderers = view->GetComponentsInChildren<Renderer>(true);
        if (!renderers.empty()) SetActive(EffectUniform, true);
        for (Renderer* renderer : renderers)
          for (const auto& material : renderer->materials()) {
            if (!material->set_shader(AlphaShader))
              Log::Error("Player: no shader named \"" + AlphaShader + "\" for the stealth look");
            material->SetFloat("_AlphaScale", 0.3f);
          }
      }
      break;
    case ItemType::GUN:
      OnEquipGun();
      break;
  }
}

// Swaps the normal figure for a new instance of the skin's template. With 5 avatars, ids 0 to 4
// are in range, and 5 is refused before the list is indexed.
void Player::SetAvatar(int avatarID) {
  if (avatarID == currentAvatar_) return;
  if (avatarID < 0 || static_cast<size_t>(avatarID) >= Avatars.size() || !Avatars[avatarID]) {
    Log::Error("Player: no avatar for skin " + std::to_string(avatarID) + " (the spy has " +
               std::to_string(Avatars.size()) + " avatars); keeping avatar " + std::to_string(currentAvatar_));
    return;
  }
  GameObject* avatar = world()->Instantiate(*Avatars[avatarID], transform());
  if (!avatar) {
    Log::Error("Player: the avatar of skin " + std::to_string(avatarID) + " could not be made");
    return;
  }
  // Recorded only once the instance exists, so a failed attempt can be repeated with the same id.
  currentAvatar_ = avatarID;
  if (ViewNormal) world()->Destroy(ViewNormal.get());
  avatar->set_layer(gameObject()->layer());
  // Under the uniform the new figure waits hidden until the uniform is gone.
  if (HasUniform) avatar->SetActive(false);
  ViewNormal.reset(avatar);
  UpdateCollider();
}

void Player::UpdateCollider() {
  GameObject* wall = world()->Find("Wall");
  if (!wall || !TheEnvConfig || !TheEnvConfig->config.WallPhysicMaterial) return;
  for (Collider* collider : wall->GetComponentsInChildren<Collider>(true))
    collider->material = *TheEnvConfig->config.WallPhysicMaterial;
}

void Player::Update() {
  // Rebuilt before UpdateGun, which picks its target from this list.
  AllPolice = RegistryOf<GunTarget>(*world()).items();
  UpdateStrikeEffect();
  StateCountDown -= world()->deltaTime();
  // The countdown must fall below zero, not just reach it: with ShockTime 1 and frames of 0.25 s,
  // the fourth frame gives 0 and the fifth ends the shock. Moving to Lose first keeps the loss
  // from being reported again next frame.
  if (State == PlayerState::Shock && StateCountDown < 0) {
    ChangeState(PlayerState::Lose);
    if (MyGameManager* manager = MyGameManager::Instance()) manager->OnGameLose(LossCause::Shocked);
  }
  UpdateGun();
  UpdatePose();
  PlayFootsteps();
}

void Player::PlayFootsteps() {
  const Vector3 v = rigidbody_ ? rigidbody_->velocity() : Vector3{};
  tiptoe::JoyMove* joy = JoyMove();
  const bool walking = isOnGound && State == PlayerState::Normal && !IsCatched && joy && joy->running;
  // Only horizontal speed counts, so falling makes no steps: (3, -9, 4) gives 5. When the spy is
  // not walking, Advance still runs, with speed 0.
  const float speed = walking ? std::sqrt(v.x * v.x + v.z * v.z) : 0.0f;
  if (footsteps_.Advance(speed, world()->deltaTime())) AudioManager::PlayEffect(SoundEffect::Step);
}

void Player::UpdatePose() {
  // Looked up every frame, since a uniform or a new skin replaces the figure and its animator.
  GameObject* view = CurrentView();
  Animator* animator = view ? view->GetComponentInChildren<Animator>() : nullptr;
  if (!animator) return;
  const Vector3 v = rigidbody_ ? rigidbody_->velocity() : Vector3{};
  const bool moving = std::sqrt(v.x * v.x + v.z * v.z) > kWalkSpeed;
  tiptoe::JoyMove* joy = JoyMove();
  animator->SetBool("walk", moving && joy && joy->running);
  animator->SetBool("alarm", IsCatched);
  animator->SetBool("dizzy", State == PlayerState::Drop);
  animator->SetBool("shocked", State == PlayerState::Shock);
  animator->SetBool("knockedout", State == PlayerState::Lose);
}

void Player::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  // The match is by part of the name: "Floor_2" and "groundfloor" count, "FLOOR" does not. Once
  // isOnGound is set, later floor contacts skip this block.
  if (!isOnGound && other &&
      (other->name().find("Floor") != std::string::npos || other->name().find("floor") != std::string::npos)) {
    isOnGound = true;
    if (TopKeeperBase* keeper = TopKeeperBase::Current(*world())) {
      const float height = Top ? Top->position().y : transform()->position().y;
      keeper->transform()->set_position(Vector3{0, height, 0});
    }
  }
  MyGameManager* manager = MyGameManager::Instance();
  tiptoe::PlayerData* record = manager && manager->PlayerData ? manager->PlayerData : &PlayerData::Instance();
  // Outside the landing block, so every new contact ticks, walls included.
  if (record->vibration) Haptics::SelectionTick();
}

void Player::LoadScene(const std::string& name) { SceneManager::LoadScene(name); }

void Player::OnGameWin() {
  Log::Info("Player Win");
  GoNextScene();
}

void Player::OnGameLose() {
  Log::Info("Player Lose");
  ResetCurrentScene();
}

// The name is the prefix plus a number: from stage 4 it ends in 5. Nothing here checks that such a
// scene exists.
void Player::GoNextScene() { LoadScene(std::string(STAGE_PREFIX) + std::to_string(currentStage_ + 1)); }
void Player::ResetCurrentScene() { LoadScene(std::string(STAGE_PREFIX) + std::to_string(currentStage_)); }

// Changes only the recorded set, leaving other frozen axes alone; the body receives it from
// UpdateStrikeEffect once no trap grips the spy.
void Player::EnableFixY(bool bFix) {
  constraints_ = bFix ? (constraints_ | RigidbodyConstraints::FreezePositionY)
                      : (constraints_ & ~RigidbodyConstraints::FreezePositionY);
}

// Stops the jolt only; State and the shock countdown run on.
void Player::StopAction() {
  if (shockTween_.IsActive()) shockTween_.Kill();
}

// Looks for the manager in the given world instead of using the shared instance. The Finished test
// comes first because gameResult and lossCause are read only for a decided level.
std::string LevelOutcome(World& world) {
  auto* manager = world.FindObjectOfType<MyGameManager>();
  if (!manager || manager->gameState != GameState::Finished) return "";
  if (manager->gameResult) return "won";
  return std::string(LossWord(manager->lossCause));
}

}  // namespace tiptoe
