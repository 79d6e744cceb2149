#pragma once
// The screen of a finished level. After a loss it only shows the failure sub-screen; after a win it
// pays the level, fills the luck bar and then walks the player through the multiplied reward, the
// skin offer of a full luck bar and the chest screen, in that order, before the next level loads.
// Each step either shows its sub-screen and waits for a button or passes straight on.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/config/chest_config.h"
#include "game/config/skins_config.h"
#include "game/play/level_events.h"
#include "game/play/loss_cause.h"
#include "game/states/render_states.h"

namespace tiptoe {

class CanvasGroup;
class ChestItem;
class CoinFlyEffect;
class Image;
class RawImage;
class ScaleParticles;
class StateManager;
class Text;

// The sub-screens, positions in the screen's own state machine.
enum class GameEndSubState : int32_t {
  NORMAL_SUCCESS = 0,
  SKIN_SUCCESS = 1,
  FREESKIN_SUCCESS = 2,
  CHEST = 3,
  FAIL = 4,
};

class GameEndState : public UIRenderModeState {
  TIPTOE_COMPONENT(GameEndState, UIRenderModeState)

 public:
  // Hears how the level ended from its creation on, so that the screen shows what the game
  // manager decided.
  void Awake() override;
  void OnDestroy() override;
  void Enter(ASState* from) override;
  void Exit(ASState* to) override;

  void SetState(GameEndSubState state);

  // Win sub-screen.
  void OnLevelMultipleADReward();
  void OnSkipButtonClick();
  void OnGetADGold();
  // Discount sub-screen.
  void OnBuySkin();
  void OnLoseClick();
  // Free-skin sub-screen.
  void OnGetLuckSkinClick();
  void OnLoseFreeClick();
  // Chest screen: opens one chest.
  void OnChestItemClick(ChestItem* item);

  // The steps of the win flow.
  void GetLevelMultipleADReward();
  void CheckLuckSkin();
  void GetLuckSkin();
  void CheckChest();
  // After a discount purchase: the coin burst, then the chest check two seconds later.
  void ShowCoinExp();

  // "99%\nOFF" for the discount from `price` to `discountPrice`.
  static std::string DiscountText(int32_t price, int32_t discountPrice);

  Ref<Text> levelReward;
  Ref<Image> luckBar;
  Ref<Text> LuckValue;
  Ref<Text> multiple;
  Ref<RawImage> randomDiscountSkin;
  Ref<Text> price;
  Ref<Text> discountPrice;
  Ref<Text> discout;
  Ref<RawImage> randomLuckSkin;
  Ref<RawImage> chestSkin;
  // The burst played on an opened chest.
  Ref<ScaleParticles> particles;
  Ref<GameObject> coinExp;
  // The win's celebration: particle bursts over the title, and the reward's coins flying from the
  // reward label into the gold label.
  Ref<GameObject> winBurst;
  Ref<CoinFlyEffect> coinFly;
  std::vector<Ref<CanvasGroup>> delayShows;
  std::vector<Ref<CanvasGroup>> skinDelayShows;
  std::vector<Ref<CanvasGroup>> freeDelayShows;
  Ref<Text> freeText;
  // Under the failure title: why the level was lost ("Caught!"), empty when nobody says.
  Ref<Text> failReason;
  // The line shown for a loss cause; none, or a loss nobody explained, shows no line.
  static std::string FailReasonText(std::optional<LossCause> cause);

  // What a chest holds: a draw from the chest table, with or without its skin rows. Replaceable so
  // that a try-out scene or a test can decide the draws.
  std::function<ChestData(bool withSkins)> chestDraw;

  // Read by tests and the chest screen.
  bool luckSkin() const { return luckSkin_; }
  const SkinData& skinData() const { return skinData_; }
  const SkinCost& skinCost() const { return skinCost_; }
  int chestNum() const { return chestNum_; }
  bool getSkin() const { return getSkin_; }
  // The gold paid on entry for the level just won.
  int reward() const { return reward_; }

 private:
  void Heard(const LevelFinished& finished) { finished_ = finished; }
  LevelFinished finished_;
  // A step to run when an advert answers; nothing once this screen is gone.
  std::function<void()> Later(void (GameEndState::*step)());
  void EnterWin();
  void Celebrate();
  void FadeIn(const std::vector<Ref<CanvasGroup>>& groups, float delay);
  void PlayParticlesAt(GameObject* at);
  ChestData DrawChest(bool withSkins) const;

  Ref<StateManager> stateManager_;
  bool luckSkin_ = false;
  SkinData skinData_;
  SkinCost skinCost_;
  int chestNum_ = 9;
  bool getSkin_ = false;
  int level_ = 0;
  int reward_ = 0;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::GameEndSubState, {tiptoe::GameEndSubState::NORMAL_SUCCESS, "NORMAL_SUCCESS"},
                  {tiptoe::GameEndSubState::SKIN_SUCCESS, "SKIN_SUCCESS"},
                  {tiptoe::GameEndSubState::FREESKIN_SUCCESS, "FREESKIN_SUCCESS"},
                  {tiptoe::GameEndSubState::CHEST, "CHEST"}, {tiptoe::GameEndSubState::FAIL, "FAIL"});
