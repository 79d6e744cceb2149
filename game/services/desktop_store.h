#pragma once
// The desktop's stand-in for the phone's store. The native SDK's purchase call opens a purchase
// sheet of our own in the game window (product, price, confirm, cancel) and the store answers the
// bridge as the phone's store would: "onPurchaseSuccess" after a confirm, "onPurchaseFail" after a
// cancel, each as a message to the bridge's scene object on a later frame. Headless runs and
// replays have nobody to press the sheet, so the store can be set to approve or decline at once.
//
// The store keeps its own receipts (StoreReceipts), apart from the progress record, and when the
// native side starts up without ad removal in the record it reports what they hold with
// "onRestoreSuccess", as a phone's store restores the purchases of a player who reinstalled.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/services/store_receipts.h"

namespace tiptoe {

class Text;

enum class StoreAnswer { sheet, approve, decline };

// "sheet", "approve" or "decline"; nothing for anything else.
std::optional<StoreAnswer> ParseStoreAnswer(std::string_view text);

// How the store of a World answers purchases. Runs that nobody sets up approve at once.
class StoreSettings : public WorldSystem {
 public:
  explicit StoreSettings(World& /*world*/) {}
  StoreAnswer answer = StoreAnswer::approve;
};

class DesktopStore : public Component {
  TIPTOE_COMPONENT(DesktopStore, Component)

 public:
  // Above the screens and the tip overlay, below the placeholder adverts.
  static constexpr int kSortingOrder = 25000;
  static constexpr const char* kObjectName = "Store";
  static constexpr const char* kSheetName = "PurchaseSheet";

  // The store of `world`, made (and kept across scene loads) on first use.
  static DesktopStore& In(World& world);

  // The native purchase call: the sheet, or an answer at once, as the settings say.
  void Purchase(const StoreReceipt& asked);
  // The native side has started: the receipts on disk are reported as restored.
  void ReportRestore();

  bool sheetShowing() const { return static_cast<bool>(sheet_); }
  // The product the sheet offers (none without a sheet).
  const std::optional<StoreReceipt>& offered() const { return asked_; }
  // The sheet's buttons; Return or the pad's south button confirms, Escape or its east button cancels.
  void OnConfirmClick();
  void OnCancelClick();

  void Start() override;
  void Update() override;

 private:
  struct Answer {
    std::string callback;
    std::string msg;
  };
  void Approve(const StoreReceipt& bought);
  void Decline(const std::string& why);
  void Deliver();
  void BuildSheet(const StoreReceipt& asked);
  void CloseSheet();

  std::vector<Answer> pending_;
  std::optional<StoreReceipt> asked_;
  Ref<GameObject> sheet_;
};

}  // namespace tiptoe
