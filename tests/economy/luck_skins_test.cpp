// The luck bar and its skin rotation; owned and worn skins; the draw of a skin not yet owned.
#include <set>

#include "engine/core/random.h"
#include "game/config/game_config.h"
#include "game/config/skins_config.h"
#include "tests/economy/economy_fixture.h"

namespace tiptoe {
namespace {

using LuckTest = EconomyTest;
using SkinTest = EconomyTest;

TEST_F(LuckTest, SetLuckMarksTheRecord) {
  record().SetLuck(60);
  EXPECT_EQ(record().GetLuck(), 60);
  EXPECT_TRUE(record().dirty);
}

TEST_F(LuckTest, LuckSkinRotatesThroughThreePoolsAndLeavesTheChestPool) {
  const struct {
    SkinType from, to;
  } cases[] = {{SkinType::DISCOUNT_SKIN1, SkinType::DISCOUNT_SKIN2},
               {SkinType::DISCOUNT_SKIN2, SkinType::LUCY_SKIN},
               {SkinType::LUCY_SKIN, SkinType::DISCOUNT_SKIN1},
               {SkinType::CHEST_SKIN, SkinType::CHEST_SKIN}};
  // Each row sets its starting pool by hand, because the rotation never reaches CHEST_SKIN on its
  // own.
  for (const auto& c : cases) {
    record().luckSkin = c.from;
    record().NextLuckSkin();
    EXPECT_EQ(record().GetLuckSkinType(), c.to) << static_cast<int>(c.from);
  }
  // Unlike SetLuck, NextLuckSkin does not mark the record as changed.
  EXPECT_FALSE(record().dirty);

  // Three steps close the circle: DISCOUNT_SKIN1, DISCOUNT_SKIN2, LUCY_SKIN and back to
  // DISCOUNT_SKIN1.
  record().luckSkin = SkinType::DISCOUNT_SKIN1;
  for (int i = 0; i < 3; ++i) record().NextLuckSkin();
  EXPECT_EQ(record().GetLuckSkinType(), SkinType::DISCOUNT_SKIN1);
}

TEST_F(SkinTest, ANewSkinIsOwnedOnceAndWornAtOnce) {
  MakeHub();
  SpyEar spy;
  spy.ListenTo(world);
  std::vector<int>& avatars = spy.avatars;

  record().AddSkin(7);
  EXPECT_TRUE(record().HasSkin(7));
  EXPECT_EQ(record().GetCurrentSkin(), 7);
  EXPECT_TRUE(record().dirty);

  // Skin 3 is worn without being owned: SetCurrentSkin does not add it to the list, which still
  // holds only 7 below.
  record().SetCurrentSkin(3);
  record().dirty = false;
  record().AddSkin(7);  // owned: neither added again nor worn
  EXPECT_EQ(record().skins, std::vector<int32_t>{7});
  EXPECT_EQ(record().GetCurrentSkin(), 3);
  EXPECT_FALSE(record().dirty);

  // One notification comes from the first AddSkin and one from SetCurrentSkin; adding the owned
  // skin again raises none and sends no avatar.
  EXPECT_EQ(counter.skin, 2);
  EXPECT_EQ(avatars, (std::vector<int>{7, 3}));
}

TEST_F(SkinTest, WearingASkinWithoutHubOrSpy) {
  record().SetCurrentSkin(5);
  EXPECT_EQ(record().GetCurrentSkin(), 5);
  EXPECT_TRUE(record().dirty);
  EXPECT_EQ(counter.skin, 0);
}

TEST_F(SkinTest, RandomSkinComesFromThePoolAndIsNotOwned) {
  // A fixed seed makes the 200 draws the same on every run.
  Random::InitState(1234);
  record().skins = {5, 2};
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) {
    std::optional<SkinData> skin = record().GetRandomSkin(SkinType::DISCOUNT_SKIN1);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->type, SkinType::DISCOUNT_SKIN1);
    drawn.insert(skin->id);
  }
  // A draw does not add the skin to the record, so both free skins stay available throughout,
  // while the pool's third skin is owned and never comes up.
  EXPECT_EQ(drawn, (std::set<int>{1, 9}));
  // The table itself is left as it was.
  EXPECT_EQ(GameConfig::Instance().GetConfig<SkinsConfig>()->GetSkinDatas(SkinType::DISCOUNT_SKIN1).size(), 3u);
}

TEST_F(SkinTest, NoRandomSkinOnceThePoolIsOwned) {
  // Owning these three uses up the LUCY_SKIN pool, and the draw then returns an empty optional.
  record().skins = {4, 8, 12};
  EXPECT_FALSE(record().GetRandomSkin(SkinType::LUCY_SKIN));
  // In the order of SetSkinPools the third, empty list is CHEST_SKIN and the second, {2}, is
  // DISCOUNT_SKIN2.
  SetSkinPools({{1}, {2}, {}, {4}});
  EXPECT_FALSE(record().GetRandomSkin(SkinType::CHEST_SKIN));  // an empty pool
  ASSERT_TRUE(record().GetRandomSkin(SkinType::DISCOUNT_SKIN2));
  // With a single free skin in the pool, this separate draw can only give 2.
  EXPECT_EQ(record().GetRandomSkin(SkinType::DISCOUNT_SKIN2)->id, 2);
}

}  // namespace
}  // namespace tiptoe
