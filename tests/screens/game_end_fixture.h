#pragma once
// The shipped level screens (the hub prefab with its end-of-level screen) on the hub fixture's
// recorders, with the tables the game ships.
#include <string>

#include "engine/core/transform.h"
#include "engine/core/world_events.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/game_config.h"
#include "game/config/levels_config.h"
#include "game/config/luck_config.h"
#include "game/config/skins_config.h"
#include "game/play/level_events.h"
#include "game/screens/chest_state.h"
#include "game/screens/game_end_state.h"
#include "game/states/state_manager.h"
#include "tests/screens/shipped_hub_fixture.h"

namespace tiptoe {

class GameEndTest : public ShippedHubTest {
 protected:
  void SetUp() override {
    ShippedHubTest::SetUp();
    if (HasFatalFailure()) return;
    end = Find("Finished")->GetComponent<GameEndState>();
    ASSERT_NE(end, nullptr);
    ASSERT_NE(GameConfig::Instance().GetConfig<LevelsConfig>(), nullptr);
  }

  GameObject* Find(const std::string& path) const {
    Transform* t = screens->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  // Presses the button at `path` below the end-of-level screen.
  void Click(const std::string& path) {
    GameObject* object = Find("Finished/" + path);
    ASSERT_NE(object, nullptr);
    Button* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->interactable) << path;
    button->onClick.Invoke();
  }
  // The sub-screen shown, by its object's name; "" for none.
  std::string SubScreen() const {
    std::string shown;
    for (const char* name : {"NormalSuccess", "SkinSuccess", "FreeSkinSuccess", "Chest", "Fail"}) {
      if (GameObject* screen = Find(std::string("Finished/") + name); screen && screen->activeSelf())
        shown += shown.empty() ? name : std::string("+") + name;
    }
    return shown;
  }
  // The level ends and its screen opens, as the game manager tells it and its Finished state does.
  void Finish(bool win, LossCause cause = LossCause::Unexplained) {
    world.GetSystem<WorldEvents>().Publish(LevelFinished{win, win ? LossCause::Unexplained : cause, level});
    end->Enter(nullptr);
    Step();
  }
  std::string TextAt(const std::string& path) const {
    GameObject* object = Find("Finished/" + path);
    Text* label = object ? object->GetComponent<Text>() : nullptr;
    return label ? label->text() : "<no label at " + path + ">";
  }

  static int Bonus(int lv) { return GameConfig::Instance().GetConfig<LevelsConfig>()->GetLevelBonus(lv, 0); }
  static int NextLuck(int luck) { return GameConfig::Instance().GetConfig<LuckConfig>()->GetNextLuck(luck); }
  static std::vector<SkinData> Pool(SkinType type) {
    return GameConfig::Instance().GetConfig<SkinsConfig>()->GetSkinDatas(type);
  }

  GameEndState* end = nullptr;
};

}  // namespace tiptoe
