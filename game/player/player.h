#pragma once
// The spy. It holds its condition, what it carries (key, uniform, gifts), its look (the avatar of
// the worn skin, the uniform, the stealth look), the winds pushing it and the trap objects gripping
// it. Traps, pickups, stairs and guards act on the spy only through the operations below; the spy
// in turn allows or blocks joystick steering, loses the level when a shock runs out and applies
// item cards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/audio/footsteps.h"
#include "game/config/game_enums.h"
#include "game/play/game_state.h"
#include "game/play/stage_names.h"
#include "game/player/player_state.h"
#include "game/progress/economy_events.h"

namespace tiptoe {

class Bullet;
class EnvConfigAsset;
class GiftBoxEffect;
class JoyMove;
class Renderer;
class GunTarget;
class StrikeContact;
class World;

// A wind's push on the spy, by wind source.
struct WindEffect {
  Ref<GameObject> source;
  Vector3 velocity;
};

class Player : public Component {
  TIPTOE_COMPONENT(Player, Component)

 public:
  static constexpr const char* STAGE_PREFIX = kStagePrefix.data();

  // The spy of the current scene, or none.
  static Player* Instance() { return instance_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& collision) override;

  // Called by traps, pickups, stairs and guards.
  void OnBeShock();
  void ChangeState(PlayerState state);
  void ForceDrop();
  void AddWindEffect(GameObject* Wind, Vector3 vec);
  void DelWindEffect(GameObject* Wind);
  void OnEnterStrike(StrikeContact* so);
  void OnExitStrike(StrikeContact* so);
  void OnGainKey();
  void OnUseKey();
  void OnGainUniform();
  void OnGainGift();
  void OnBeCatched();
  void OnUseItemCard(ItemType item);
  // The gun: armed for one shot; the shot goes off the first frame a guard can be aimed at.
  void OnEquipGun();
  // The last guard in the guard list that is awake, within range at the muzzle height and in a
  // clear line; none when there is none.
  GunTarget* GetNearestCanAttackPolice() const;
  bool IsPoliceInMyGunRange(GunTarget* police) const;
  // An id outside Avatars is refused with an error line; the current avatar stays.
  void SetAvatar(int avatarID);
  void UpdateJoyMoveStates();
  void UpdateStrikeEffect();
  void UpdateCollider();

  // Operations scene data may bind.
  void OnGameWin();
  void OnGameLose();
  void GoNextScene();
  void ResetCurrentScene();
  void EnableFixY(bool bFix);
  void StopAction();

  static float GetHorizontalDistance(Vector3 pos1, Vector3 pos2);

  // Derived values.
  GameObject* CurrentView() const;
  Renderer* currentRanderer() const;
  bool CanBeCatched() const { return !IsInvisiable && !HasUniform; }
  Vector3 VelocityByWind() const;
  tiptoe::Rigidbody* Rigidbody() const { return rigidbody_.get(); }
  tiptoe::JoyMove* JoyMove() const;
  int currentStage() const { return currentStage_; }
  int currentAvatar() const { return currentAvatar_; }
  RigidbodyConstraints recordedConstraints() const { return constraints_; }

  Ref<GameObject> EffectShock, EffectUniform, EffectGainKey, EffectUseKey;
  Ref<GiftBoxEffect> EffectGiftBox;
  std::string AlphaShader = "Tiptoe/SeeThrough";  // see-through look of the stealth potion
  Ref<GameObject> DefaultAvatar;                  // the avatar of skin 0, present in the scene
  Ref<GameObject> ViewNormal;                     // the avatar in use
  Ref<GameObject> ViewUniform;
  std::vector<Ref<GameObject>> Avatars;  // avatar template per skin id
  std::vector<GunTarget*> AllPolice;     // every guard of the scene, rebuilt each frame
  bool isOnGound = false;
  Ref<Transform> Top;
  float ShockTime = 1.0f;
  float StateCountDown = 0.0f;
  PlayerState State = PlayerState::Normal;
  std::vector<WindEffect> WindEffects;
  std::vector<Ref<StrikeContact>> StrikeObjectsEffects;
  std::shared_ptr<EnvConfigAsset> TheEnvConfig;
  bool HasKey = false;
  bool HasUniform = false;
  bool IsInvisiable = false;
  bool IsCatched = false;
  int GiftCount = 0;
  Ref<GameObject> ViewGun;
  Ref<tiptoe::Bullet> Bullet;
  Ref<Transform> FixLookAt;
  float GunDistance = 15.0f;
  bool IsEquipGun = false;
  float MaxGunHideCountdown = 1.0f;
  float GunHideCountdown = -1.0f;

 private:
  // A card spent or a skin put on in the record acts on the spy.
  void Heard(const ItemCardUsed& e) { OnUseItemCard(e.item); }
  void Heard(const SkinChanged& e) { SetAvatar(e.skin); }
  void FollowRecord(bool on);
  void LoadScene(const std::string& name);
  // The figure's pose follows the spy's condition: idle, walk, alarm (caught), dizzy (falling),
  // shocked, knocked out.
  void UpdatePose();
  // The gun's share of the frame: show the gun, fire when armed and a guard is in the sight, and
  // keep facing the target while the bullet flies.
  void UpdateGun();
  void FaceFixLookAt();
  // A footstep for every stride the spy walks on the floor.
  void PlayFootsteps();

  static inline Ref<Player> instance_;
  Ref<tiptoe::Rigidbody> rigidbody_;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  int currentStage_ = 0;
  int currentAvatar_ = 0;
  Sequence shockTween_;
  Footsteps footsteps_;
};

// How the level of `world` ended: "" while undecided, else "won" or the loss's word (LossWord).
std::string LevelOutcome(World& world);

}  // namespace tiptoe
