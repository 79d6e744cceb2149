// The HUD pieces: the floor strip of the start screen, the floor and gold labels, the guide of the
// running screen, the offline-reward popup and the settings switches.
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world_events.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/play/level_events.h"
#include "game/progress/player_data.h"
#include "game/screens/effects/popup_effect.h"
#include "game/screens/effects/pulse_effects.h"
#include "game/screens/hud_labels.h"
#include "game/screens/hud_popups.h"
#include "game/screens/level_info.h"
#include "game/states/state_manager.h"
#include "tests/screens/shop_fixture.h"

namespace tiptoe {
namespace {

// Builds the HUD pieces by hand in the test world, wires their references and checks what they
// show as the level, gold, settings or clock change. Most pieces fill themselves on their first
// frame, so the data is set first and Step() follows; later changes must show without another
// step, because they arrive through notifications, clicks or enabling. The player record is one
// shared instance, and the tests write to it directly to set the scene.
class HudTest : public ShopTest {
 protected:
  PlayerData& record() { return PlayerData::Instance(); }

  // A strip of fifteen bars, each with its images and markers, stepped once.
  LevelInfo* MakeStrip() {
    GameObject* root = Make("LevelInfo");
    GameObject* levels = Make("Levels", root);
    // A test may build several strips; pointers to the bars of an earlier, destroyed one must not
    // stay in the list.
    bars.clear();
    for (int i = 1; i <= LevelInfo::kBars; ++i) {
      GameObject* barObject = Make("level" + std::to_string(i), levels);
      auto* bar = barObject->AddComponent<LevelBar>();
      bar->line.reset(Make("Line", barObject));
      for (auto [image, name] : {std::pair{&bar->bg, "Bg"}, std::pair{&bar->pass, "Pass"}}) {
        GameObject* o = Make(name, barObject);
        // 24 is the plain height; a marked bar is told apart by having been resized from it.
        o->AddComponent<RectTransform>()->set_sizeDelta({20, 24});
        image->reset(o->AddComponent<Image>());
      }
      GameObject* info = Make("ItemInfo", barObject);
      auto* looks = info->AddComponent<StateManager>();
      for (const char* item : {"GUN", "STEALTH_POTION", "SMALLER_POTION"})
        looks->states.emplace_back(Make(item, info)->AddComponent<UIState>());
      looks->Awake();  // the states were added after the machine was made
      bar->itemInfo.reset(info);
      bar->boss.reset(Make("Boss", barObject));
      bars.push_back(bar);
    }
    auto* strip = root->AddComponent<LevelInfo>();
    strip->levels.reset(levels);
    strip->leftLevel.reset(Make("Left", root)->AddComponent<Text>());
    strip->rightLevel.reset(Make("Right", root)->AddComponent<Text>());
    // The strip's first frame comes only now, with its bars and both labels in place.
    Step();
    return strip;
  }
  // Reads a bar's state from its looks: an inactive pass image means the floor is still ahead, an
  // active one with a BlinkEffect is the current floor, and an active one without it is behind the
  // player.
  static std::string BarState(const LevelBar* bar) {
    if (!bar->pass->gameObject()->activeSelf()) return "todo";
    return bar->pass->gameObject()->GetComponent<BlinkEffect>() ? "current" : "passed";
  }

  // Index 0 is the first floor of the block shown. The world owns the bars, so the pointers hold
  // only while their strip lives.
  std::vector<LevelBar*> bars;
};

TEST_F(HudTest, TheStripShowsTheBlockOfFifteenTheLevelIsIn) {
  struct Case {
    int level;
    std::string left, right;
    int currentBar;  // 1-based
  };
  // 15 and 16 lie on either side of a block's edge. For 67, four full blocks (60 floors) come
  // before, so the strip runs from 61 to 75 and the current bar is 67 - 60 = 7.
  for (const Case& c :
       std::vector<Case>{{1, "1F", "15F", 1}, {15, "1F", "15F", 15}, {16, "16F", "30F", 1}, {67, "61F", "75F", 7}}) {
    SCOPED_TRACE(c.level);
    level = c.level;
    LevelInfo* strip = MakeStrip();
    EXPECT_EQ(strip->leftLevel->text(), c.left);
    EXPECT_EQ(strip->rightLevel->text(), c.right);
    for (int i = 1; i <= LevelInfo::kBars; ++i) {
      SCOPED_TRACE(i);
      const std::string expected = i < c.currentBar ? "passed" : i == c.currentBar ? "current" : "todo";
      EXPECT_EQ(BarState(bars[i - 1]), expected);
    }
    // The pulse runs over the passed bars and the current one only.
    StepSeconds(LevelInfo::kBars * strip->intervalTime + strip->scaleTime);
    // By now the pulse has had an interval for each of the fifteen bars and one scaling time more,
    // so a bar that wrongly took part would have had its turn.
    for (int i = 1; i <= LevelInfo::kBars; ++i) {
      const float height = bars[i - 1]->line->transform()->localScale().y;
      if (i > c.currentBar) {
        EXPECT_FLOAT_EQ(height, 1.0f) << "bar " << i << " pulses";
      }
    }
    // The old strip is gone before the next round builds its own.
    world.Destroy(strip->gameObject());
    Step();
  }
}

TEST_F(HudTest, MarkedFloorsGetTheTallBarsAndTheirMarkers) {
  level = 3;  // the shipped table: level 4 unlocks the stealth potion, level 10 is a boss floor
  MakeStrip();
  // In the first block bars[3] is floor 4. The player is on floor 3, so a marker shows before its
  // floor is reached.
  const LevelBar* unlock = bars[3];
  EXPECT_FLOAT_EQ(unlock->bg->GetComponent<RectTransform>()->sizeDelta().y, LevelBar::kMarkedHeight);
  EXPECT_FLOAT_EQ(unlock->pass->GetComponent<RectTransform>()->sizeDelta().y, LevelBar::kMarkedHeight);
  EXPECT_TRUE(unlock->itemInfo->activeSelf());
  EXPECT_EQ(unlock->itemInfo->GetComponent<StateManager>()->GetState()->gameObject()->name(), "STEALTH_POTION");
  EXPECT_FALSE(unlock->boss->activeSelf());
  const LevelBar* boss = bars[9];
  EXPECT_TRUE(boss->boss->activeSelf());
  EXPECT_FALSE(boss->itemInfo->activeSelf());
  EXPECT_FLOAT_EQ(boss->bg->GetComponent<RectTransform>()->sizeDelta().y, LevelBar::kMarkedHeight);
  const LevelBar* plain = bars[1];
  // Floor 2 has no marker and keeps the height MakeStrip gave it.
  EXPECT_FLOAT_EQ(plain->bg->GetComponent<RectTransform>()->sizeDelta().y, 24.0f);
  EXPECT_FALSE(plain->boss->activeSelf());
  EXPECT_FALSE(plain->itemInfo->activeSelf());
}

TEST_F(HudTest, FloorAndGoldLabelsShowTheLevelAndFollowTheGold) {
  level = 7;
  auto* floor = Make("Floor")->AddComponent<Text>();
  floor->gameObject()->AddComponent<FloorLabel>();
  auto* goldText = Make("Gold")->AddComponent<Text>();
  goldText->gameObject()->AddComponent<GoldLabel>();
  // Written straight to the field, without AddGold, so the label has to pick it up on its first
  // frame.
  record().gold = 150000;
  Step();
  EXPECT_EQ(floor->text(), "7 FLOOR");
  EXPECT_EQ(goldText->text(), "150K");
  // No step follows: the label must hear of the change itself. 150000 - 149000 leaves 1000, which
  // is written out in full, unlike 150K.
  record().AddGold(-149000);
  EXPECT_EQ(goldText->text(), "1000");
  // The label misses this change while disabled, so enabling it has to read the gold afresh: 1000
  // + 500 = 1500.
  goldText->gameObject()->SetActive(false);
  record().AddGold(500);
  goldText->gameObject()->SetActive(true);
  EXPECT_EQ(goldText->text(), "1500");
}

TEST_F(HudTest, TheGuideShowsWhileStartingAndGoesWhenPlayRuns) {
  GameObject* screen = Make("Running");
  auto* state = screen->AddComponent<GameRunState>();
  GameObject* guide = Make("Guide", screen);
  state->guide.reset(guide);
  screen->SetActive(false);
  screen->SetActive(true);  // subscribes with its guide set
  WorldEvents& events = world.GetSystem<WorldEvents>();
  events.Publish(GameStateChanged{GameState::Start});
  EXPECT_TRUE(guide->activeSelf());
  events.Publish(GameStateChanged{GameState::Running});
  EXPECT_FALSE(guide->activeSelf());
  // The two published states together send a single event.
  EXPECT_EQ(EventNames(), std::vector<std::string>{"start"});
  // The guide is hidden at this point, so a Start that still got through would show it again.
  screen->SetActive(false);
  events.Publish(GameStateChanged{GameState::Start});
  EXPECT_FALSE(guide->activeSelf()) << "still listening while disabled";
}

TEST_F(HudTest, AfterAResumeTheOfflinePopupShowsTheGoldEarnedAndCollectsIt) {
  GameObject* popup = MakePopup("OfflineRewardPopup");
  popup->AddComponent<PopupEffect>();
  auto* reward = popup->AddComponent<OfflineRewardPopup>();
  reward->value.reset(Make("Value", popup)->AddComponent<Text>());
  // The clock is set by hand, so the time away is exact and does not depend on when the test runs.
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 22, 8, 0, 0));
  // A last save at the current moment makes the time away zero, and the popup has to stay closed.
  record().lastSave = DateTime::Now();
  record().gold = 0;
  hub->ShowOfflineReward();  // back at once: nothing earned
  EXPECT_FALSE(popup->activeSelf());
  DateTime::SetNow(DateTime::FromCivil(2026, 12, 22, 10, 0, 0));  // two hours away, 300 an hour
  hub->ShowOfflineReward();
  EXPECT_TRUE(popup->activeSelf());
  // 2 hours x 300 = 600. The sum waits in offlineGold until it is collected; gold began at 0, so
  // the 600 found there afterwards comes from OnCollect alone, and the emptied offlineGold cannot
  // be paid out twice.
  EXPECT_EQ(record().offlineGold, 600);
  EXPECT_EQ(reward->value->text(), "600");
  reward->OnCollect();
  EXPECT_EQ(record().gold, 600);
  EXPECT_EQ(record().offlineGold, 0);
}

TEST_F(HudTest, TheSettingSwitchesShowAndFlipTheirSettings) {
  GameObject* popup = Make("SettingPopup");
  auto* settings = popup->AddComponent<SettingPopup>();
  std::vector<StateManager*> switches;
  for (const char* name : {"Sound", "Vibration"}) {
    GameObject* s = Make(name, popup);
    auto* looks = s->AddComponent<StateManager>();
    looks->states.emplace_back(Make("On", s)->AddComponent<UIState>());
    looks->states.emplace_back(Make("Off", s)->AddComponent<UIState>());
    // The machine was made before its states were added, so it is woken again to take them in.
    looks->Awake();
    switches.push_back(looks);
  }
  settings->Sound.reset(switches[0]);
  settings->Vibration.reset(switches[1]);
  // The two settings start with opposite values, so switches wired to the wrong setting would
  // show.
  record().sound = false;
  record().vibration = true;
  Step();
  EXPECT_EQ(switches[0]->GetState()->gameObject()->name(), "Off");
  EXPECT_EQ(switches[1]->GetState()->gameObject()->name(), "On");
  settings->OnSoundClick();
  settings->OnVibrationClick();
  EXPECT_TRUE(record().sound);
  EXPECT_FALSE(record().vibration);
  // The switches follow the clicks at once, with no step in between.
  EXPECT_EQ(switches[0]->GetState()->gameObject()->name(), "On");
  EXPECT_EQ(switches[1]->GetState()->gameObject()->name(), "Off");
  // Only the sound click tells the music; the vibration click leaves no entry.
  EXPECT_EQ(calls, std::vector<std::string>{"music"});
}

}  // namespace
}  // namespace tiptoe
