#include "game/screens/skill_button.h"

#include <string>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/type_info.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/config/string_util.h"
#include "game/progress/player_data.h"
#include "game/screens/effects/flash_effect.h"
#include "game/screens/ui_manager.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(SkillButton) {
  t.Field("type", &SkillButton::type);
  t.Field("lv", &SkillButton::lv);
  t.Field("cost", &SkillButton::cost);
  t.Field("effect", &SkillButton::effect);
  t.Field("pEffect", &SkillButton::pEffect);
  t.Method("UpdateSkill", &SkillButton::UpdateSkill);
  t.Method("UpgradeSkill", &SkillButton::UpgradeSkill);
  t.Method("UpgradeSkillByADS", &SkillButton::UpgradeSkillByADS);
  t.Method("UpgradeSkillByFree", &SkillButton::UpgradeSkillByFree);
}

void SkillButton::OnEnable() {
  UIManager::onGoldChangedHandler.Subscribe(this, &SkillButton::UpdateSkill);
  UIManager::onPurchaseRemoveADSHandler.Subscribe(this, &SkillButton::UpdateSkill);
}

void SkillButton::OnDisable() {
  UIManager::onGoldChangedHandler.Unsubscribe(this, &SkillButton::UpdateSkill);
  UIManager::onPurchaseRemoveADSHandler.Unsubscribe(this, &SkillButton::UpdateSkill);
}

void SkillButton::Start() {
  stateManager.reset(GetComponent<StateManager>());
  skill = PlayerData::Instance().GetSkill(type);
  UpdateSkill();
}

void SkillButton::UpdateSkill() {
  // A notification before the first frame finds no skill built yet.
  if (!started()) return;
  if (cost) cost->set_text(StringUtil::GetGoldString(skill.GetCost()));
  if (lv) lv->set_text("Lv." + std::to_string(skill.level));
  const PlayerData& record = PlayerData::Instance();
  SkillButtonState look = SkillButtonState::ADS;
  if (skill.level >= skill.GetMaxLevel()) {
    SetState(SkillButtonState::MAX);
    return;
  }
  if (record.RemoveADS) {
    if (record.HasUpgradeSkillFreeChance(type)) {
      SetState(SkillButtonState::FREE);
      return;
    }
    look = SkillButtonState::DISABLE;
  }
  if (record.GetGold() >= skill.GetCost()) look = SkillButtonState::NORMAL;
  SetState(look);
}

void SkillButton::SetState(SkillButtonState state) {
  state_ = state;
  if (stateManager) stateManager->SetState(state);
}

void SkillButton::UpgradeSkill(bool pay) {
  // At the last level the effect plays and nothing changes. A paid click on a look that no longer
  // fits (gold spent elsewhere in the same frame) is refused by the record, and the effect must not
  // celebrate an upgrade that did not happen.
  const bool atLastLevel = skill.level >= skill.GetMaxLevel();
  if (PlayerData::Instance().UpgradeSkill(skill, pay) || atLastLevel) PlayEffect();
  UpdateSkill();
}

void SkillButton::PlayEffect() {
  if (GameObject* animation = effect.get()) {
    if (auto* flash = animation->GetComponent<FlashEffect>())
      flash->Play();
    else
      animation->SetActive(true);
  }
  if (ParticleSystem* burst = pEffect.get()) {
    // A burst still fading from the previous upgrade bursts again.
    burst->Stop();
    burst->Play();
  }
}

void SkillButton::UpgradeSkillByADS() {
  UIManager* hub = UIManager::Instance();
  if (!hub) return;
  // The advert may end after this button is gone (a scene change): the reward then goes to the
  // record alone.
  Ref<SkillButton> self(this);
  const SkillType skillType = type;
  hub->ViewFullADS([self, skillType] {
    if (SkillButton* button = self.get()) {
      button->UpgradeSkill(false);
      return;
    }
    PlayerData& record = PlayerData::Instance();
    Skill fresh = record.GetSkill(skillType);
    record.UpgradeSkill(fresh, false);
  });
}

void SkillButton::UpgradeSkillByFree() {
  PlayerData& record = PlayerData::Instance();
  // Bound to the free look only, but a stale click must not upgrade without a free chance left.
  if (!record.HasUpgradeSkillFreeChance(type)) {
    UpdateSkill();
    return;
  }
  record.UseUpgradeSkillFreeChance(type);
  UpgradeSkill(false);
}

}  // namespace tiptoe
