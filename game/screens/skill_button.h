#pragma once
// One button per skill: shows the level and the upgrade price and upgrades the skill for gold, for
// a rewarded advert, or for free (three a day per skill, for players who bought ad removal). The
// looks are the positions of its own state machine; the scene binds each look's button.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "game/config/game_enums.h"
#include "game/config/skills_config.h"

namespace tiptoe {

class GameObject;
class ParticleSystem;
class StateManager;
class Text;

enum class SkillButtonState : int32_t { NORMAL = 0, FREE = 1, ADS = 2, DISABLE = 3, MAX = 4 };

class SkillButton : public Component {
  TIPTOE_COMPONENT(SkillButton, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void UpdateSkill();
  void SetState(SkillButtonState state);
  void UpgradeSkill(bool cost);
  void UpgradeSkillByADS();
  void UpgradeSkillByFree();
  // The look chosen by the last UpdateSkill.
  SkillButtonState state() const { return state_; }

  SkillType type = SkillType::GOLD_BONUS;
  Ref<Text> lv;
  Ref<Text> cost;
  Ref<GameObject> effect;  // the upgrade animation's object
  Ref<ParticleSystem> pEffect;
  Skill skill;
  Ref<StateManager> stateManager;

 private:
  // The upgrade animation (a FlashEffect replays from its start) and the burst.
  void PlayEffect();
  SkillButtonState state_ = SkillButtonState::NORMAL;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::SkillButtonState, {tiptoe::SkillButtonState::NORMAL, "NORMAL"},
                  {tiptoe::SkillButtonState::FREE, "FREE"}, {tiptoe::SkillButtonState::ADS, "ADS"},
                  {tiptoe::SkillButtonState::DISABLE, "DISABLE"}, {tiptoe::SkillButtonState::MAX, "MAX"});
