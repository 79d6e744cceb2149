#include "game/services/desktop_store.h"

#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/input/input.h"
#include "game/services/native_call_log.h"
#include "game/services/overlay_widgets.h"
#include "game/services/qb_framework_bridge.h"
#include "game/services/store_catalogue.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(DesktopStore) {
  t.Method("OnConfirmClick", &DesktopStore::OnConfirmClick);
  t.Method("OnCancelClick", &DesktopStore::OnCancelClick);
}

std::optional<StoreAnswer> ParseStoreAnswer(std::string_view text) {
  if (text == "sheet") return StoreAnswer::sheet;
  if (text == "approve") return StoreAnswer::approve;
  if (text == "decline") return StoreAnswer::decline;
  return std::nullopt;
}

DesktopStore& DesktopStore::In(World& world) {
  for (DesktopStore* store : world.FindObjectsOfType<DesktopStore>()) return *store;
  return *overlay::CanvasRoot(world, kObjectName, kSortingOrder)->AddComponent<DesktopStore>();
}

void DesktopStore::Purchase(const StoreReceipt& asked) {
  Log::Info("desktop store: purchase of " + asked.product + " for " + asked.price + " " + asked.currency);
  // One purchase at a time, as on a phone: an older sheet still open is given up.
  if (sheetShowing()) {
    Log::Info("desktop store: the open sheet is given up for a newer purchase");
    Decline(QBFrameworkBridge::kPurchaseCancelled);
  }
  if (!FindStoreProduct(asked.product)) {
    Log::Error("desktop store: no product " + asked.product + " is sold here; the purchase fails");
    Decline("no such product");
    return;
  }
  switch (world()->GetSystem<StoreSettings>().answer) {
    case StoreAnswer::approve:
      Approve(asked);
      return;
    case StoreAnswer::decline:
      Decline("declined");
      return;
    case StoreAnswer::sheet:
      asked_ = asked;
      BuildSheet(asked);
      return;
  }
}

void DesktopStore::OnConfirmClick() {
  if (!asked_) return;
  const StoreReceipt bought = *asked_;
  CloseSheet();
  Approve(bought);
}

void DesktopStore::OnCancelClick() {
  if (!asked_) return;
  Decline(QBFrameworkBridge::kPurchaseCancelled);
}

void DesktopStore::Approve(const StoreReceipt& bought) {
  // The receipt comes first: a purchase the store cannot remember is not taken.
  std::string why;
  if (!StoreReceipts::InDataFolder().Add(bought, &why)) {
    Log::Error("desktop store: the purchase of " + bought.product + " is refused, its receipt cannot be kept: " + why);
    pending_.push_back({"onPurchaseFail", "1" + why});
    return;
  }
  pending_.push_back({"onPurchaseSuccess", "1" + bought.product});
}

void DesktopStore::Decline(const std::string& why) {
  CloseSheet();
  pending_.push_back({"onPurchaseFail", "1" + why});
}

void DesktopStore::ReportRestore() {
  std::string why;
  std::optional<std::vector<StoreReceipt>> receipts = StoreReceipts::InDataFolder().Load(&why);
  if (!receipts) {
    Log::Error("desktop store: nothing is restored: " + why);
    return;
  }
  for (const StoreReceipt& r : *receipts) {
    Log::Info("desktop store: restoring " + r.product);
    pending_.push_back({"onRestoreSuccess", "1" + r.product});
  }
}

// The answers go out on the first frame already, so that a restore reported at start-up is stored
// before the first screens look at it.
void DesktopStore::Start() { Deliver(); }
void DesktopStore::Update() {
  // The sheet answers the keyboard and the pad as a system dialog does.
  if (sheetShowing()) {
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetGamepadButtonDown(GamepadButton::South))
      OnConfirmClick();
    else if (Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::East))
      OnCancelClick();
  }
  Deliver();
}

void DesktopStore::Deliver() {
  if (pending_.empty()) return;
  GameObject* bridge = world()->Find(NativeStandIn::kAnswersTo);
  if (!bridge) return;  // kept until the bridge is there to hear them
  // Taken out first: an answer may start the next purchase.
  std::vector<Answer> answers = std::move(pending_);
  pending_.clear();
  for (const Answer& a : answers) bridge->SendMessage(a.callback, a.msg);
}

void DesktopStore::CloseSheet() {
  asked_.reset();
  // Gone from the screen now, destroyed at the end of the frame: the button that asked for this is
  // still inside its click.
  if (GameObject* sheet = sheet_.get()) {
    sheet->SetActive(false);
    world()->Destroy(sheet);
  }
  sheet_.reset();
}

}  // namespace tiptoe
