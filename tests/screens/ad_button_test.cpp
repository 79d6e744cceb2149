// The advert buttons: what each kind prepares on its first frame and gives once the video grants it.
#include "game/screens/ad_button.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/screens/hub_fixture.h"

namespace tiptoe {
namespace {

// Tests here split an advert into two steps: OnClick asks for the video, and playVideoAdSuccess on
// the sdk reports it as watched. Checks placed between the two prove that nothing is granted
// early.
class ADbuttonTest : public HubTest {
 protected:
  void SetUp() override { HubTest::SetUp(); }

  // A button of `type` after its first frame.
  ADbutton* MakeButton(ADButtonType type, bool withReason = false) {
    GameObject* object = Make("ADButton");
    object->AddComponent<Button>();
    auto* button = object->AddComponent<ADbutton>();
    // The type, the value text and the optional labels are all in place before the Step below,
    // because the button prepares itself from them on its first frame.
    button->type = type;
    button->value.reset(Make("Value", object)->AddComponent<Text>());
    if (withReason) {
      button->available.reset(Make("Label", object));
      button->unavailable.reset(Make("Why", object));
    }
    Step();
    return button;
  }

  // The events besides the service's own report of the watched video.
  std::vector<std::string> ButtonEvents() const {
    // EventNames hands over a list that is edited here, and every "rev_ad" in it goes, so a test
    // can compare the rest exactly.
    std::vector<std::string> names = EventNames();
    std::erase(names, "rev_ad");
    return names;
  }

  bool Logged(const std::string& part) const {
    const auto lines = LogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
};

// Every case clicks in Start and changes the state before the video succeeds. With Running, the
// expected event is therefore After_the_startskip, although the click came before the run. Prepare
// and Finished send no event, yet the level is still won.
TEST_F(ADbuttonTest, SkipFloorSendsTheEventOfTheStateItCompletesInThenWins) {
  struct Case {
    GameState state;
    std::vector<std::string> events;
  };
  for (const Case& c : std::vector<Case>{{GameState::Start, {"Before_the_startskip"}},
                                         {GameState::Running, {"After_the_startskip"}},
                                         {GameState::Prepare, {}},
                                         {GameState::Finished, {}}}) {
    SCOPED_TRACE(EnumToString(c.state));
    // The cases share one fixture, so the native call log and the recorded calls are emptied
    // first; otherwise leftovers of the previous case would count for this one.
    std::filesystem::remove(data.path() / "native-calls.jsonl");
    calls.clear();
    flow.state = GameState::Start;  // the state when clicked does not decide the event
    ADbutton* button = MakeButton(ADButtonType::SKIP_FLOOR);
    // Taken just before the click, so the check is on growth by one and not on a total.
    const int shown = RewardedShown();
    button->OnClick();
    EXPECT_EQ(RewardedShown(), shown + 1);
    EXPECT_TRUE(calls.empty()) << "won before the video granted the reward";
    flow.state = c.state;
    sdk->playVideoAdSuccess();
    EXPECT_EQ(ButtonEvents(), c.events);
    EXPECT_EQ(calls, std::vector<std::string>{"win"});
  }
}

// Levels 4 and 12 stand for those that unlock an item, where the button is grey, and 5 for one
// that does not.
TEST_F(ADbuttonTest, SkipFloorCannotBePressedOnALevelThatUnlocksAnItem) {
  for (const auto& [playing, pressable] : std::vector<std::pair<int, bool>>{{4, false}, {5, true}, {12, false}}) {
    SCOPED_TRACE(playing);
    // Set before the button is made, since its first frame already decides whether it can be
    // pressed.
    level = playing;
    ADbutton* button = MakeButton(ADButtonType::SKIP_FLOOR, /*withReason=*/true);
    Button* widget = button->GetComponent<Button>();
    EXPECT_EQ(widget->interactable, pressable);
    EXPECT_EQ(widget->IsInteractable(), pressable);
    EXPECT_EQ(button->unavailable->activeSelf(), !pressable) << "the reason shows exactly while it is grey";
    EXPECT_EQ(button->available->activeSelf(), pressable);
  }
}

// Level 6 is being played while the record still says 5. Once the video is granted, the saved
// record must say 6 by the time the next level is asked for, and that request must come exactly
// once.
TEST_F(ADbuttonTest, FailSkipFloorPassesTheLevelSavesAndLoadsTheNext) {
  level = 6;
  PlayerData::Instance().level = 5;
  std::vector<int> savedAtNext;
  flow.onNext = [&] {
    // Dropping the record in memory makes the next Instance() call start from what was saved. A
    // button that raised the level but moved on before saving would fail here.
    PlayerData::ResetInstanceForTests();  // what the save file holds when the next level loads
    savedAtNext.push_back(PlayerData::Instance().level);
  };
  ADbutton* button = MakeButton(ADButtonType::FAIL_SKIP_FLOOR);
  button->OnClick();
  EXPECT_TRUE(savedAtNext.empty());
  sdk->playVideoAdSuccess();
  EXPECT_EQ(savedAtNext, std::vector<int>{6});
}

// With no manager there is no played level to take the progress from, so the stored 9 must survive
// and neither a win nor a next level may be requested.
TEST_F(ADbuttonTest, FailSkipFloorWithoutALevelBeingPlayedKeepsTheProgress) {
  WithoutManager();
  PlayerData::Instance().level = 9;
  ADbutton* button = MakeButton(ADButtonType::FAIL_SKIP_FLOOR);
  button->OnClick();
  sdk->playVideoAdSuccess();
  EXPECT_EQ(PlayerData::Instance().level, 9);
  EXPECT_TRUE(calls.empty());
}

// The label and the grant are checked against the same 500, so a button that promises one amount
// and pays another fails.
TEST_F(ADbuttonTest, RewardGoldShowsAndGrantsTheCommonTablesAmount) {
  PlayerData& record = PlayerData::Instance();
  const int64_t before = record.gold;
  ADbutton* button = MakeButton(ADButtonType::REWARD_GOLD);
  EXPECT_EQ(button->value->text(), "+500");
  button->OnClick();
  EXPECT_EQ(record.gold, before);
  sdk->playVideoAdSuccess();
  EXPECT_EQ(record.gold, before + 500);
}

TEST_F(ADbuttonTest, WithAdRemovalTheRewardFollowsTheClickWithoutAVideo) {
  // Set before the click, which then has to grant at once: the test never reports a video success.
  PlayerData::Instance().RemoveADS = true;
  flow.state = GameState::Start;
  ADbutton* button = MakeButton(ADButtonType::SKIP_FLOOR);
  button->OnClick();
  EXPECT_EQ(RewardedShown(), 0);
  // Uses the unfiltered names on purpose: with no video watched, a "rev_ad" report would be wrong
  // too.
  EXPECT_EQ(EventNames(), std::vector<std::string>{"Before_the_startskip"});
  EXPECT_EQ(calls, std::vector<std::string>{"win"});
}

// The label promises three times the offline gold, so 120 must become 360. The offline amount has
// to drop to zero with it, or the same gold could be collected again.
TEST_F(ADbuttonTest, TheMultipleButtonsShowTheirMultiplesAndOfflineCollectsMultiplied) {
  PlayerData& record = PlayerData::Instance();
  record.gold = 0;
  record.offlineGold = 120;
  ADbutton* offline = MakeButton(ADButtonType::OFFLINE_MULTIPLE);
  EXPECT_EQ(offline->value->text(), "GET X3");
  // Only the label of this one is checked; it is never clicked, so it adds nothing to the gold
  // counted below.
  ADbutton* levelMultiple = MakeButton(ADButtonType::LEVEL_MULTIPLE);
  EXPECT_EQ(levelMultiple->value->text(), "X3");
  offline->OnClick();
  EXPECT_EQ(record.gold, 0);
  sdk->playVideoAdSuccess();
  EXPECT_EQ(record.gold, 360);
  EXPECT_EQ(record.offlineGold, 0);
}

TEST_F(ADbuttonTest, LuckSkinAndLevelMultipleAskForAVideoAndGrantNothingThemselves) {
  PlayerData& record = PlayerData::Instance();
  for (ADButtonType type : {ADButtonType::LUCK_SKIN, ADButtonType::LEVEL_MULTIPLE}) {
    SCOPED_TRACE(EnumToString(type));
    const int64_t gold = record.gold;
    // A copy, not a reference, since comparing the record's list with itself would pass whatever
    // the button did.
    const std::vector<int32_t> skins = record.skins;
    const int32_t chance = record.chance;
    ADbutton* button = MakeButton(type);
    const int shown = RewardedShown();
    button->OnClick();
    EXPECT_EQ(RewardedShown(), shown + 1);
    sdk->playVideoAdSuccess();
    EXPECT_EQ(record.gold, gold);
    EXPECT_EQ(record.skins, skins);
    EXPECT_EQ(record.chance, chance);
  }
}

// An empty key count must stay at 0 after the click and become 3 only with the video, which also
// sends get_gift.
TEST_F(ADbuttonTest, ChanceRefillsTheKeysAfterTheVideo) {
  PlayerData& record = PlayerData::Instance();
  record.chance = 0;
  ADbutton* button = MakeButton(ADButtonType::CHANCE);
  button->OnClick();
  EXPECT_EQ(record.chance, 0);
  sdk->playVideoAdSuccess();
  EXPECT_EQ(record.chance, 3);
  EXPECT_EQ(ButtonEvents(), std::vector<std::string>{"get_gift"});
}

}  // namespace
}  // namespace tiptoe
