// The remove-ads purchase from the level screens: the hub's purchase and restore handlers with
// their tips, the remove-ads button that hides once ad removal is owned, the restore button that
// never shows, and the ads panel's own purchase and window video.
#include "game/screens/purchase_buttons.h"

#include "tests/screens/hub_fixture.h"
#include "tests/services/tip_overlay_fixture.h"

namespace tiptoe {
namespace {

class PurchaseButtonsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    overlay = std::make_unique<TipOverlayParts>(world);
  }
  void TearDown() override {
    overlay.reset();
    HubTest::TearDown();
  }
  template <class T>
  T* Button(const std::string& name) {
    return Make(name, hub->gameObject())->AddComponent<T>();
  }

  std::unique_ptr<TipOverlayParts> overlay;
};

TEST_F(PurchaseButtonsTest, ABoughtAdRemovalHidesTheButtonAtOnceAndTipsPurchaseSuccess) {
  auto* removeAds = Button<RemoveADButton>("RemoveADSButton");
  auto* restore = Button<RestoreButton>("RestoreButton");
  Listener listener;
  UIManager::onPurchaseRemoveADSHandler.Subscribe(&listener, &Listener::Changed);
  Step();
  EXPECT_TRUE(removeAds->gameObject()->activeSelf());
  EXPECT_FALSE(restore->gameObject()->activeSelf());  // nothing to restore by hand here

  hub->OnRemoveADS();
  Step();  // the store's answer
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  EXPECT_EQ(listener.raised, 1);
  EXPECT_FALSE(removeAds->gameObject()->activeSelf());
  StepSeconds(0.55f);
  EXPECT_TRUE(overlay->Showing("Purchase Success"));
  UIManager::onPurchaseRemoveADSHandler.Unsubscribe(&listener, &Listener::Changed);
}

TEST_F(PurchaseButtonsTest, ARestoreTheStoreReportsTipsRestorePurchaseSuccessful) {
  Listener listener;
  UIManager::onPurchaseRemoveADSHandler.Subscribe(&listener, &Listener::Changed);
  hub->OnRestoreClick();
  StepSeconds(1);
  EXPECT_EQ(listener.raised, 0);  // nothing happens until the store reports
  QBFrameworkBridge::instance().gameObject()->SendMessage("onRestoreSuccess", std::string("1"));
  EXPECT_EQ(listener.raised, 1);
  StepSeconds(0.55f);
  EXPECT_TRUE(overlay->Showing("Restore Purchase Successful"));
  UIManager::onPurchaseRemoveADSHandler.Unsubscribe(&listener, &Listener::Changed);
}

TEST_F(PurchaseButtonsTest, WithAdRemovalOwnedTheButtonHidesOnItsFirstFrame) {
  PlayerData::Instance().RemoveADS = true;
  auto* removeAds = Button<RemoveADButton>("RemoveADSButton");
  EXPECT_TRUE(removeAds->gameObject()->activeSelf());
  Step();
  EXPECT_FALSE(removeAds->gameObject()->activeSelf());
}

TEST_F(PurchaseButtonsTest, TheAdsPanelSellsItsOwnProductAndShowsAWindowVideoWhenClosed) {
  auto* panel = Button<AdsPanel>("AdsPanel");
  EXPECT_EQ(panel->I.get(), panel);
  panel->BuyNoAds();
  EXPECT_FALSE(sdk->rechargeAction);
  Step();
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  // The pay event carries the remove-ads product of the service, whatever was bought.
  const auto pay = nlohmann::json::parse(SentEvents().back());
  EXPECT_EQ(pay["action"], "paySuccess");
  EXPECT_EQ(pay["param1"], sdk->androidId);

  panel->ButtonClose();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  std::vector<std::string> calls;
  for (const auto& line : NativeLines())
    if (line["method"] != "QB_logCustomEvent") calls.push_back(line["method"].get<std::string>() + line["args"].dump());
  EXPECT_EQ(calls, (std::vector<std::string>{R"(QB_purchase["com.glimmerun.veltrop.android.no_ads","7","HKD"])",
                                             R"(QB_addWindowVideo[0.0,0.0,0.7])"}));
}

}  // namespace
}  // namespace tiptoe
