// The end of a level as shown: the headline for each ending, the way on, and what Next saves.
#include "game/player/level_end_screen.h"

#include "engine/ui/text.h"
#include "tests/player/spy_world.h"

namespace tiptoe::testing {
namespace {

class LevelEndScreenTest : public SpyWorld {
 protected:
  void SetUp() override {
    screen = Make("Finished");
    screen->SetActive(false);
    end = screen->AddComponent<LevelEndScreen>();
    end->Result = Make("Result", screen)->AddComponent<Text>();
    next = Make("NextButton", screen);
    retry = Make("RetryButton", screen);
    end->NextButton = next;
    end->RetryButton = retry;
    skip = Make("SkipButton", screen);
    end->SkipButton = skip;
    Step();
    manager->currentStage = 3;  // the manager reads its level on its first frame
  }
  GameObject* screen = nullptr;
  LevelEndScreen* end = nullptr;
  GameObject* next = nullptr;
  GameObject* retry = nullptr;
  GameObject* skip = nullptr;
};

TEST_F(LevelEndScreenTest, ALossShowsItsCauseAndOnlyRetry) {
  player->OnBeCatched();
  manager->OnGameLose();
  screen->SetActive(true);
  EXPECT_EQ(end->Result->text(), "Caught!");
  EXPECT_FALSE(next->activeSelf());
  EXPECT_TRUE(retry->activeSelf());
  EXPECT_TRUE(skip->activeSelf());
  end->OnNextClick();  // a stray Next after a loss passes nothing
  EXPECT_EQ(PlayerData::Instance().level, 0);
}

TEST_F(LevelEndScreenTest, AWinShowsTheLevelAndNextCountsItAsPassed) {
  manager->OnGameWin();
  screen->SetActive(true);
  EXPECT_EQ(end->Result->text(), "Level 3 cleared!");
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(retry->activeSelf());
  EXPECT_FALSE(skip->activeSelf());
  end->OnNextClick();
  EXPECT_EQ(PlayerData::Instance().level, 3);
  EXPECT_FALSE(PlayerData::Instance().dirty);  // saved before the next level loads
}

TEST(LevelEndHeadline, NamesEveryEnding) {
  const std::pair<const char*, const char*> cases[] = {
      {"shocked", "Shocked!"}, {"fell", "You fell!"}, {"lost", "Level failed"}, {"", "Level failed"}};
  for (const auto& [outcome, headline] : cases) EXPECT_EQ(LevelEndScreen::Headline(outcome, 1), headline) << outcome;
}

}  // namespace
}  // namespace tiptoe::testing
