// The remove-ads purchase in the shipped scenes: the tip overlay of the services prefab shows the
// purchase tips readably at both window sizes and outlives scene loads, and the store's restore at
// start-up is stored before level 1's remove-ads button looks at it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/screen.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_layout.h"
#include "game/progress/player_data.h"
#include "game/screens/purchase_buttons.h"
#include "game/screens/ui_manager.h"
#include "game/services/comm_not_destroy.h"
#include "game/services/store_receipts.h"
#include "tests/app/shipped_world_fixture.h"
#include "tests/support/label_layout.h"

namespace tiptoe::testing {
namespace {

class ShippedPurchase : public ShippedWorld {
 protected:
  // The window size is static and outlives the test, so it is put back before the next one lays
  // anything out.
  void TearDown() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    ShippedWorld::TearDown();
  }
  // Level 1's remove-ads button, shown or hidden.
  GameObject* RemoveAdsButton() const {
    // Finds the button by its component, whether active or not, so tests can look at it after it
    // has been hidden. Templates are skipped because they are not the scene's own button.
    for (const auto& go : world.objects())
      if (!go->isTemplate() && go->GetComponent<RemoveADButton>()) return go.get();
    return nullptr;
  }
};

TEST_F(ShippedPurchase, TheTipsFitOnOneLineInsideTheWindowAndOutliveSceneLoads) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_TRUE(font) << "no font to lay the tips out with";
  Open("Stage1");
  Comm_NotDestroy* overlay = Comm_NotDestroy::instance.get();
  ASSERT_NE(overlay, nullptr);
  // Each tip is shown, checked after 33 frames and expected gone 90 frames later. At 60 frames a
  // second that is 0.55 s and then about 2.05 s after the call.
  for (const char* tip : {"Purchase Success", "Restore Purchase Successful", "Purchase Failure", "Purchase cancelled",
                          UIManager::kSavedTip, UIManager::kNotSavedTip, UIManager::kPrivacyTip}) {
    SCOPED_TRACE(tip);
    overlay->showCommTip(tip, Comm_NotDestroy::kTipDelay, nullptr);
    Step(33);
    GameObject* panel = overlay->btn_commTip.get();
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    Text* label = overlay->text_commTip.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), tip);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
      Screen::SetSize(w, h);
      // The layout must follow the new size before anything is measured, or the rectangles would
      // still be those of the previous window.
      LayoutUI(world, w, h);
      const RectTransform* rect = label->gameObject()->GetComponent<RectTransform>();
      const TextLayoutResult laid = WrappedInItsRect(*label, *font);
      ASSERT_EQ(laid.lines.size(), 1u) << w;
      // A single line could still be wider than its label, so the width is checked as well.
      EXPECT_LE(laid.lineWidths[0], rect->rect().width) << w;
      const auto corners = panel->GetComponent<RectTransform>()->GetWorldCorners();
      EXPECT_GE(corners[0].x, 0) << w;
      EXPECT_LE(corners[2].x, w) << w;
    }
    Step(90);
    EXPECT_FALSE(panel->activeSelf());
  }
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("Stage2", &error)) << error;
  EXPECT_EQ(Comm_NotDestroy::instance.get(), overlay);
}

TEST_F(ShippedPurchase, TheStartUpRestoreHidesTheRemoveAdsButtonOnTheFirstFrame) {
  std::string error;
  // The receipt has to be stored before the scene opens, because the restore happens at start-up.
  ASSERT_TRUE(StoreReceipts::InDataFolder().Add({"com.parsleyhaze.coppermoths.android.no_ads", "3.99", "USD"}, &error))
      << error;
  Open("Stage1");
  ASSERT_NE(RemoveAdsButton(), nullptr);
  Step(1);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  // Looked up again after the frame: the button must still exist and merely be inactive.
  EXPECT_FALSE(RemoveAdsButton()->activeSelf());
}

// The counterpart of the test above: with no receipt, five frames pass and nothing may hide the
// button or set the flag.
TEST_F(ShippedPurchase, WithoutReceiptsTheRemoveAdsButtonStays) {
  Open("Stage1");
  Step(5);
  EXPECT_FALSE(PlayerData::Instance().RemoveADS);
  ASSERT_NE(RemoveAdsButton(), nullptr);
  EXPECT_TRUE(RemoveAdsButton()->activeInHierarchy());
}

}  // namespace
}  // namespace tiptoe::testing
