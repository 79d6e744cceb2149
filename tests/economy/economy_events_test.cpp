// The record's economy events go to the world that runs when they happen: a second world in the
// same process neither hears the first one's events nor sends its own there.
#include <vector>

#include "game/economy/economy_wiring.h"
#include "tests/economy/economy_fixture.h"

namespace tiptoe {
namespace {

struct GoldEar {
  std::vector<int64_t> gold;
  void Heard(const GoldChanged& e) { gold.push_back(e.gold); }
  void ListenTo(World& target) { target.GetSystem<WorldEvents>().Of<GoldChanged>().Subscribe(this, &GoldEar::Heard); }
};

using EconomyEventsTest = EconomyTest;

TEST_F(EconomyEventsTest, TwoWorldsSideBySideHearOnlyTheirOwnRecordEvents) {
  GoldEar firstGold, secondGold;
  SpyEar first, second;
  firstGold.ListenTo(world);
  first.ListenTo(world);
  record().items = {{ItemType::GUN, 3}};
  {
    World other;
    record().AddGold(5);  // nobody listens in the running world: not sent to the first
    EXPECT_TRUE(firstGold.gold.empty());

    secondGold.ListenTo(other);
    second.ListenTo(other);
    record().AddGold(5);
    record().SetCurrentSkin(4);
    record().UseItem(ItemType::GUN);
    EXPECT_EQ(secondGold.gold, std::vector<int64_t>{10});
    EXPECT_EQ(second.avatars, std::vector<int>{4});
    EXPECT_EQ(second.cards, std::vector<ItemType>{ItemType::GUN});
    EXPECT_TRUE(firstGold.gold.empty());
    EXPECT_TRUE(first.avatars.empty());
    EXPECT_TRUE(first.cards.empty());
  }
  // The other world is gone with its listeners; the first one runs again and hears the record.
  record().AddGold(5);
  record().SetCurrentSkin(2);
  record().UseItem(ItemType::GUN);
  EXPECT_EQ(firstGold.gold, std::vector<int64_t>{15});
  EXPECT_EQ(first.avatars, std::vector<int>{2});
  EXPECT_EQ(first.cards, std::vector<ItemType>{ItemType::GUN});
  EXPECT_EQ(secondGold.gold, std::vector<int64_t>{10});
}

// The hub follows the record while it exists, and only then; the analytics hear a gift key once
// however often they are installed.
TEST_F(EconomyEventsTest, TheHubFollowsTheRecordFromCreationToDestruction) {
  record().AddGold(1);
  EXPECT_EQ(counter.gold, 0) << "no hub yet";
  UIManager* hub = MakeHub();
  record().AddGold(1);
  record().SetCurrentSkin(3);
  EXPECT_EQ(counter.gold, 1);
  EXPECT_EQ(counter.skin, 1);
  world.Destroy(hub->gameObject());
  Step();
  record().AddGold(1);
  EXPECT_EQ(counter.gold, 1) << "a destroyed hub hears nothing";

  InstallEconomyAnalytics(world);
  record().chance = 0;
  record().AddChance();
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"Gift"});
}

}  // namespace
}  // namespace tiptoe
