// The chest screen as shipped: one chest per key, the refill, where the prize can be, and the key
// icons.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/player_data.h"
#include "game/screens/chance.h"
#include "tests/screens/game_end_fixture.h"

namespace tiptoe {
namespace {

// Builds one table row for a scripted draw. Leaving out the count gives 0, which is enough for a
// hidden chest.
ChestData Row(ChestRewardType type, int count = 0) {
  ChestData row;
  row.rewardType = type;
  row.count = count;
  return row;
}

// Reaches the chest screen the way a player does: level 2 is won with three keys in hand, then
// Continue is clicked. Tests that need known contents replace end->chests before opening anything,
// and their draw functions record in draws whether skins were allowed.
class ChestScreen : public GameEndTest {
 protected:
  void SetUp() override {
    GameEndTest::SetUp();
    PlayerData::Instance().chance = 3;
    level = 2;
    Finish(true);
    Click("NormalSuccess/DelayShows/ContinueButton");
    Step();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with chest and
    // prize unset.
    ASSERT_EQ(SubScreen(), "Chest");
    chest = Find("Finished/Chest")->GetComponent<ChestState>();
    prize = end->skinData().id;
  }

  ChestItem* Item(int n) { return Find("Finished/Chest/Chests/Chest" + std::to_string(n))->GetComponent<ChestItem>(); }
  // The path starts below Finished, unlike the full paths given to Find.
  void Open(int n) { Click("Chest/Chests/Chest" + std::to_string(n)); }
  // Names the first active look in the order listed, or gives an empty string when none is active.
  // Hidden is the closed look, so it alone does not tell whether a chest was opened.
  std::string Look(int n) {
    for (const char* look : {"Gold", "Skin", "Gun", "StealthPotion", "SmallerPotion", "Hidden"})
      if (Find("Finished/Chest/Chests/Chest" + std::to_string(n) + "/" + look)->activeSelf()) return look;
    return "";
  }
  std::string ChestSubState() { return chest->stateManager()->GetState()->gameObject()->name(); }
  // Opens chests `from` to `to`, refilling the keys whenever they run out.
  void OpenWithRefills(int from, int to) {
    // Both ends are included. Starting with three keys, opening 1 to 8 refills before chests 4 and
    // 7 and leaves one key, so a following call for chest 9 needs no refill.
    for (int n = from; n <= to; ++n) {
      if (PlayerData::Instance().chance == 0) PlayerData::Instance().GetADSChance();
      Open(n);
    }
  }

  ChestState* chest = nullptr;
  int prize = 0;
  std::vector<bool> draws;  // withSkins of each draw
};

// Three keys open three of the nine chests, leaving 6. The click on chest 4 without a key must
// change neither that number nor the gold, which stands at 3 x 250 = 750 more. After the refill
// the same chest opens and 5 are left.
TEST_F(ChestScreen, EachKeyOpensOneChestAndTheRefillBringsThreeMore) {
  PlayerData& record = PlayerData::Instance();
  end->chests = ChestRound([this](bool withSkins) {
    draws.push_back(withSkins);
    return Row(ChestRewardType::GOLD, 250);
  });
  EXPECT_EQ(ChestSubState(), "HasChance");
  EXPECT_EQ(Look(1), "Hidden");
  const int64_t gold = record.gold;
  Open(1);
  EXPECT_EQ(record.gold, gold + 250);
  EXPECT_EQ(Look(1), "Gold");
  EXPECT_EQ(TextAt("Chest/Chests/Chest1/Gold/Value"), "+250");
  EXPECT_FALSE(Item(1)->GetComponent<Button>()->interactable);
  Open(2);
  EXPECT_EQ(ChestSubState(), "HasChance");  // one key left: no change
  Open(3);
  EXPECT_EQ(ChestSubState(), "NoChance");
  EXPECT_EQ(record.chance, 0);
  // Without keys a click opens nothing.
  end->OnChestItemClick(Item(4));
  EXPECT_EQ(Look(4), "Hidden");
  EXPECT_EQ(end->chestNum(), 6);
  EXPECT_EQ(record.gold, gold + 750);

  record.GetADSChance();  // the refill advert's reward
  EXPECT_EQ(record.chance, 3);
  EXPECT_EQ(ChestSubState(), "HasChance");
  Open(4);
  EXPECT_EQ(end->chestNum(), 5);
  // Four draws for four opened chests: the refused click must not have drawn a row.
  EXPECT_EQ(draws, std::vector<bool>(4, false));
}

// Every draw gives a hidden row, even the eighth, where skins are allowed. The ninth chest must
// then hold the prize without asking the table, so only eight draws are recorded.
TEST_F(ChestScreen, TheNinthHoldsThePrizeWhenTheEighthDidNot) {
  end->chests = ChestRound([this](bool withSkins) {
    draws.push_back(withSkins);
    return Row(ChestRewardType::HIDDEN);
  });
  OpenWithRefills(1, 8);
  EXPECT_EQ(Look(8), "Hidden");  // a hidden chest keeps its closed look but counts as opened
  EXPECT_FALSE(PlayerData::Instance().HasSkin(prize));
  OpenWithRefills(9, 9);
  EXPECT_EQ(Look(9), "Skin");
  EXPECT_TRUE(end->getSkin());
  EXPECT_EQ(PlayerData::Instance().currentSkin, prize);
  // Seven draws without skins, the eighth with them, none for the ninth.
  std::vector<bool> expected(7, false);
  expected.push_back(true);
  EXPECT_EQ(draws, expected);
  EXPECT_EQ(ChestSubState(), "End");
}

TEST_F(ChestScreen, WhenTheEighthHoldsThePrizeTheNinthDrawsWithoutSkins) {
  end->chests = ChestRound([this](bool withSkins) {
    draws.push_back(withSkins);
    // Gives the skin as soon as the round allows it, so the chest that shows it is the first one
    // drawn with skins.
    return withSkins ? Row(ChestRewardType::SKIN, 1) : Row(ChestRewardType::GUN, 1);
  });
  OpenWithRefills(1, 8);
  EXPECT_EQ(Look(8), "Skin");
  EXPECT_EQ(Look(7), "Gun");
  EXPECT_TRUE(PlayerData::Instance().HasSkin(prize));
  // At least seven, because each of the first seven chests gave one gun and the player may have
  // held some before.
  EXPECT_GE(PlayerData::Instance().GetItemCount(ItemType::GUN), 7);
  OpenWithRefills(9, 9);
  EXPECT_EQ(Look(9), "Gun");
  // Checked first because back() needs a non-empty list. Nine draws also show that this time the
  // last chest did come from the table.
  ASSERT_EQ(draws.size(), 9u);
  EXPECT_FALSE(draws.back());
  EXPECT_EQ(ChestSubState(), "End");
}

// Keeps the shipped round instead of a scripted one, so it checks only what must hold for any
// draw: no skin in chests 1 to 7, and the prize owned after 9. Whether the eighth or the ninth
// held it is left open.
TEST_F(ChestScreen, TheShippedTableNeverPutsThePrizeInTheFirstSevenChests) {
  OpenWithRefills(1, 7);
  for (int n = 1; n <= 7; ++n) EXPECT_NE(Look(n), "Skin") << n;
  EXPECT_FALSE(end->getSkin());
  OpenWithRefills(8, 9);
  EXPECT_TRUE(end->getSkin());
  EXPECT_TRUE(PlayerData::Instance().HasSkin(prize));
}

TEST_F(ChestScreen, KeyIconsAreGreyedForEmptySlots) {
  PlayerData& record = PlayerData::Instance();
  // An icon counts as greyed when its image has a material set; a filled slot has none.
  auto greyed = [this](int slot) {
    return Find("Finished/Chest/Key" + std::to_string(slot))->GetComponent<Image>()->material != nullptr;
  };
  EXPECT_FALSE(greyed(1) || greyed(2) || greyed(3));
  end->chests = ChestRound([](bool) { return Row(ChestRewardType::HIDDEN); });
  Open(1);
  Open(2);
  // Two of three keys are spent, so slot 1 stays filled while 2 and 3 turn grey: slots empty from
  // the highest down.
  EXPECT_EQ(record.chance, 1);
  EXPECT_FALSE(greyed(1));
  EXPECT_TRUE(greyed(2));
  EXPECT_TRUE(greyed(3));
}

}  // namespace
}  // namespace tiptoe

namespace tiptoe {
namespace {

TEST_F(GameEndTest, AKeyWonInTheLevelFliesToTheSlotOfTheNewCountAndFades) {
  GameObject* running = Find("Running");
  running->SetActive(true);
  GameObject* flying = Find("Running/KeyBar/FlyingKey");
  auto* group = flying->GetComponent<CanvasGroup>();
  Step();
  EXPECT_EQ(group->alpha(), 0.0f);
  // The count is raised before the animation starts, because the new count picks the slot: 2 sends
  // the key to Key2.
  PlayerData::Instance().chance = 2;
  GameObject* box = Make("GiftBox");
  UIManager::Instance()->OnChanceChangedAnim(box);
  EXPECT_EQ(group->alpha(), 1.0f);
  // The flight and the fade must both be over within 1.1 seconds.
  StepSeconds(1.1f);
  const Vector3 slot = Find("Running/KeyBar/Key2")->transform()->position();
  EXPECT_NEAR((flying->transform()->position() - slot).magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(group->alpha(), 0.0f);
  // A key won while three are held flies to the third slot.
  PlayerData::Instance().chance = 3;
  UIManager::Instance()->OnChanceChangedAnim(box);
  StepSeconds(1.1f);
  const Vector3 third = Find("Running/KeyBar/Key3")->transform()->position();
  EXPECT_NEAR((flying->transform()->position() - third).magnitude(), 0.0f, 1e-3f);
}

// The four windows below run back to back, each starting at the world time where the last one
// stopped. Changing the length of one shifts all that follow.
TEST_F(GameEndTest, AChestPulsesAfterHalfASecondAndAgainAfterItsWait) {
  PlayerData::Instance().chance = 3;
  level = 2;
  Finish(true);
  Click("NormalSuccess/DelayShows/ContinueButton");
  GameObject* chest = Find("Finished/Chest/Chests/Chest1");
  auto* pulse = chest->GetComponent<ChestEffect>();
  // The largest scale over the next `seconds`.
  auto peak = [&](float seconds) {
    // Starts from 0, so the result comes only from frames stepped in this window and not from the
    // scale before it.
    float most = 0;
    for (float end = world.time() + seconds; world.time() < end;) {
      Step();
      most = std::max(most, chest->transform()->localScale().x);
    }
    return most;
  };
  EXPECT_NEAR(peak(0.45f), 1.0f, 1e-3f);  // still for half a second
  // Runs from 0.45 to 0.55 + 2 x time. A pulse that starts at 0.5 and takes time each way fits
  // inside with about 0.05 seconds to spare at both ends.
  EXPECT_NEAR(peak(2 * pulse->time + 0.1f), pulse->scale, 0.05f);
  // Starts about 0.05 seconds after the pulse ended and lasts exactly the wait, so it stops early
  // in the next half second, before the second pulse begins.
  EXPECT_NEAR(peak(pulse->wait), 1.0f, 1e-3f);  // still while it waits, and the half second again
  EXPECT_NEAR(peak(0.5f + 2 * pulse->time + 0.1f), pulse->scale, 0.05f);
}

}  // namespace
}  // namespace tiptoe
