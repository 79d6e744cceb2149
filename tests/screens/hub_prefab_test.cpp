// The level screens as shipped: each button of the hub prefab reaches the handler it is meant for.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "tests/screens/shipped_hub_fixture.h"

namespace tiptoe {
namespace {

struct ButtonCase {
  const char* path;                 // below the hub's object
  std::vector<std::string> events;  // analytics events sent by the click
  std::vector<std::string> calls;   // what reached the game manager's hooks
  int rewarded = 0;                 // rewarded videos asked for
};

class HubPrefab : public ShippedHubTest, public ::testing::WithParamInterface<ButtonCase> {};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.path; }

TEST_P(HubPrefab, ClickReachesItsHandler) {
  const ButtonCase& c = GetParam();
  level = 1;  // no interstitial before the retry
  Transform* target = screens->transform()->Find(c.path);
  ASSERT_NE(target, nullptr) << c.path;
  Button* button = target->gameObject()->GetComponent<Button>();
  ASSERT_NE(button, nullptr) << c.path;
  button->onClick.Invoke();  // the screens are hidden until the flow opens one
  EXPECT_EQ(EventNames(), c.events);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(RewardedShown(), c.rewarded);
  EXPECT_EQ(InterstitialsShown(), 0);
  for (const Log::Line& line : Log::Captured()) EXPECT_FALSE(line.error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, HubPrefab,
    ::testing::Values(ButtonCase{"Prepare/PlayButton", {"game_first_start", "play"}, {"start"}},
                      ButtonCase{"Prepare/SoundButton", {}, {"music"}}, ButtonCase{"Prepare/VibrationButton", {}, {}},
                      ButtonCase{"Prepare/GoldADSButton", {"rev_ad"}, {}, 1},
                      ButtonCase{"Prepare/PrivacyButton", {}, {}}, ButtonCase{"Prepare/SaveButton", {}, {}},
                      ButtonCase{"Start/BackButton", {"back"}, {"skipPrepare=false", "reset(back)"}},
                      ButtonCase{"Running/BackButton", {"back"}, {"skipPrepare=false", "reset(back)"}},
                      ButtonCase{"Running/RetryButton", {"retry"}, {"reset"}}));

TEST_F(ShippedHubTest, ThePrefabsPurchaseButtonsStartThePurchaseAndTheRestore) {
  Listener listener;
  UIManager::onPurchaseRemoveADSHandler.Subscribe(&listener, &Listener::Changed);
  screens->transform()->Find("Prepare/RemoveADSButton")->gameObject()->GetComponent<Button>()->onClick.Invoke();
  sdk->rechargeSuccess();
  EXPECT_EQ(listener.raised, 1);
  screens->transform()->Find("Prepare/RestoreButton")->gameObject()->GetComponent<Button>()->onClick.Invoke();
  sdk->restoreRechargeSuccess();
  EXPECT_EQ(listener.raised, 2);
  UIManager::onPurchaseRemoveADSHandler.Unsubscribe(&listener, &Listener::Changed);
}

}  // namespace
}  // namespace tiptoe
