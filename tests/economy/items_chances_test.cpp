// Item cards (adding, unlocking, using) and chest keys, with their notifications and events.
#include "tests/economy/economy_fixture.h"

namespace tiptoe {
namespace {

using ItemTest = EconomyTest;
using ChanceTest = EconomyTest;

// A type enters unlockItems on its first card only, so two cards give two item notifications and
// two log lines but a single unlock event. The hub must exist before the first card, because it is
// the hub that sends the level event for an unlock.
TEST_F(ItemTest, FirstCardUnlocksTheTypeOnce) {
  MakeHub();
  record().AddItem(ItemType::STEALTH_POTION);
  EXPECT_TRUE(record().ItemIsUnlock(ItemType::STEALTH_POTION));
  EXPECT_EQ(record().GetItemCount(ItemType::STEALTH_POTION), 1);
  EXPECT_TRUE(record().dirty);
  record().AddItem(ItemType::STEALTH_POTION);
  EXPECT_EQ(record().GetItemCount(ItemType::STEALTH_POTION), 2);

  EXPECT_EQ(record().unlockItems, std::vector<ItemType>{ItemType::STEALTH_POTION});
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"Unlocking_skillsSTEALTH_POTION"});
  EXPECT_EQ(counter.item, 2);
  EXPECT_EQ(LogLinesStartingWith("GOT ITEM:STEALTH_POTION"), 2);
  // A type that was never added reads as locked with a count of 0.
  EXPECT_FALSE(record().ItemIsUnlock(ItemType::GUN));
  EXPECT_EQ(record().GetItemCount(ItemType::GUN), 0);
}

// AddItem raises the unlock before it raises the count, so a listener that reads the record while
// handling the event sees 0 and not 1.
TEST_F(ItemTest, UnlockRaisedBeforeTheCardIsCounted) {
  SpyEar ear;
  ear.ListenTo(world);
  record().AddItem(ItemType::GUN);
  EXPECT_EQ(ear.unlockCounts, std::vector<int>{0});
}

TEST_F(ItemTest, TheUnlockEventGoesOutWithOrWithoutThePopup) {
  UIManager* hub = MakeHub();
  hub->OnItemUnlock(ItemType::GUN);
  // The popup is placed under the hub's own parent, so the first call above runs without it and
  // the next one with it.
  Make("ItemUnLockPopup", hub->gameObject()->transform()->parent()->gameObject());
  hub->OnItemUnlock(ItemType::SMALLER_POTION);
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"Unlocking_skillsGUN", "Unlocking_skillsSMALLER_POTION"}));
}

// The record unlocks the type by itself; only the level event depends on the hub.
TEST_F(ItemTest, WithoutAHubNoUnlockEventIsSent) {
  record().AddItem(ItemType::GUN);
  EXPECT_TRUE(record().ItemIsUnlock(ItemType::GUN));
  EXPECT_TRUE(LevelEvents().empty());
}

TEST_F(ItemTest, GunCardsMayBeUsedAgainPotionsOncePerLevel) {
  MakeHub();
  // Filling the map directly bypasses AddItem and its notification, so the 3 counted at the end
  // comes from the three uses alone.
  record().items = {{ItemType::GUN, 2}, {ItemType::STEALTH_POTION, 2}};
  SpyEar spy;
  spy.ListenTo(world);

  record().UseItem(ItemType::GUN);
  record().UseItem(ItemType::GUN);
  EXPECT_EQ(record().GetItemCount(ItemType::GUN), 0);
  // A gun card leaves no used mark, which is why the second use in the same level went through and
  // took the count from 2 to 0.
  EXPECT_FALSE(record().IsItemUsed(ItemType::GUN));

  record().UseItem(ItemType::STEALTH_POTION);
  EXPECT_TRUE(record().IsItemUsed(ItemType::STEALTH_POTION));
  // The reset clears the used mark but keeps the cards: 2 less the one used leaves 1.
  record().LevelStartReset();
  EXPECT_FALSE(record().IsItemUsed(ItemType::STEALTH_POTION));
  EXPECT_EQ(record().GetItemCount(ItemType::STEALTH_POTION), 1);

  EXPECT_EQ(spy.cards, (std::vector<ItemType>{ItemType::GUN, ItemType::GUN, ItemType::STEALTH_POTION}));
  EXPECT_EQ(counter.item, 3);
}

TEST_F(ItemTest, UsingACardThatIsNotThereDoesNothing) {
  MakeHub();
  // Covers both ways of having no card: an entry that holds 0 and no entry at all.
  record().items = {{ItemType::GUN, 0}};
  SpyEar spy;
  spy.ListenTo(world);
  record().UseItem(ItemType::GUN);             // none left
  record().UseItem(ItemType::SMALLER_POTION);  // never had one
  EXPECT_EQ(record().GetItemCount(ItemType::GUN), 0);
  // Asking for a missing type must not leave a zero entry behind in the map.
  EXPECT_EQ(record().items.count(ItemType::SMALLER_POTION), 0u);
  EXPECT_TRUE(record().itemUseOnce.empty());
  EXPECT_FALSE(record().dirty);
  EXPECT_TRUE(spy.cards.empty());
  EXPECT_EQ(counter.item, 0);
}

TEST_F(ItemTest, AdvertCardsAreMarkedForTheLevel) {
  record().AddADSItem(ItemType::SMALLER_POTION);
  record().AddADSItem(ItemType::SMALLER_POTION);
  EXPECT_TRUE(record().IsItemADSViewed(ItemType::SMALLER_POTION));
  // The mark is stored once per type although both adverts gave a card.
  EXPECT_EQ(record().itemADS, std::vector<ItemType>{ItemType::SMALLER_POTION});
  EXPECT_EQ(record().GetItemCount(ItemType::SMALLER_POTION), 2);
  EXPECT_FALSE(record().IsItemADSViewed(ItemType::GUN));
  record().LevelStartReset();
  EXPECT_FALSE(record().IsItemADSViewed(ItemType::SMALLER_POTION));
}

TEST_F(ChanceTest, GiftBoxesGiveKeysUpToThree) {
  MakeHub();
  for (int i = 1; i <= 3; ++i) {
    // Both flags are cleared so that the checks below see what this call sets, not what the round
    // before left.
    record().getChance = false;
    record().dirty = false;
    record().AddChance();
    EXPECT_EQ(record().GetChanceCount(), i);
    EXPECT_TRUE(record().dirty);
    EXPECT_TRUE(record().IsGotChance());
    EXPECT_EQ(record().CanChest(), i == 3);
  }
  record().getChance = false;
  record().dirty = false;
  record().AddChance();  // a fourth key is not kept, but the box still counts as picked up
  EXPECT_EQ(record().GetChanceCount(), 3);
  EXPECT_FALSE(record().dirty);
  EXPECT_TRUE(record().IsGotChance());

  // Four calls, three notifications and three events: the refused key raises neither.
  EXPECT_EQ(counter.chance, 3);
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"Gift", "Gift", "Gift"}));
}

// Unlike the unlock event, this one does not pass through the hub.
TEST_F(ChanceTest, TheGiftEventNeedsNoHub) {
  record().AddChance();
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"Gift"});
}

TEST_F(ChanceTest, UsingKeysStopsAtZero) {
  MakeHub();
  record().chance = 2;
  record().UseChance();
  record().UseChance();
  EXPECT_EQ(record().GetChanceCount(), 0);
  EXPECT_EQ(counter.chance, 2);
  // Clears the mark left by the two real uses, so that the use at zero can be seen to change
  // nothing.
  record().dirty = false;
  record().UseChance();
  EXPECT_EQ(record().GetChanceCount(), 0);
  EXPECT_FALSE(record().dirty);
  EXPECT_EQ(counter.chance, 2);
}

TEST_F(ChanceTest, AnAdvertGrantsAllThreeKeys) {
  MakeHub();
  // Starting from 1 tells filling up to 3 apart from adding 3, which would give 4. The whole grant
  // raises one notification, not one per key.
  record().chance = 1;
  record().GetADSChance();
  EXPECT_EQ(record().GetChanceCount(), 3);
  EXPECT_TRUE(record().CanChest());
  EXPECT_TRUE(record().dirty);
  EXPECT_EQ(counter.chance, 1);
  EXPECT_TRUE(LevelEvents().empty());  // "Gift" belongs to the gift box only
}

}  // namespace
}  // namespace tiptoe
