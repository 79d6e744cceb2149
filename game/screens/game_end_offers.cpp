// The steps of a won level after its reward: the skin offer of a full luck bar, the chest check
// and the chest screen's opening of one chest.
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/chest_config.h"
#include "game/config/game_config.h"
#include "game/play/level_flow.h"
#include "game/progress/player_data.h"
#include "game/screens/chest_state.h"
#include "game/screens/effects/look_effects.h"
#include "game/screens/game_end_state.h"
#include "game/screens/skin_icon.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {
namespace {
// Where the free-skin button's label moves when the skin comes without an advert (no advert
// mark beside it any more).
constexpr Vector3 kFreeTextWithoutAdvert{-14, 0, 0};
constexpr float kCoinBurstSeconds = 2.0f;
// The number of closed chests from which the skin can turn up. Starting at 9, the first seven are
// drawn without skin rows, the eighth (chestNum_ 2) may hold the skin, and the ninth (chestNum_ 1)
// holds it for certain if it has not come yet.
constexpr int kLastChestsForPrize = 2;

void SendLevelEvent(const std::string& name) { SDKManager::instance().sendGameActEvent(name); }

}  // namespace

std::string GameEndState::DiscountText(int32_t full, int32_t discounted) {
  // Widened to 64 bits so that the multiplication by 100 cannot overflow. The division drops the
  // remainder, which rounds the discount up: 300 cut to 100 gives 33 and so shows 67%. A full
  // price of 0 skips the division and shows 100%.
  const int64_t quotient = full == 0 ? 0 : static_cast<int64_t>(discounted) * 100 / full;
  return std::to_string(100 - quotient) + "%\nOFF";
}

// Spends a full luck bar on one skin offer. The kind of offer is read before NextLuckSkin is
// called, and the chosen skin goes into skinData_ for the button handlers. When the pool yields no
// skin, the flow falls through to CheckChest, so the player is not left waiting on a screen
// without an offer.
void GameEndState::CheckLuckSkin() {
  if (!luckSkin_) {
    CheckChest();
    return;
  }
  PlayerData& record = PlayerData::Instance();
  record.SetLuck(0);
  const SkinType pool = record.GetLuckSkinType();
  record.NextLuckSkin();
  // The offer is made once per full bar, whichever way it ends.
  luckSkin_ = false;

  if (pool == SkinType::DISCOUNT_SKIN1 || pool == SkinType::DISCOUNT_SKIN2) {
    if (auto skin = record.GetRandomSkin(pool)) {
      SendLevelEvent("Discount_skin");
      skinData_ = *skin;
      SetState(GameEndSubState::SKIN_SUCCESS);
      ShowSkinIcon(randomDiscountSkin.get(), skin->id, "GameEndState");
      const SkinsConfig* table = GameConfig::Instance().GetConfig<SkinsConfig>();
      skinCost_ = table ? table->GetSkinCost(pool) : SkinCost{};
      if (!table) Log::Error("GameEndState: no skin table, so the offer has no price");
      if (price) price->set_text(std::to_string(skinCost_.price));
      if (discountPrice) discountPrice->set_text(std::to_string(skinCost_.discountPrice));
      if (discout) discout->set_text(DiscountText(skinCost_.price, skinCost_.discountPrice));
      for (auto& group : skinDelayShows)
        if (group) group->set_alpha(0);
      // The groups were just made transparent and start to appear half a second later, so the skin
      // is seen before they are.
      FadeIn(skinDelayShows, 0.5f);
      return;
    }
  } else if (pool == SkinType::LUCY_SKIN) {
    if (auto skin = record.GetRandomSkin(SkinType::LUCY_SKIN)) {
      SendLevelEvent("Free_skin");
      skinData_ = *skin;
      SetState(GameEndSubState::FREESKIN_SUCCESS);
      ShowSkinIcon(randomLuckSkin.get(), skin->id, "GameEndState");
      if (record.RemoveADS && freeText) DOLocalMove(freeText->transform(), kFreeTextWithoutAdvert, 0);
      for (auto& group : freeDelayShows)
        if (group) group->set_alpha(0);
      FadeIn(freeDelayShows, 0.5f);
      return;
    }
  }
  CheckChest();
}

void GameEndState::OnBuySkin() {
  SendLevelEvent("Buying_skin");
  PlayerData& record = PlayerData::Instance();
  // The buttons stay on screen through the coin burst: a second press must not charge again.
  if (record.HasSkin(skinData_.id)) return;
  UIManager* hub = UIManager::Instance();
  // This first check only turns away a purchase that cannot succeed, so that a player short of
  // gold gets the popup and not an advert. The charge itself is made in the callback below.
  if (record.GetGold() < skinCost_.discountPrice) {
    if (hub) hub->ShowNoMoneyPopup();
    return;
  }
  if (!hub) return;
  // The callback holds a Ref and not the bare pointer because the screen may be gone when the
  // advert answers; in that case no gold is taken and no skin given.
  hub->ViewQuickADS([self = Ref<GameEndState>(this)] {
    if (!self) return;
    PlayerData& data = PlayerData::Instance();
    // Two presses may both have reached an advert; only the first one pays.
    if (data.HasSkin(self->skinData_.id)) return;
    // The gold is checked again: it may have been spent while the advert ran.
    if (!data.UseGold(self->skinCost_.discountPrice)) {
      if (UIManager* now = UIManager::Instance()) now->ShowNoMoneyPopup();
      return;
    }
    data.AddSkin(self->skinData_.id);
    // One save after both changes, so the record on disk does not hold the payment without the
    // skin.
    data.Save();
    self->ShowCoinExp();
  });
}

void GameEndState::ShowCoinExp() {
  if (coinExp) {
    coinExp->SetActive(true);
    ParticleUtil::Play(coinExp.get());
  }
  // The step is named by a string, so renaming CheckChest means changing this line as well.
  Invoke("CheckChest", kCoinBurstSeconds);
}

void GameEndState::OnLoseClick() {
  SendLevelEvent("Discount_next");
  // Once bought, the coin burst leads on; declining as well would move on twice.
  if (PlayerData::Instance().HasSkin(skinData_.id)) return;
  if (UIManager* hub = UIManager::Instance()) hub->ViewQuickADS(Later(&GameEndState::CheckChest));
}

void GameEndState::OnGetLuckSkinClick() {
  SendLevelEvent("Free");
  if (UIManager* hub = UIManager::Instance()) hub->ViewFullADS(Later(&GameEndState::GetLuckSkin));
}

// Gives the free skin once the advert has answered. The skin has to be added before CheckChest
// runs, because that step may put the chest's prize into skinData_.
void GameEndState::GetLuckSkin() {
  PlayerData& record = PlayerData::Instance();
  record.AddSkin(skinData_.id);
  record.Save();
  CheckChest();
}

void GameEndState::OnLoseFreeClick() {
  SendLevelEvent("Free_next");
  if (UIManager* hub = UIManager::Instance()) hub->ViewQuickADS(Later(&GameEndState::CheckChest));
}

// The last step of the win. The chest screen needs both a chest that is due and a chest skin to
// offer as the prize; if either is missing, the next scene loads. The prize is picked here, before
// a chest is opened, and stays in skinData_ until OnChestItemClick awards it.
void GameEndState::CheckChest() {
  PlayerData& record = PlayerData::Instance();
  if (record.CanChest()) {
    if (auto skin = record.GetRandomSkin(SkinType::CHEST_SKIN)) {
      SendLevelEvent("Lottery_interface");
      skinData_ = *skin;
      SetState(GameEndSubState::CHEST);
      ShowSkinIcon(chestSkin.get(), skin->id, "GameEndState");
      return;
    }
  }
  if (LevelFlow* flow = LevelFlow::Current()) flow->GoNextScene();
}

void GameEndState::PlayParticlesAt(GameObject* at) {
  if (!particles || !at) return;
  // One burst serves all the chests, so it is moved to the clicked one before it plays.
  particles->transform()->set_position(at->transform()->position());
  particles->Play();
}

ChestData GameEndState::DrawChest(bool withSkins) const {
  // A plugged-in draw takes the place of the table entirely, so the missing-table case below does
  // not arise with it.
  if (chestDraw) return chestDraw(withSkins);
  const ChestConfig* table = GameConfig::Instance().GetConfig<ChestConfig>();
  if (!table) {
    Log::Error("GameEndState: no chest table, so the chest is empty");
    ChestData empty;
    // OnChestItemClick has no payout for HIDDEN, so such a chest still opens and uses a chance but
    // adds nothing to the record.
    empty.rewardType = ChestRewardType::HIDDEN;
    return empty;
  }
  const PlayerData& record = PlayerData::Instance();
  // The table gets the unlock test as a function, so the draw can ask the player's record about
  // item types without the table knowing that record.
  auto unlocked = [&record](ItemType type) { return record.ItemIsUnlock(type); };
  return withSkins ? table->GetRandomAll(unlocked) : table->GetRandomNoSkin(unlocked);
}

// Opens one chest: decides its content, uses a chance, shows the reward and pays it, then saves
// once. The content depends on how many chests are still closed and on whether the skin has
// already come.
void GameEndState::OnChestItemClick(ChestItem* item) {
  PlayerData& record = PlayerData::Instance();
  // Checked before anything is spent, so a second click on an open chest, or a click without
  // chances left, costs nothing.
  if (!item || record.GetChanceCount() <= 0 || item->opened()) return;
  PlayParticlesAt(item->gameObject());

  ChestData row;
  // Once the skin is out, getSkin_ keeps the remaining draws to the rows without skins, since
  // skinData_ holds a single prize.
  if (chestNum_ > kLastChestsForPrize || getSkin_) {
    row = DrawChest(false);
  } else if (chestNum_ <= 1) {
    row.rewardType = ChestRewardType::SKIN;
  } else {
    row = DrawChest(true);
  }

  record.UseChance();
  // Lowered only after the draw, which counts the chest being opened among the closed ones.
  --chestNum_;
  item->MarkOpened();
  const bool skin = row.rewardType == ChestRewardType::SKIN;
  // The number means different things by type: the skin's id for a skin, the row's count for the
  // rest.
  item->SetData(row.rewardType, skin ? skinData_.id : row.count);

  switch (row.rewardType) {
    case ChestRewardType::GOLD:
      record.AddGold(row.count);
      break;
    case ChestRewardType::SKIN:
      record.AddSkin(skinData_.id);
      getSkin_ = true;
      break;
    case ChestRewardType::GUN:
    case ChestRewardType::STEALTH_POTION:
    case ChestRewardType::SMALLER_POTION:
      if (auto type = ChestRewardItem(row.rewardType)) record.AddItem(*type);
      break;
    default:
      break;
  }
  record.Save();

  // With the last chest open there is nothing left to click, so the chest screen moves to its end
  // state.
  if (chestNum_ <= 0) {
    if (Transform* chest = transform()->Find("Chest"))
      if (auto* state = chest->gameObject()->GetComponent<ChestState>()) state->SetState(ChestStates::END);
  }
}

}  // namespace tiptoe
