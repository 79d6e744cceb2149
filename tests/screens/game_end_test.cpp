// The end-of-level screen as shipped: what a loss and a win show, what they pay and save, and the
// order of the steps after a win.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progress/player_data.h"
#include "game/screens/effects/coin_fly_effect.h"
#include "tests/screens/game_end_fixture.h"

namespace tiptoe {
namespace {

// Plays the end-of-level screen through its own buttons. The fixture tests set the player record
// and the level number, call Finish to publish the result and open the screen, then press buttons
// by path and read back the sub-screen, the record and the recorded hub calls. Adverts do not
// complete by themselves: a test calls the sdk's success method to let the flow go on, and leaves
// it out for a video that was not watched to the end. The record is a singleton shared with the
// screen, so a test can also change it between presses. Contains is a plain search, used on event
// names.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(GameEndTest, ALossShowsOnlyTheFailureScreenAndChangesNothing) {
  PlayerData& record = PlayerData::Instance();
  // Values other than zero, so that a loss which paid, reset or advanced anything would show.
  record.level = 4;
  record.gold = 120;
  record.luck = 30;
  Finish(false);
  EXPECT_EQ(SubScreen(), "Fail");
  EXPECT_EQ(record.level, 4);
  EXPECT_EQ(record.gold, 120);
  EXPECT_EQ(record.luck, 30);
  EXPECT_TRUE(Contains(EventNames(), "fail"));
  EXPECT_FALSE(Contains(EventNames(), "success"));
  // The failure screen's buttons reach the hub: retry reloads the level (no interstitial on level 1).
  level = 1;
  Click("Fail/RetryButton");
  EXPECT_EQ(calls, std::vector<std::string>{"reset"});
}

TEST_F(GameEndTest, TheFailureScreenSaysWhyTheLevelWasLost) {
  // The case with no reason comes last on purpose: its empty text also proves that the line from
  // the loss before it is cleared.
  for (const auto& [told, shown] :
       std::vector<std::pair<LossCause, std::string>>{{LossCause::Caught, "Caught!"},
                                                      {LossCause::Shocked, "Shocked!"},
                                                      {LossCause::Fell, "You fell!"},
                                                      {LossCause::Beam, "Spotted by a beam!"},
                                                      {LossCause::Unexplained, ""}}) {
    Finish(false, told);
    EXPECT_EQ(TextAt("Fail/Reason"), shown) << EnumToString(told);
    // Leaves the screen before the next pass, so each cause is shown by a fresh entry.
    end->Exit(nullptr);
  }
}

TEST_F(GameEndTest, AWinPaysTheLevelSavesItAndFillsTheLuckBar) {
  PlayerData& record = PlayerData::Instance();
  record.luck = 30;
  level = 5;
  Finish(true);
  // The expected numbers come from the shipped tables, so retuning them does not break the test.
  // The assertions after it make sure that both the pay and the luck step are real changes.
  const int reward = Bonus(5);
  const int target = NextLuck(30);
  ASSERT_GT(reward, 0);
  ASSERT_GT(target, 30);
  EXPECT_EQ(SubScreen(), "NormalSuccess");
  EXPECT_EQ(record.level, 5);
  EXPECT_EQ(record.gold, reward);
  EXPECT_EQ(record.luck, target);
  EXPECT_FALSE(end->luckSkin());
  EXPECT_EQ(TextAt("NormalSuccess/LevelReward"), "+" + std::to_string(reward));
  EXPECT_EQ(TextAt("NormalSuccess/DelayShows/MultipleButton/Multiple"), "X3");
  EXPECT_TRUE(Contains(EventNames(), "success"));
  // The save on entry holds the reward, the level and the luck.
  PlayerData::ResetInstanceForTests();
  // Read through Instance() again, not through `record`, which was bound before the reset. Values
  // found now must have come from the save.
  EXPECT_EQ(PlayerData::Instance().gold, reward);
  EXPECT_EQ(PlayerData::Instance().level, 5);
  EXPECT_EQ(PlayerData::Instance().luck, target);

  auto* bar = end->luckBar->GetComponent<RectTransform>();
  auto* buttons = Find("Finished/NormalSuccess/DelayShows")->GetComponent<CanvasGroup>();
  // The record already holds the new luck, but the bar still starts from the old one: 800 * 30 /
  // 100 = 240 wide. Only the display is animated, so leaving early loses nothing.
  EXPECT_FLOAT_EQ(bar->sizeDelta().x, 800.0f * 30 / 100);
  EXPECT_EQ(TextAt("NormalSuccess/LuckValue"), "30%");
  EXPECT_EQ(buttons->alpha(), 0.0f);
  StepSeconds(1.6f);
  EXPECT_FLOAT_EQ(bar->sizeDelta().x, 800.0f * target / 100);
  EXPECT_EQ(TextAt("NormalSuccess/LuckValue"), std::to_string(target) + "%");
  // About 2.7 s after the win in all. The buttons' group starts at alpha 0 and is fully visible
  // only now, after the bar has filled.
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(buttons->alpha(), 1.0f);
}

TEST_F(GameEndTest, AWinBurstsOverTheTitleAndTheRewardFliesIntoTheGoldLabelWhileALossDoesNeither) {
  level = 5;
  // The loss is played first, so the zero counts below cannot be leftovers from a win.
  Finish(false);
  std::vector<ParticleSystem*> bursts;
  Transform* burstRoot = Find("Finished/NormalSuccess/WinBurst")->transform();
  for (int i = 0; i < burstRoot->childCount(); ++i)
    if (auto* ps = burstRoot->GetChild(i)->gameObject()->GetComponent<ParticleSystem>()) bursts.push_back(ps);
  ASSERT_EQ(bursts.size(), 3u);
  CoinFlyEffect* fly = end->coinFly.get();
  ASSERT_NE(fly, nullptr);
  StepSeconds(1.0f);
  for (ParticleSystem* burst : bursts) EXPECT_EQ(burst->particleCount(), 0);
  EXPECT_EQ(fly->flying(), 0);

  Finish(true);
  for (ParticleSystem* burst : bursts) {
    // Finish runs a single frame, so the bursts must emit as soon as the screen opens.
    EXPECT_GT(burst->particleCount(), 0);
    // Drawn by the screen: a system without a renderer shows nothing.
    EXPECT_NE(burst->GetComponent<ParticleSystemRenderer>(), nullptr);
  }
  EXPECT_EQ(fly->flying(), 0);  // the coins wait until the reward has been read
  StepSeconds(0.5f);
  // Every coin is in the air at once here, so none may land within the first half second.
  EXPECT_EQ(fly->flying(), fly->count);
  EXPECT_GT(fly->count, 0);
  Transform* label = Find("Finished/NormalSuccess/GoldPanel")->transform()->Find("Icon");
  ASSERT_NE(label, nullptr);
  // The coins aim at the icon inside the gold panel, and that icon is also what bounces, hence the
  // scale check at the end.
  EXPECT_EQ(fly->target.get(), label);
  // The label shows the full new total while the coins are still flying; it does not count up as
  // they land.
  EXPECT_EQ(TextAt("NormalSuccess/GoldPanel/Value"), std::to_string(PlayerData::Instance().gold));
  // Long enough for all coins to land and for the last bounce to return to normal size.
  StepSeconds(3.0f);
  EXPECT_EQ(fly->flying(), 0);
  EXPECT_NEAR(label->localScale().x, 1.0f, 1e-4f);
}

TEST_F(GameEndTest, AWinWithAFullBarAndThreeKeysGoesRewardOfferChestInThatOrder) {
  PlayerData& record = PlayerData::Instance();
  record.luck = 80;  // the step below the last one
  ASSERT_EQ(NextLuck(80), 100);
  record.chance = 3;
  level = 7;
  Finish(true);
  EXPECT_EQ(SubScreen(), "NormalSuccess");
  EXPECT_TRUE(end->luckSkin());
  EXPECT_EQ(record.luck, 100);

  Click("NormalSuccess/DelayShows/ContinueButton");  // after an interstitial on level 7
  // The press alone must not move on: the sub-screen changes only when the interstitial reports
  // its end.
  EXPECT_EQ(SubScreen(), "NormalSuccess");
  EXPECT_EQ(InterstitialsShown(), 1);
  sdk->playInterAdSuccess();
  // The discount offer of the first pool, at the pool's prices.
  EXPECT_EQ(SubScreen(), "SkinSuccess");
  // Opening the offer uses up the full bar and moves the record on to the next pool at once. The
  // record therefore names DISCOUNT_SKIN2 while the skin on show still comes from DISCOUNT_SKIN1.
  EXPECT_EQ(record.luck, 0);
  EXPECT_EQ(record.luckSkin, SkinType::DISCOUNT_SKIN2);
  EXPECT_EQ(end->skinData().type, SkinType::DISCOUNT_SKIN1);
  EXPECT_FALSE(record.HasSkin(end->skinData().id));
  const SkinCost cost = GameConfig::Instance().GetConfig<SkinsConfig>()->GetSkinCost(SkinType::DISCOUNT_SKIN1);
  EXPECT_EQ(TextAt("SkinSuccess/Price"), std::to_string(cost.price));
  EXPECT_EQ(TextAt("SkinSuccess/DiscountPrice"), std::to_string(cost.discountPrice));
  EXPECT_EQ(TextAt("SkinSuccess/BadgeGroup/Badge/Discount"),
            GameEndState::DiscountText(cost.price, cost.discountPrice));

  Click("SkinSuccess/DelayShows/LoseButton");
  sdk->playInterAdSuccess();
  // Three keys: the chest screen, with a prize from the chest pool.
  EXPECT_EQ(SubScreen(), "Chest");
  EXPECT_EQ(end->skinData().type, SkinType::CHEST_SKIN);
  // No hub call yet: the chest screen comes before the next level, so neither declining the offer
  // nor the advert may load it.
  EXPECT_TRUE(calls.empty());
  const std::vector<std::string> names = EventNames();
  const std::vector<std::string> flow = {"success", "victory_next", "Discount_skin", "Discount_next",
                                         "Lottery_interface"};
  // Other events are filtered out, but order and repeats are kept. An event of the flow that was
  // sent twice or out of turn makes the lists differ.
  std::vector<std::string> seen;
  for (const std::string& n : names)
    if (Contains(flow, n)) seen.push_back(n);
  EXPECT_EQ(seen, flow);
}

TEST_F(GameEndTest, TheMultipliedRewardIsPaidOnlyForAWatchedAdvert) {
  PlayerData& record = PlayerData::Instance();
  level = 3;
  Finish(true);
  const int reward = Bonus(3);
  ASSERT_EQ(record.gold, reward);

  Click("NormalSuccess/DelayShows/MultipleButton");
  EXPECT_EQ(RewardedShown(), 1);
  // The video is closed before its end: no reward arrives, nothing is paid.
  EXPECT_EQ(record.gold, reward);
  EXPECT_EQ(SubScreen(), "NormalSuccess");
  EXPECT_TRUE(calls.empty());

  // Click asserts that the button is interactable, so this second press also proves that an
  // unfinished video leaves the offer open to try again.
  Click("NormalSuccess/DelayShows/MultipleButton");
  sdk->playVideoAdSuccess();
  // Three times the reward on top of the one paid: four in all; then, no offer and no keys, the next level.
  EXPECT_EQ(record.gold, 4 * reward);
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

TEST_F(GameEndTest, AFreeSkinOfTheLuckyPoolIsWornAfterItsAdvert) {
  PlayerData& record = PlayerData::Instance();
  record.luck = 100;  // a full bar carried over from a level left on its win screen
  // The saved pool decides the kind of offer: this one leads to the free skin screen, while the
  // discount pools lead to the one with a price.
  record.luckSkin = SkinType::LUCY_SKIN;
  level = 2;
  Finish(true);
  // A win on a bar that is already full leaves it at 100, so the offer still comes.
  EXPECT_EQ(record.luck, 100);
  Click("NormalSuccess/DelayShows/ContinueButton");  // no interstitial on level 2
  EXPECT_EQ(InterstitialsShown(), 0);
  EXPECT_EQ(SubScreen(), "FreeSkinSuccess");
  EXPECT_EQ(record.luckSkin, SkinType::DISCOUNT_SKIN1);
  // Noted before the press, so the later checks compare with the skin that was offered even if the
  // screen picks another.
  const int skin = end->skinData().id;
  Click("FreeSkinSuccess/DelayShows/GetButton");
  EXPECT_FALSE(record.HasSkin(skin));
  sdk->playVideoAdSuccess();
  EXPECT_TRUE(record.HasSkin(skin));
  EXPECT_EQ(record.currentSkin, skin);
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

TEST_F(GameEndTest, AfterAdRemovalTheFreeSkinComesWithoutAnAdvertAndItsLabelMoves) {
  PlayerData& record = PlayerData::Instance();
  record.RemoveADS = true;
  record.luck = 100;
  record.luckSkin = SkinType::LUCY_SKIN;
  Finish(true);
  Click("NormalSuccess/DelayShows/ContinueButton");
  ASSERT_EQ(SubScreen(), "FreeSkinSuccess");
  // The label's position is read after further frames, not straight after the screen has opened.
  Step(2);
  EXPECT_EQ(end->freeText->transform()->localPosition(), (Vector3{-14, 0, 0}));
  Click("FreeSkinSuccess/DelayShows/GetButton");
  EXPECT_EQ(RewardedShown(), 0);
  // No sdk success call was made, so the skin must have been granted by the press itself.
  EXPECT_TRUE(record.HasSkin(end->skinData().id));
}

TEST_F(GameEndTest, TheDiscountSkinNeedsTheGoldAndIsWornAfterTheCoinBurst) {
  PlayerData& record = PlayerData::Instance();
  record.luck = 100;
  level = 2;
  Finish(true);
  Click("NormalSuccess/DelayShows/ContinueButton");
  ASSERT_EQ(SubScreen(), "SkinSuccess");
  const int price = end->skinCost().discountPrice;
  ASSERT_GT(price, 0);
  // One coin short, the closest case that must be refused.
  record.gold = price - 1;
  Click("SkinSuccess/DelayShows/BuyButton");  // too little gold: nothing bought, the offer stays
  EXPECT_EQ(SubScreen(), "SkinSuccess");
  EXPECT_EQ(record.gold, price - 1);
  EXPECT_FALSE(record.HasSkin(end->skinData().id));

  // Five coins over, so the 5 left shows that exactly the discounted price was taken, not the full
  // one.
  record.gold = price + 5;
  Click("SkinSuccess/DelayShows/BuyButton");
  EXPECT_EQ(record.gold, 5);
  // Gold and skin change on the press itself. Only the step to the next level waits for the burst,
  // so a game closed during it would not be halfway through a purchase in the record.
  EXPECT_EQ(record.currentSkin, end->skinData().id);
  EXPECT_TRUE(Find("Finished/SkinSuccess/CoinExp")->activeSelf());
  EXPECT_TRUE(calls.empty());
  StepSeconds(2.1f);
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

TEST_F(GameEndTest, PressesDuringTheCoinBurstNeitherChargeAgainNorMoveOnTwice) {
  PlayerData& record = PlayerData::Instance();
  record.luck = 100;
  level = 2;
  Finish(true);
  Click("NormalSuccess/DelayShows/ContinueButton");
  ASSERT_EQ(SubScreen(), "SkinSuccess");
  const int price = end->skinCost().discountPrice;
  // Enough for three purchases, so a second charge could not fail for lack of gold: it would show
  // as one price left instead of two.
  record.gold = 3 * price;
  Click("SkinSuccess/DelayShows/BuyButton");
  ASSERT_EQ(record.gold, 2 * price);
  StepSeconds(0.5f);
  // Click asserts that the buttons are interactable, so they stay pressable during the burst and
  // it is their handlers that must ignore the presses.
  Click("SkinSuccess/DelayShows/BuyButton");
  Click("SkinSuccess/DelayShows/LoseButton");
  EXPECT_EQ(record.gold, 2 * price);
  EXPECT_TRUE(calls.empty()) << "declining after the purchase left before the coin burst ended";
  StepSeconds(2.1f);
  // Exactly one entry: neither the ignored decline nor the second purchase may add a move of its
  // own once the burst is over.
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

TEST_F(GameEndTest, AnOfferFromAPoolAllOwnedIsSkippedButTheBarEmptiesAndThePoolMovesOn) {
  PlayerData& record = PlayerData::Instance();
  // Owning the whole pool leaves nothing to offer. The pool is the one a record starts with here,
  // as no luckSkin is set.
  for (const SkinData& s : Pool(SkinType::DISCOUNT_SKIN1)) record.skins.push_back(s.id);
  record.luck = 100;
  level = 2;
  Finish(true);
  Click("NormalSuccess/DelayShows/ContinueButton");
  // The bar is emptied even though nothing was offered; if it stayed full, the next win would come
  // back to the same exhausted pool.
  EXPECT_EQ(record.luck, 0);
  EXPECT_EQ(record.luckSkin, SkinType::DISCOUNT_SKIN2);
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

TEST_F(GameEndTest, ThreeKeysWithEveryChestSkinOwnedGoOnAndKeepTheKeys) {
  PlayerData& record = PlayerData::Instance();
  for (const SkinData& s : Pool(SkinType::CHEST_SKIN)) record.skins.push_back(s.id);
  record.chance = 3;
  level = 2;
  Finish(true);
  Click("NormalSuccess/DelayShows/ContinueButton");
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
  // The keys are kept because no chest was opened for them.
  EXPECT_EQ(record.chance, 3);
}

TEST(GameEndDiscount, PercentOffOnTwoLines) {
  struct Case {
    int price, discounted;
    const char* text;
  };
  // 500 to 200 saves 300 of 500, which is 60%. 300 to 299 saves a third of a percent and still
  // reads 1%, while equal prices read 0%. A price of 0 must give 100% and not divide by zero.
  for (const Case& c : {Case{500, 200, "60%\nOFF"}, Case{2000, 1000, "50%\nOFF"}, Case{300, 299, "1%\nOFF"},
                        Case{0, 0, "100%\nOFF"}, Case{300, 300, "0%\nOFF"}})
    EXPECT_EQ(GameEndState::DiscountText(c.price, c.discounted), c.text) << c.price << " " << c.discounted;
}

}  // namespace
}  // namespace tiptoe
