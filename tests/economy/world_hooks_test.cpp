// The economy hooks belong to a world: a second world in the same process neither inherits the
// first one's hooks nor lets the record call into them while it runs.
#include <vector>

#include "game/economy/economy_wiring.h"
#include "game/progress/economy_hooks.h"
#include "tests/economy/economy_fixture.h"

namespace tiptoe {
namespace {

struct HookLog {
  int gold = 0;
  std::vector<int> avatars;
  std::vector<ItemType> cards;

  void PlugInto(World& target) {
    EconomyHooks& hooks = target.GetSystem<EconomyHooks>();
    hooks.goldChanged = [this] { ++gold; };
    hooks.setAvatar = [this](int skin) { avatars.push_back(skin); };
    hooks.useItemCard = [this](ItemType item) { cards.push_back(item); };
  }
};

using WorldHooksTest = EconomyTest;

TEST_F(WorldHooksTest, TwoWorldsSideBySideKeepTheirOwnHooks) {
  HookLog first, second;
  first.PlugInto(world);
  record().items = {{ItemType::GUN, 3}};
  {
    World other;
    EXPECT_EQ(other.FindSystem<EconomyHooks>(), nullptr) << "a new world starts without hooks";
    record().AddGold(5);  // nothing plugged into the running world: skipped, not sent to the first
    EXPECT_EQ(first.gold, 0);

    second.PlugInto(other);
    record().AddGold(5);
    InstallEconomyHooks(other);  // replaces the hub hook, leaves the spy's in place
    record().AddGold(5);
    record().SetCurrentSkin(4);
    record().UseItem(ItemType::GUN);
    EXPECT_EQ(second.gold, 1);
    EXPECT_EQ(second.avatars, std::vector<int>{4});
    EXPECT_EQ(second.cards, std::vector<ItemType>{ItemType::GUN});
    EXPECT_EQ(first.gold, 0);
    EXPECT_TRUE(first.avatars.empty());
    EXPECT_TRUE(first.cards.empty());
  }
  // The other world is gone with its hooks; the first one runs again and hears the record.
  record().AddGold(5);
  record().SetCurrentSkin(2);
  record().UseItem(ItemType::GUN);
  EXPECT_EQ(first.gold, 1);
  EXPECT_EQ(first.avatars, std::vector<int>{2});
  EXPECT_EQ(first.cards, std::vector<ItemType>{ItemType::GUN});
  EXPECT_EQ(second.gold, 1);
  EXPECT_EQ(record().gold, 20);
}

// The fixture's hub wiring stays with the fixture's world: a test that never touches the hooks
// still sees them, and nothing a previous test plugged in is left over.
TEST_F(WorldHooksTest, EveryTestStartsWithOnlyTheHubAndAnalyticsHooks) {
  EconomyHooks* hooks = world.FindSystem<EconomyHooks>();
  ASSERT_NE(hooks, nullptr);
  EXPECT_TRUE(hooks->goldChanged && hooks->itemChanged && hooks->itemUnlock && hooks->chanceChanged &&
              hooks->skinChanged && hooks->levelEvent);
  EXPECT_FALSE(hooks->useItemCard);
  EXPECT_FALSE(hooks->setAvatar);
  MakeHub();
  record().AddGold(1);
  EXPECT_EQ(counter.gold, 1);
}

}  // namespace
}  // namespace tiptoe
