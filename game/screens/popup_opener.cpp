/*
 * Opens or closes a popup named by a string, looking it up again on each click, so no reference to
 * the other prefab is kept. Both directions share FindPopup and then test the target's components
 * in the same order, so a popup is closed by the same means that opened it.
 */
#include "game/screens/popup_opener.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "game/screens/effects/popup_effect.h"
#include "game/screens/hud_popups.h"
#include "game/screens/skins_popup.h"
#include "game/screens/ui_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(PopupOpener) {
  t.Field("popup", &PopupOpener::popup);
  t.Method("Open", &PopupOpener::Open);
  t.Method("Close", &PopupOpener::Close);
}

GameObject* PopupOpener::FindPopup() const {
  UIManager* hub = UIManager::Instance();
  Transform* parent = hub ? hub->transform()->parent() : nullptr;
  Transform* found = parent ? parent->Find(popup) : nullptr;
  // One message covers three cases: no hub, a hub without a parent, and no object of that name.
  // The callers then do nothing.
  if (!found) Log::Error("PopupOpener '" + gameObject()->name() + "': no popup \"" + popup + "\" beside the hub");
  return found ? found->gameObject() : nullptr;
}

void PopupOpener::Open() {
  GameObject* target = FindPopup();
  if (!target) return;
  // The shop is tested first, so a shop that also carries a PopupEffect still goes through Show.
  if (auto* shop = target->GetComponent<SkinsPopup>()) {
    shop->Show();
  } else if (auto* effect = target->GetComponent<PopupEffect>()) {
    effect->ShowPopup(true);
  } else {
    target->SetActive(true);
  }
  // A settings popup opened again shows the settings as they are now.
  if (auto* settings = target->GetComponent<SettingPopup>()) settings->UpdateState();
}

void PopupOpener::Close() {
  GameObject* target = FindPopup();
  if (!target) return;
  if (auto* shop = target->GetComponent<SkinsPopup>()) {
    shop->Hide();
  } else if (auto* effect = target->GetComponent<PopupEffect>()) {
    effect->ShowPopup(false);
  } else {
    target->SetActive(false);
  }
}

}  // namespace tiptoe
