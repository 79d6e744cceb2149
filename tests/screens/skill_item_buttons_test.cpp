// The skill and item buttons: which look they show, what each look's action costs, and the daily
// and per-level limits on free upgrades and advert cards.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/config/game_config.h"
#include "game/config/items_config.h"
#include "game/progress/player_data.h"
#include "game/screens/effects/flash_effect.h"
#include "game/screens/effects/popup_effect.h"
#include "game/screens/item_button.h"
#include "game/screens/item_unlock_popup.h"
#include "game/screens/skill_button.h"
#include "game/states/state_manager.h"
#include "tests/screens/shop_fixture.h"

namespace tiptoe {
namespace {

// Builds bare skill and item buttons out of named look objects, sets the player's record, acts
// through the buttons' own methods and reads back the look, labels, gold, levels, cards and
// adverts. The record is the shared PlayerData instance, and the economy wiring of ShopTest
// carries its changes to the buttons. The factories keep a fixed order: looks first, then Awake,
// then the button with its fields, then one step. Tests that write to the record directly must
// refresh the button themselves before reading its look.
class SkillButtonTest : public ShopTest {
 protected:
  // Makes a button with just the parts these tests read: five looks and two labels. The step comes
  // last, so the button first runs with its type and labels already in place.
  SkillButton* MakeSkill(SkillType type) {
    GameObject* object = Make("Skill" + std::string(EnumName(type)));
    auto* looks = object->AddComponent<StateManager>();
    for (const char* name : {"NORMAL", "FREE", "ADS", "DISABLE", "MAX"})
      looks->states.emplace_back(Make(name, object)->AddComponent<UIState>());
    looks->Awake();  // the states were added after the machine was made
    auto* button = object->AddComponent<SkillButton>();
    button->type = type;
    button->lv.reset(Make("Lv", object)->AddComponent<Text>());
    button->cost.reset(Make("Cost", object)->AddComponent<Text>());
    Step();
    return button;
  }
  // Names the look by the object of the current state, so the names given in MakeSkill are what
  // the tests compare. Without a state machine or a current state it returns "none" and the
  // comparison fails instead of crashing.
  static std::string Look(const SkillButton* b) {
    const ASState* shown = b->stateManager ? b->stateManager->GetState() : nullptr;
    return shown ? shown->gameObject()->name() : "none";
  }
  PlayerData& record() { return PlayerData::Instance(); }
};

TEST_F(SkillButtonTest, TheLookFollowsGoldAdRemovalAndTheLastLevel) {
  SkillButton* button = MakeSkill(SkillType::GOLD_BONUS);
  // Taken from the skill itself, so the cases below sit exactly at and just under the real price
  // whatever the configuration says.
  const int price = button->skill.GetCost();
  ASSERT_GT(price, 0);
  EXPECT_EQ(button->lv->text(), "Lv.1");
  EXPECT_EQ(button->cost->text(), std::to_string(price));
  struct Case {
    int64_t gold;
    bool removeAds;
    int freeUsed;
    std::string look;
  };
  // The order of preference, case by case: one coin short offers an advert, and the exact price is
  // enough to pay. With adverts removed a free upgrade wins even over ten times the price. Once
  // the three free ones are used, gold decides again, but being short now gives DISABLE because no
  // advert can be offered.
  for (const Case& c : std::vector<Case>{{price - 1, false, 0, "ADS"},
                                         {price, false, 0, "NORMAL"},
                                         {price * 10, true, 0, "FREE"},
                                         {price, true, 3, "NORMAL"},
                                         {price - 1, true, 3, "DISABLE"}}) {
    SCOPED_TRACE(c.look + " gold " + std::to_string(c.gold));
    record().RemoveADS = c.removeAds;
    record().skillFreeTimes[SkillType::GOLD_BONUS] = c.freeUsed;
    record().gold = c.gold;
    // Raised after all three values are set, so the button works out its look from the whole case
    // and not from a half-changed record.
    UIManager::onGoldChangedHandler.Raise();
    EXPECT_EQ(Look(button), c.look);
  }
  record().skills[SkillType::GOLD_BONUS] = button->skill.GetMaxLevel();
  // The button keeps its own `skill`, so a level written straight into the record has to be
  // fetched again before UpdateSkill can see it.
  button->skill = record().GetSkill(SkillType::GOLD_BONUS);
  button->UpdateSkill();
  EXPECT_EQ(Look(button), "MAX");
  const int64_t gold = record().gold;
  button->UpgradeSkill(true);  // the effect plays, nothing changes
  EXPECT_EQ(record().gold, gold);
  EXPECT_EQ(record().GetSkillLevel(SkillType::GOLD_BONUS), button->skill.GetMaxLevel());
}

TEST_F(SkillButtonTest, TheUpgradeEffectPlaysForEveryUpgradeAndAtTheLastLevelButNotForARefusedOne) {
  SkillButton* button = MakeSkill(SkillType::GOLD_BONUS);
  GameObject* flashObject = Make("Flash", button->gameObject());
  flashObject->SetActive(false);
  auto* flash = flashObject->AddComponent<FlashEffect>();
  auto* burst = Make("Sparks", button->gameObject())->AddComponent<ParticleSystem>();
  // With no play on start, no looping and no steady rate, particles come only from the burst of
  // five. The counts below are therefore exact.
  burst->playOnAwake = false;
  burst->looping = false;
  burst->rateOverTime = 0;
  burst->bursts = {{0, 5}};
  button->effect.reset(flashObject);
  button->pEffect.reset(burst);
  Step();
  // Both parts must show: the flash object switched on and at least one live particle.
  auto played = [&] { return flashObject->activeSelf() && burst->particleCount() > 0; };

  record().gold = 0;
  button->UpgradeSkill(true);  // refused: not enough gold
  EXPECT_FALSE(played());

  // With false no gold is asked for, so the upgrade goes through although the record holds 0.
  button->UpgradeSkill(false);
  EXPECT_TRUE(played());
  EXPECT_EQ(burst->particleCount(), 5);
  StepSeconds(flash->time * 0.5f);
  auto* group = flashObject->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_LT(group->alpha(), 1.0f);
  // A second upgrade before the first has faded shows again from the start, with a new burst.
  button->UpgradeSkill(false);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  // The first five particles are still alive, so a second burst makes ten. A count of five would
  // mean the new burst had not played.
  EXPECT_EQ(burst->particleCount(), 10);
  StepSeconds(flash->time + 0.1f);
  EXPECT_FALSE(flashObject->activeSelf());

  // The upgrade to the last level and a click there both show it.
  burst->Clear();
  // One below the last level, so the next upgrade reaches it and the one after that finds nothing
  // left to raise.
  record().skills[SkillType::GOLD_BONUS] = button->skill.GetMaxLevel() - 1;
  button->skill = record().GetSkill(SkillType::GOLD_BONUS);
  button->UpgradeSkill(false);
  EXPECT_TRUE(played());
  EXPECT_EQ(Look(button), "MAX");
  StepSeconds(flash->time + 0.1f);
  // Without this, particles from the previous upgrade could satisfy played() and hide a missing
  // effect.
  burst->Clear();
  button->UpgradeSkill(false);
  EXPECT_TRUE(played());
  EXPECT_EQ(record().GetSkillLevel(SkillType::GOLD_BONUS), button->skill.GetMaxLevel());
}

TEST_F(SkillButtonTest, PayingUpgradesOnlyWithTheGoldForIt) {
  SkillButton* button = MakeSkill(SkillType::SPEED_BONUS);
  const int price = button->skill.GetCost();
  // Exactly the price: paying must be possible and must leave 0, which turns the look to ADS.
  record().gold = price;
  button->UpgradeSkill(true);
  EXPECT_EQ(record().gold, 0);
  EXPECT_EQ(record().GetSkillLevel(SkillType::SPEED_BONUS), 2);
  EXPECT_EQ(button->lv->text(), "Lv.2");
  EXPECT_EQ(Look(button), "ADS");
  button->UpgradeSkill(true);  // a stale click on the gold look
  EXPECT_EQ(record().GetSkillLevel(SkillType::SPEED_BONUS), 2);
  EXPECT_EQ(record().gold, 0);
}

TEST_F(SkillButtonTest, FreeUpgradesAreThreeADayPerSkillAndComeBackAtMidnight) {
  // The clock is fixed before the first daily check, so the free upgrades are counted against 22
  // December.
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 22, 23, 0, 0));
  record().CheckDailyReset();
  record().RemoveADS = true;
  record().gold = 0;
  SkillButton* gold = MakeSkill(SkillType::GOLD_BONUS);
  SkillButton* offline = MakeSkill(SkillType::OFFLINE_BONUS);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Look(gold), "FREE");
    gold->UpgradeSkillByFree();
  }
  // Level 1 plus three free upgrades. No gold was there to pay for them, so the level can only
  // come from the free ones.
  EXPECT_EQ(record().GetSkillLevel(SkillType::GOLD_BONUS), 4);
  EXPECT_EQ(Look(gold), "DISABLE");
  gold->UpgradeSkillByFree();  // none left today
  EXPECT_EQ(record().GetSkillLevel(SkillType::GOLD_BONUS), 4);
  EXPECT_EQ(record().gold, 0);
  // The other skill keeps its own three.
  EXPECT_EQ(Look(offline), "FREE");
  offline->UpgradeSkillByFree();
  EXPECT_EQ(record().GetSkillLevel(SkillType::OFFLINE_BONUS), 2);

  // Still the same date, so the daily check must give nothing back. Two seconds later the date
  // changes and it must: what counts is the calendar day, since barely an hour has passed since
  // the first upgrade.
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 22, 23, 59, 59));
  record().CheckDailyReset();
  gold->UpdateSkill();
  EXPECT_EQ(Look(gold), "DISABLE");
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 23, 0, 0, 1));
  record().CheckDailyReset();
  gold->UpdateSkill();
  EXPECT_EQ(Look(gold), "FREE");
  gold->UpgradeSkillByFree();
  // Level 4 plus one upgrade from the new day's allowance.
  EXPECT_EQ(record().GetSkillLevel(SkillType::GOLD_BONUS), 5);
}

TEST_F(SkillButtonTest, AnAdvertUpgradesOnlyWhenWatchedAndAdRemovalTurnsAdvertLooksFree) {
  record().gold = 0;
  SkillButton* button = MakeSkill(SkillType::OFFLINE_BONUS);
  EXPECT_EQ(Look(button), "ADS");
  button->UpgradeSkillByADS();
  // Showing the advert earns nothing yet, so the level stays at 1. Only the success callback,
  // called by hand below, raises it.
  EXPECT_EQ(RewardedShown(), 1);
  EXPECT_EQ(record().GetSkillLevel(SkillType::OFFLINE_BONUS), 1);
  sdk->playVideoAdSuccess();
  EXPECT_EQ(record().GetSkillLevel(SkillType::OFFLINE_BONUS), 2);
  EXPECT_EQ(record().gold, 0);
  record().RemoveADS = true;
  // The hub's handler is what reaches the button here; the flag set above is only the value it
  // then reads.
  hub->OnRemoveADSSuccess();
  EXPECT_EQ(Look(button), "FREE");
}

// The item counterpart of the skill fixture, built in the same order. Its looks start with LOCK
// for a type not yet unlocked and have no MAX, since cards have no last level.
class ItemButtonTest : public ShopTest {
 protected:
  ItemButton* MakeItem(ItemType type) {
    GameObject* object = Make("Item" + std::string(EnumName(type)));
    auto* looks = object->AddComponent<StateManager>();
    for (const char* name : {"LOCK", "NORMAL", "ADS", "DISABLE"})
      looks->states.emplace_back(Make(name, object)->AddComponent<UIState>());
    looks->Awake();  // the states were added after the machine was made
    auto* button = object->AddComponent<ItemButton>();
    button->type = type;
    button->count.reset(Make("Count", object)->AddComponent<Text>());
    Step();
    return button;
  }
  static std::string Look(const ItemButton* b) {
    const ASState* shown = b->stateManager ? b->stateManager->GetState() : nullptr;
    return shown ? shown->gameObject()->name() : "none";
  }
  PlayerData& record() { return PlayerData::Instance(); }
};

TEST_F(ItemButtonTest, TheAdvertCardIsGrantedOncePerLevel) {
  // Unlocked but with no card in hand, which is the state that offers an advert.
  record().unlockItems = {ItemType::GUN};
  ItemButton* button = MakeItem(ItemType::GUN);
  EXPECT_EQ(Look(button), "ADS");
  button->OnClick();
  button->OnClick();  // asked twice before the first advert ends
  // Both requests are answered, yet only one card may arrive. The limit has to hold when the
  // reward is granted, not just when the button is clicked.
  sdk->playVideoAdSuccess();
  sdk->playVideoAdSuccess();
  EXPECT_EQ(record().GetItemCount(ItemType::GUN), 1);
  EXPECT_EQ(button->count->text(), "1");
  EXPECT_EQ(Look(button), "NORMAL");
  button->OnClick();  // uses the card
  EXPECT_EQ(record().GetItemCount(ItemType::GUN), 0);
  EXPECT_EQ(Look(button), "DISABLE");
  // Remembered so that the next click can be shown to open no further advert, whatever number the
  // earlier clicks opened.
  const int shown = RewardedShown();
  button->OnClick();
  EXPECT_EQ(RewardedShown(), shown) << "a second advert card offered in the same level";
  // The next level offers it again.
  record().LevelStartReset();
  // The reset changes the record only as far as this test relies on it, so the button is told to
  // look again.
  button->UpdateItem();
  EXPECT_EQ(Look(button), "ADS");
  const auto events = EventNames();
  EXPECT_NE(std::find(events.begin(), events.end(), "Using_skillsGUN"), events.end());
}

TEST_F(ItemButtonTest, APotionWorksOncePerLevelAndALockedTypeDoesNothing) {
  ItemButton* locked = MakeItem(ItemType::SMALLER_POTION);
  EXPECT_EQ(Look(locked), "LOCK");
  locked->OnClick();
  EXPECT_EQ(RewardedShown(), 0);
  // Adding a card also unlocks its type, which is why the potion below starts as NORMAL and not
  // LOCK.
  record().AddItem(ItemType::STEALTH_POTION);
  record().AddItem(ItemType::STEALTH_POTION);
  ItemButton* potion = MakeItem(ItemType::STEALTH_POTION);
  EXPECT_EQ(Look(potion), "NORMAL");
  EXPECT_EQ(potion->count->text(), "2");
  potion->OnClick();
  // One card is left, so DISABLE comes from the limit of one use per level and not from an empty
  // stock. The second click must leave that card alone, and the reset makes it usable again.
  EXPECT_EQ(Look(potion), "DISABLE");
  potion->OnClick();
  EXPECT_EQ(record().GetItemCount(ItemType::STEALTH_POTION), 1);
  record().LevelStartReset();
  potion->UpdateItem();
  EXPECT_EQ(Look(potion), "NORMAL");
}

TEST_F(ItemButtonTest, TheMarkerOfAnItemGoesOnceItsTypeIsUnlocked) {
  GameObject* object = Make("Marker");
  auto* marker = object->AddComponent<ItemHUD>();
  marker->itemType = ItemType::SMALLER_POTION;
  // Lets the marker start before the record changes. The later checks need no further step, so the
  // marker must react during AddItem itself, and only to its own type.
  Step();
  EXPECT_TRUE(object->activeSelf());
  record().AddItem(ItemType::GUN);
  EXPECT_TRUE(object->activeSelf());
  record().AddItem(ItemType::SMALLER_POTION);
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace tiptoe

namespace tiptoe {
namespace {

TEST_F(ItemButtonTest, TheFirstCardOfATypeOpensTheUnlockPopupWhoseButtonFliesAndUsesIt) {
  // Made under the hub's parent and inactive, so the checks below can tell that AddItem itself
  // opened it.
  GameObject* popupObject = MakePopup("ItemUnLockPopup");
  popupObject->AddComponent<PopupEffect>();
  auto* looks = popupObject->AddComponent<StateManager>();
  for (const char* name : {"GUN", "STEALTH_POTION", "SMALLER_POTION"})
    looks->states.emplace_back(Make(name, popupObject)->AddComponent<UIState>());
  looks->Awake();
  auto* popup = popupObject->AddComponent<ItemUnLockPopup>();
  popup->itemName.reset(Make("Name", popupObject)->AddComponent<Text>());
  popup->itemDes.reset(Make("Des", popupObject)->AddComponent<Text>());
  GameObject* fly = Make("Fly");
  fly->SetActive(false);
  auto* anim = fly->AddComponent<ItemUnLockAnimation>();
  // Icons and targets are paired by index, in the order of the looks above. SMALLER_POTION is
  // index 2, so its icon must end at x = 100 * 3 = 300. Starting at scale 2 makes the shrink to 1
  // measurable.
  for (int i = 0; i < 3; ++i) {
    GameObject* icon = Make("Icon" + std::to_string(i), fly);
    icon->SetActive(false);
    icon->transform()->set_localScale(Vector3{2, 2, 2});
    anim->AnimIcons.emplace_back(icon);
    GameObject* end = Make("End" + std::to_string(i));
    end->transform()->set_position(Vector3{100.0f * static_cast<float>(i + 1), 50, 0});
    anim->EndIcons.emplace_back(end);
  }
  popup->anim.reset(anim);

  record().AddItem(ItemType::SMALLER_POTION);
  EXPECT_TRUE(popupObject->activeSelf());
  const ItemData data = GameConfig::Instance().GetConfig<ItemsConfig>()->GetItemData(ItemType::SMALLER_POTION);
  EXPECT_FALSE(data.name.empty());
  EXPECT_EQ(popup->itemName->text(), data.name);
  EXPECT_EQ(popup->itemDes->text(), data.des);
  EXPECT_EQ(looks->GetState()->gameObject()->name(), "SMALLER_POTION");
  const auto events = EventNames();
  EXPECT_NE(std::find(events.begin(), events.end(), "Unlocking_skillsSMALLER_POTION"), events.end());

  popup->PlayAnim();
  // The popup's button uses the card at once: the count is 0 while the icon is still flying.
  EXPECT_EQ(record().GetItemCount(ItemType::SMALLER_POTION), 0);
  EXPECT_TRUE(fly->activeSelf());
  EXPECT_TRUE(anim->AnimIcons[2]->activeSelf());
  StepSeconds(anim->time + 0.1f);
  EXPECT_FALSE(fly->activeSelf());
  EXPECT_NEAR(anim->AnimIcons[2]->transform()->position().x, 300.0f, 0.01f);
  EXPECT_NEAR(anim->AnimIcons[2]->transform()->localScale().x, 1.0f, 0.01f);
  record().AddItem(ItemType::SMALLER_POTION);  // a second card of an unlocked type: no popup again
  // `events` was taken before PlayAnim, so an equal size means that neither the flight nor the
  // second card reported anything new.
  EXPECT_EQ(EventNames().size(), events.size());
}

}  // namespace
}  // namespace tiptoe
