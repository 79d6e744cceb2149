// The skin shop: one page per pool, owned skins worn by switching them on, locked skins left
// alone, and the discount pools bought for their full price.
#include "game/screens/skins_popup.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/config/game_config.h"
#include "game/config/skins_config.h"
#include "game/progress/player_data.h"
#include "game/screens/effects/popup_effect.h"
#include "game/states/state_manager.h"
#include "tests/screens/shop_fixture.h"

namespace tiptoe {
namespace {

// The fixture builds a small shop by hand: a root with a toggle group, a pager, one page and one
// item as patterns, and two price texts. After SetUp the tests work through three handles: the
// popup for buying, the toggles for wearing, and the player record, where results are read back.
// The record is a singleton shared with the popup, so a change made by a test is what the shop
// sees.
class SkinsPopupTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // A fresh record: nothing bought, the starting look worn.
    record().skins = {};
    record().currentSkin = SkinButton::kStartingSkin;
    // Tests tell a locked icon by this very object: comparing shared pointers compares addresses,
    // so another material with equal contents would not match.
    locked = std::make_shared<Material>();
    GameObject* root = Make("SkinsPopup");
    root->AddComponent<RectTransform>();
    group = root->AddComponent<ToggleGroup>();
    group->allowSwitchOff = true;  // as the shipped shop's group
    GameObject* view = Make("Pager", root);
    view->AddComponent<RectTransform>();
    auto* pager = view->AddComponent<PagedScrollView>();
    GameObject* page = Make("Page", root);
    page->AddComponent<RectTransform>();
    GameObject* item = Make("Item", root);
    item->AddComponent<RectTransform>();
    // The item is the pattern for the buttons found on the pages later, so its toggle, group, icon
    // and locked material are all in place before the first frame.
    item->AddComponent<Toggle>()->set_group(group);
    auto* button = item->AddComponent<SkinButton>();
    GameObject* icon = Make("SkinIcon", item);
    icon->AddComponent<RectTransform>();
    button->skinIcon.reset(icon->AddComponent<RawImage>());
    button->material = locked;
    popup = root->AddComponent<SkinsPopup>();
    // The popup has no references at the moment it is added. They are filled in here, before the
    // Step below gives it a frame to build its pages.
    popup->pager.reset(pager);
    popup->defpage.reset(page);
    popup->defItem.reset(item);
    popup->skin1cost.reset(Make("Cost1", root)->AddComponent<Text>());
    popup->skin2cost.reset(Make("Cost2", root)->AddComponent<Text>());
    Step();
  }

  // Asks for the instance on each call. One test resets the singleton halfway, and a reference
  // kept across that reset would no longer be the current record.
  PlayerData& record() { return PlayerData::Instance(); }
  const SkinsConfig& skins() { return *GameConfig::Instance().GetConfig<SkinsConfig>(); }

  // The buttons of a page, in the order they were made.
  std::vector<SkinButton*> Buttons(int page) {
    std::vector<SkinButton*> out;
    GameObject* panel = popup->pager->page(page);
    // A page the pager does not have gives an empty list, so callers can loop over the result
    // without a check of their own.
    if (!panel) return out;
    for (Transform* child : panel->transform()->children())
      if (auto* b = child->gameObject()->GetComponent<SkinButton>()) out.push_back(b);
    return out;
  }
  // Searches the pages in order and returns the first button with this id, or null when no page
  // shows it.
  SkinButton* ButtonOf(int id) {
    for (int page = 0; page < Skin::count; ++page)
      for (SkinButton* b : Buttons(page))
        if (b->skinID == id) return b;
    return nullptr;
  }
  static Toggle* ToggleOf(SkinButton* b) { return b->GetComponent<Toggle>(); }

  SkinsPopup* popup = nullptr;
  ToggleGroup* group = nullptr;
  std::shared_ptr<Material> locked;
};

TEST_F(SkinsPopupTest, EachPoolHasAPageWithItsSkinsInTableOrderAndTheFullPrices) {
  // Stops the test on a wrong page count, since the loop below uses each page number as a pool
  // number.
  ASSERT_EQ(popup->pager->pageCount(), Skin::count);
  for (int page = 0; page < Skin::count; ++page) {
    SCOPED_TRACE(page);
    std::vector<int> shown, table;
    for (SkinButton* b : Buttons(page)) shown.push_back(b->skinID);
    // The starting look leads the first page.
    if (page == 0) table.push_back(SkinButton::kStartingSkin);
    // The page number is cast straight to the pool type, so the order of the pages and the order
    // of the enum values have to agree.
    for (const SkinData& s : skins().GetSkinDatas(static_cast<SkinType>(page))) table.push_back(s.id);
    // Keeps the comparison below from passing on two empty lists. The first page already holds the
    // starting look, so it needs at least two entries to prove its pool is there.
    EXPECT_GT(table.size(), page == 0 ? 1u : 0u);
    EXPECT_EQ(shown, table);
  }
  EXPECT_EQ(popup->skin1cost->text(), std::to_string(skins().GetSkinCost(SkinType::DISCOUNT_SKIN1).price));
  EXPECT_EQ(popup->skin2cost->text(), std::to_string(skins().GetSkinCost(SkinType::DISCOUNT_SKIN2).price));
  // Holds only while the table gives this pool two different prices; equal ones would fail here
  // even with the right text shown.
  EXPECT_NE(popup->skin1cost->text(), std::to_string(skins().GetSkinCost(SkinType::DISCOUNT_SKIN1).discountPrice));
}

TEST_F(SkinsPopupTest, SkinsNotOwnedAreLockedAndIgnoreClicks) {
  for (int page = 0; page < Skin::count; ++page) {
    for (SkinButton* b : Buttons(page)) {
      if (b->skinID == SkinButton::kStartingSkin) continue;
      SCOPED_TRACE(b->skinID);
      EXPECT_FALSE(ToggleOf(b)->IsInteractable());
      EXPECT_EQ(b->skinIcon->material, locked);
      EXPECT_FALSE(ToggleOf(b)->isOn());
    }
  }
  // The record still holds what SetUp stored, so this also pins the starting look to id 0.
  EXPECT_EQ(record().currentSkin, 0);
}

TEST_F(SkinsPopupTest, BuyingOutAPoolWearsEachNewSkinThenDoesNothing) {
  const int price = skins().GetSkinCost(SkinType::DISCOUNT_SKIN2).price;
  const size_t poolSize = skins().GetSkinDatas(SkinType::DISCOUNT_SKIN2).size();
  // Enough for the whole pool and 7 over: at a price of 100 and 5 skins that is 507, which five
  // purchases bring down to 7. Both factors are widened first so that the product is not computed
  // in int.
  record().gold = static_cast<int64_t>(price) * static_cast<int64_t>(poolSize) + 7;
  std::set<int> bought;
  int previous = record().currentSkin;
  for (size_t i = 0; i < poolSize; ++i) {
    popup->OnBuySkin2();
    // Which skin a purchase gives is not known beforehand, so the test learns it from the record.
    const int worn = record().currentSkin;
    EXPECT_NE(worn, previous);
    // The set refuses an id it already holds, which turns a repeated skin into a failure.
    EXPECT_TRUE(bought.insert(worn).second) << "skin " << worn << " bought twice";
    SkinButton* now = ButtonOf(worn);
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(ToggleOf(now)->isOn());
    EXPECT_TRUE(ToggleOf(now)->interactable);
    EXPECT_EQ(now->skinIcon->material, nullptr);
    // On the first pass the previous skin is the starting look, so its button has to switch off as
    // well.
    if (SkinButton* before = ButtonOf(previous)) {
      EXPECT_FALSE(ToggleOf(before)->isOn());
    }
    previous = worn;
  }
  EXPECT_EQ(record().gold, 7);
  EXPECT_FALSE(record().GetRandomSkin(SkinType::DISCOUNT_SKIN2).has_value());
  GameObject* noMoney = MakePopup("NoMoneyPopup");
  noMoney->AddComponent<PopupEffect>();
  // With 7 gold left this purchase would also fail for lack of money. The popup staying closed
  // shows that an empty pool ends the purchase without that message.
  popup->OnBuySkin2();  // the whole pool is owned
  EXPECT_EQ(record().gold, 7);
  EXPECT_EQ(record().currentSkin, previous);
  EXPECT_FALSE(noMoney->activeSelf());
}

TEST_F(SkinsPopupTest, TooLittleGoldGreysTheBuyButtonAndOpensTheNoMoneyPopup) {
  GameObject* noMoney = MakePopup("NoMoneyPopup");
  noMoney->AddComponent<PopupEffect>();
  auto gray = std::make_shared<Material>();
  popup->grayMaterial = gray;
  popup->buyLook1.reset(Make("Buy1", popup->gameObject())->AddComponent<Image>());
  const int price = skins().GetSkinCost(SkinType::DISCOUNT_SKIN1).price;
  // The button image was attached after the popup had started, so its look has to follow from
  // AddGold and UseGold. Exactly the price leaves it plain, and one gold less turns it grey.
  record().AddGold(price);
  EXPECT_EQ(popup->buyLook1->material, nullptr);
  record().UseGold(1);
  EXPECT_EQ(popup->buyLook1->material, gray);
  popup->OnBuySkin1();
  EXPECT_TRUE(noMoney->activeSelf());
  // A refused purchase takes no gold, adds no skin and leaves the worn one alone.
  EXPECT_EQ(record().gold, price - 1);
  EXPECT_TRUE(record().skins.empty());
  EXPECT_EQ(record().currentSkin, SkinButton::kStartingSkin);
}

TEST_F(SkinsPopupTest, ExactlyThePriceBuysAndLeavesNoGold) {
  record().gold = skins().GetSkinCost(SkinType::DISCOUNT_SKIN1).price;
  popup->OnBuySkin1();
  EXPECT_EQ(record().gold, 0);
  // The one entry is the skin just bought; the starting look is worn without being listed.
  EXPECT_EQ(record().skins.size(), 1u);
  const auto pool = skins().GetSkinDatas(SkinType::DISCOUNT_SKIN1);
  EXPECT_TRUE(std::any_of(pool.begin(), pool.end(), [&](const SkinData& s) { return s.id == record().currentSkin; }));
}

TEST_F(SkinsPopupTest, SwitchingAnOwnedSkinOnWearsItAndSwitchesTheOtherOff) {
  const int a = skins().GetSkinDatas(SkinType::CHEST_SKIN).at(0).id;
  // at() throws if the pool has fewer than two skins, so a shortened table shows up here.
  const int b = skins().GetSkinDatas(SkinType::LUCY_SKIN).at(1).id;
  record().AddSkin(a);
  record().AddSkin(b);  // b is worn now
  int raised = 0;
  Listener listener;
  // Subscribed only after both skins were added, so the changes those calls made are not counted.
  UIManager::onSkinChangedHandler.Subscribe(&listener, &Listener::Changed);
  Toggle* ta = ToggleOf(ButtonOf(a));
  ASSERT_TRUE(ta->interactable);
  EXPECT_FALSE(ta->isOn());
  EXPECT_TRUE(ToggleOf(ButtonOf(b))->isOn());
  ta->OnPointerClick();
  // The group allows all its toggles to be off, so the refusal has to come from the skin button.
  // The count of one below shows that the second click raised no further change.
  ToggleOf(ButtonOf(a))->OnPointerClick();  // the worn one cannot be switched off
  raised = listener.raised;
  // The handler is static and outlives the test, while the listener is a local object, so it must
  // be taken off before the function ends.
  UIManager::onSkinChangedHandler.Unsubscribe(&listener, &Listener::Changed);
  EXPECT_EQ(record().currentSkin, a);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(ta->isOn());
  EXPECT_FALSE(ToggleOf(ButtonOf(b))->isOn());
}

TEST_F(SkinsPopupTest, TheStartingLookIsOwnedByEveryRecordAndCanBeWornAgain) {
  SkinButton* start = ButtonOf(SkinButton::kStartingSkin);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(Buttons(0).front(), start);
  EXPECT_TRUE(ToggleOf(start)->isOn());
  EXPECT_EQ(start->skinIcon->material, nullptr);

  // A skin bought, and the record saved and read back as a save of an earlier version holds it:
  // the starting look is in no list of owned skins.
  record().gold = skins().GetSkinCost(SkinType::DISCOUNT_SKIN1).price;
  popup->OnBuySkin1();
  const int bought = record().currentSkin;
  ASSERT_NE(bought, SkinButton::kStartingSkin);
  ASSERT_TRUE(record().Save());
  PlayerData::ResetInstanceForTests();
  ASSERT_EQ(record().skins, std::vector<int32_t>{bought});
  // The buttons were last updated from the old record, so each is told to read the new one before
  // its state is checked.
  for (int page = 0; page < Skin::count; ++page)
    for (SkinButton* b : Buttons(page)) b->UpdateSkin();
  EXPECT_FALSE(ToggleOf(start)->isOn());
  EXPECT_TRUE(ToggleOf(start)->IsInteractable());
  EXPECT_EQ(start->skinIcon->material, nullptr);

  ToggleOf(start)->OnPointerClick();
  EXPECT_EQ(record().currentSkin, SkinButton::kStartingSkin);
  EXPECT_TRUE(ToggleOf(start)->isOn());
  EXPECT_FALSE(ToggleOf(ButtonOf(bought))->isOn());
  EXPECT_EQ(record().skins, std::vector<int32_t>{bought}) << "the record's list stays as it was";
}

TEST_F(SkinsPopupTest, PageChangesSwitchTheOverlayOfThatPage) {
  auto* looks = popup->gameObject()->AddComponent<StateManager>();
  std::vector<UIState*> overlays;
  for (int i = 0; i < Skin::count; ++i) {
    auto* s = Make("Overlay" + std::to_string(i), popup->gameObject())->AddComponent<UIState>();
    looks->states.emplace_back(s);
    overlays.push_back(s);
  }
  // Called by hand once the list of states is full, because the component was added while that
  // list was still empty.
  looks->Awake();
  popup->stateManager.reset(looks);
  popup->pager->GoToPage(2, false);
  // No frame runs between the page change and this check, so the overlay has to switch within
  // GoToPage itself.
  EXPECT_EQ(looks->GetState(), overlays[2]);
  EXPECT_TRUE(overlays[2]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tiptoe
