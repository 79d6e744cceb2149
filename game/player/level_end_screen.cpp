/*
 * Fills in the end screen each time it is enabled and handles its clicks. The string from
 * LevelOutcome picks both the headline and the buttons: next after a win, retry and skip after
 * anything else. Going on stores the level first, while a retry only asks the game manager to
 * reset the scene.
 */
#include "game/player/level_end_screen.h"

#include "engine/core/type_info.h"
#include "engine/ui/text.h"
#include "game/flow/my_game_manager.h"
#include "game/player/player.h"
#include "game/progress/player_data.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(LevelEndScreen) {
  t.Field("Result", &LevelEndScreen::Result);
  t.Field("NextButton", &LevelEndScreen::NextButton);
  t.Field("RetryButton", &LevelEndScreen::RetryButton);
  t.Field("SkipButton", &LevelEndScreen::SkipButton);
  t.Method("OnNextClick", &LevelEndScreen::OnNextClick);
  t.Method("OnRetryClick", &LevelEndScreen::OnRetryClick);
}

// The level number is used for a win only: "won" with 7 gives "Level 7 cleared!". An empty or
// unknown outcome falls through to the general failure text.
std::string LevelEndScreen::Headline(const std::string& outcome, int level) {
  if (outcome == "won") return "Level " + std::to_string(level) + " cleared!";
  if (outcome == "caught") return "Caught!";
  if (outcome == "shocked") return "Shocked!";
  if (outcome == "fell") return "You fell!";
  return "Level failed";
}

void LevelEndScreen::OnEnable() {
  MyGameManager* manager = MyGameManager::Instance();
  const std::string outcome = LevelOutcome(*world());
  const bool won = outcome == "won";
  if (Result) Result->set_text(Headline(outcome, manager ? manager->GetCurrentLevel() : 0));
  if (NextButton) NextButton->SetActive(won);
  if (RetryButton) RetryButton->SetActive(!won);
  if (SkipButton) SkipButton->SetActive(!won);
  // The end of a level carries the banner; the game manager closes it when the next scene loads.
  SDKManager::instance().PlayAd(2, nullptr);
}

void LevelEndScreen::OnNextClick() {
  MyGameManager* manager = MyGameManager::Instance();
  // The button's visibility rests on LevelOutcome, so the manager's own result is checked before
  // any progress is written.
  if (!manager || !manager->GetResult()) return;
  PlayerData& record = manager->PlayerData ? *manager->PlayerData : PlayerData::Instance();
  record.SetLevel(manager->GetCurrentLevel());
  // Saved before the scene change is requested, so the progress is stored by the time the next
  // level starts to load.
  record.Save();
  manager->GoNextScene();
}

void LevelEndScreen::OnRetryClick() {
  if (MyGameManager* manager = MyGameManager::Instance()) manager->ResetCurrentScene(false);
}

}  // namespace tiptoe
