#include "game/screens/skins_popup.h"

#include <string>
#include <vector>

#include "engine//core/game_object.h"
#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/config/game_config.h"
#include "game/config/skins_config.h"
#include "game/progress/player_data.h"
#include "game/screens/skin_icon.h"
#include "game/screens/ui_manager.h"
#include "game/states/state_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(SkinsPopup) {
  t.Field("pager", &SkinsPopup::pager).Required();
  t.Field("defpage", &SkinsPopup::defpage).Required();
  t.Field("defItem", &SkinsPopup::defItem).Required();
  t.Field("skin1cost", &SkinsPopup::skin1cost);
  t.Field("skin2cost", &SkinsPopup::skin2cost);
  t.Field("buyLook1", &SkinsPopup::buyLook1);
  t.Field("buyLook2", &SkinsPopup::buyLook2);
  t.Field("grayMaterial", &SkinsPopup::grayMaterial);
  t.Method("Show", &SkinsPopup::Show);
  t.Method("Hide", &SkinsPopup::Hide);
  t.Method("OnPageChanged", &SkinsPopup::OnPageChanged);
  t.Method("OnBuySkin1", &SkinsPopup::OnBuySkin1);
  t.Method("OnBuySkin2", &SkinsPopup::OnBuySkin2);
}

TIPTOE_DEFINE_COMPONENT(SkinButton) {
  t.Field("skinIcon", &SkinButton::skinIcon);
  t.Field("material", &SkinButton::material);
  t.Field("skinID", &SkinButton::skinID);
  t.Method("UpdateSkin", &SkinButton::UpdateSkin);
  t.Method("OnSkinSelect", &SkinButton::OnSkinSelect);
}

namespace {
const SkinsConfig* Skins() { return GameConfig::Instance().GetConfig<SkinsConfig>(); }
}  // namespace

void SkinsPopup::Start() {
  stateManager.reset(GetComponent<StateManager>());
  if (!pager || !defpage || !defItem) return;
  pager->onPageChanged.Subscribe(this, &SkinsPopup::OnPageChanged);
  pager->onPageCreated.Subscribe(this, &SkinsPopup::OnItemCreate);
  // The templates are kept aside: only their copies are shown.
  defpage->SetActive(false);
  defItem->SetActive(false);
  pager->Build(defpage.get(), Skin::count);
  pager->LayoutPages();
  OnPageChanged(pager->currentPage());
  const SkinsConfig* skins = Skins();
  if (!skins) {
    Log::Error("SkinsPopup: no skin table; the shop shows no skins");
    return;
  }
  // The shop charges the full price; the discount belongs to the end-of-level offer.
  if (skin1cost) skin1cost->set_text(std::to_string(skins->GetSkinCost(SkinType::DISCOUNT_SKIN1).price));
  if (skin2cost) skin2cost->set_text(std::to_string(skins->GetSkinCost(SkinType::DISCOUNT_SKIN2).price));
  UpdateBuyLooks();
}

void SkinsPopup::OnEnable() {
  UIManager::onGoldChangedHandler.Subscribe(this, &SkinsPopup::UpdateBuyLooks);
  UIManager::onSkinChangedHandler.Subscribe(this, &SkinsPopup::UpdateBuyLooks);
  UpdateBuyLooks();
}

void SkinsPopup::OnDisable() {
  UIManager::onGoldChangedHandler.Unsubscribe(this, &SkinsPopup::UpdateBuyLooks);
  UIManager::onSkinChangedHandler.Unsubscribe(this, &SkinsPopup::UpdateBuyLooks);
}

bool SkinsPopup::CanBuy(SkinType type) const {
  const SkinsConfig* skins = Skins();
  if (!skins) return false;
  const PlayerData& record = PlayerData::Instance();
  return record.GetRandomSkin(type).has_value() && record.GetGold() >= skins->GetSkinCost(type).price;
}

void SkinsPopup::UpdateBuyLooks() {
  // Grey while the gold is short or the pool is owned; the button still answers (with the
  // not-enough-gold popup, or not at all).
  if (buyLook1) buyLook1->material = CanBuy(SkinType::DISCOUNT_SKIN1) ? nullptr : grayMaterial;
  if (buyLook2) buyLook2->material = CanBuy(SkinType::DISCOUNT_SKIN2) ? nullptr : grayMaterial;
}

void SkinsPopup::OnDestroy() {
  if (!pager) return;
  pager->onPageChanged.Unsubscribe(this, &SkinsPopup::OnPageChanged);
  pager->onPageCreated.Unsubscribe(this, &SkinsPopup::OnItemCreate);
}

void SkinsPopup::Show() {
  Enter(nullptr);
  gameObject()->SetActive(true);
}

void SkinsPopup::Hide() {
  Exit(nullptr);
  gameObject()->SetActive(false);
}

void SkinsPopup::OnPageChanged(int page) {
  if (stateManager) stateManager->SetState(page);
}

void SkinsPopup::OnItemCreate(GameObject* pagePanel, int page) {
  const SkinsConfig* skins = Skins();
  if (!skins || !pagePanel || !defItem) return;
  const int current = PlayerData::Instance().currentSkin;
  // Names that say what they hold, so replays and checks can find a skin's button.
  pagePanel->set_name("Page" + std::to_string(page));
  std::vector<int> ids;
  if (page == 0) ids.push_back(SkinButton::kStartingSkin);
  for (const SkinData& record : skins->GetSkinDatas(static_cast<SkinType>(page)))
    if (record.id != SkinButton::kStartingSkin) ids.push_back(record.id);
  for (const int id : ids) {
    GameObject* item = world()->Instantiate(*defItem, pagePanel->transform());
    if (!item) continue;
    item->set_name("Skin" + std::to_string(id));
    item->SetActive(true);
    item->transform()->SetParent(pagePanel->transform(), false);
    item->transform()->set_localScale(Vector3::one());
    item->transform()->set_localPosition(Vector3{});
    if (auto* button = item->GetComponent<SkinButton>()) {
      button->skinID = id;
      button->UpdateSkin();
    }
    if (auto* toggle = item->GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(id == current);
  }
}

void SkinsPopup::OnBuySkin(SkinType type) {
  const SkinsConfig* skins = Skins();
  if (!skins) return;
  const int price = skins->GetSkinCost(type).price;
  PlayerData& record = PlayerData::Instance();
  const std::optional<SkinData> skin = record.GetRandomSkin(type);
  if (!skin) return;  // the whole pool is owned
  if (record.GetGold() >= price) {
    record.UseGold(price);
    record.AddSkin(skin->id);  // owned and worn at once; every button follows the notification
    return;
  }
  if (UIManager* hub = UIManager::Instance()) hub->ShowNoMoneyPopup();
}

// --- SkinButton ----------------------------------------------------------------------------------

bool SkinButton::Owned(int id) { return id == kStartingSkin || PlayerData::Instance().HasSkin(id); }

Toggle* SkinButton::toggle() const { return GetComponent<Toggle>(); }

void SkinButton::OnEnable() {
  UIManager::onSkinChangedHandler.Subscribe(this, &SkinButton::UpdateSkin);
  if (Toggle* t = toggle()) t->valueChanged.Subscribe(this, &SkinButton::OnToggleChanged);
}

void SkinButton::OnDisable() {
  UIManager::onSkinChangedHandler.Unsubscribe(this, &SkinButton::UpdateSkin);
  if (Toggle* t = toggle()) t->valueChanged.Unsubscribe(this, &SkinButton::OnToggleChanged);
}

void SkinButton::SetSkinID(int id) {
  skinID = id;
  UpdateSkin();
}

void SkinButton::UpdateSkin() {
  if (Transform* icon = transform()->Find("SkinIcon")) {
    if (auto* raw = icon->gameObject()->GetComponent<RawImage>())
      raw->texture = world()->GetSystem<SkinIcons>().Get(skinID);
  }
  PlayerData& record = PlayerData::Instance();
  Toggle* t = toggle();
  if (Owned(skinID)) {
    if (skinID == record.currentSkin) {
      // Switching on below must not come back here through the notification it may raise.
      UIManager::onSkinChangedHandler.Unsubscribe(this, &SkinButton::UpdateSkin);
      if (t) {
        t->interactable = true;
        t->set_isOn(true);
        if (ToggleGroup* group = t->group()) group->NotifyToggleOn(t, true);
      }
      UIManager::onSkinChangedHandler.Subscribe(this, &SkinButton::UpdateSkin);
    } else if (t) {
      t->interactable = true;
    }
    if (skinIcon) skinIcon->material = nullptr;
  } else {
    if (t) {
      t->interactable = false;
      // A skin that is not owned cannot be the worn one.
      t->SetIsOnWithoutNotify(false);
    }
    if (skinIcon) skinIcon->material = material;
  }
}

void SkinButton::OnToggleChanged(bool on) {
  // The worn skin stays switched on: there is always one skin worn. The group allows switching off
  // (a shop built without the starting look's button must still start with none on).
  // (A skin switched on switches this one off first; then another toggle is on already.)
  Toggle* t = toggle();
  if (!on && t && skinID == PlayerData::Instance().currentSkin && Owned(skinID) &&
      !(t->group() && t->group()->AnyTogglesOn())) {
    t->SetIsOnWithoutNotify(true);
    return;
  }
  OnSkinSelect();
}

void SkinButton::OnSkinSelect() {
  Toggle* t = toggle();
  if (!t || !t->isOn()) return;  // switching off does nothing
  PlayerData& record = PlayerData::Instance();
  // Only an owned skin can be worn; a worn one is not worn again (that would raise the change
  // notification for nothing).
  if (!Owned(skinID) || record.currentSkin == skinID) return;
  record.SetCurrentSkin(skinID);
}

}  // namespace tiptoe
