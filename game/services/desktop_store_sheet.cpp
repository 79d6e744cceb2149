// The purchase sheet of the desktop store: the whole window is dimmed (the game below gets no
// presses), and a card offers the product with its price, a confirm and a cancel button.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/desktop_store.h"
#include "game/services/overlay_widgets.h"
#include "game/services/store_catalogue.h"

namespace tiptoe {

using namespace overlay;

namespace {

constexpr Color kShade = {0.05f, 0.07f, 0.1f, 0.75f};
constexpr Color kCard = Rgb(0xF4, 0xF1, 0xEA);
constexpr Color kConfirm = Rgb(0x3C, 0x9D, 0x5D);

// The click is bound by the method's name as text, so the compiler does not check `operation`
// against the store's methods; rename both together.
void AddButton(GameObject* card, DesktopStore* store, const char* name, const char* text, float x, Color color,
               const char* operation) {
  // The two buttons are placed at x -220 and 220: their centres lie 440 apart, and at a width of
  // 380 that leaves a gap of 60.
  RectTransform* rect = Centred(card, name, {x, -370}, {380, 150});
  Fill(rect, color);
  rect->gameObject()->AddComponent<Button>()->onClick.AddListener(store, operation);
  Label(Element(rect->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), text, 56, Color::white());
}

}  // namespace

void DesktopStore::BuildSheet(const StoreReceipt& asked) {
  // Anchors from corner to corner with a zero size stretch the shade over its whole parent. The
  // card hangs below it, so this one object is the root of the sheet and is what sheet_ keeps.
  RectTransform* shade = Element(gameObject(), kSheetName, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(shade, kShade);
  GameObject* sheet = shade->gameObject();
  sheet_.reset(sheet);

  RectTransform* cardRect = Centred(sheet, "Card", {0, 0}, {940, 1060});
  // The card itself takes no presses; only the shade and the two buttons keep the raycast setting
  // that Fill gives them.
  Fill(cardRect, kCard)->raycastTarget = false;
  GameObject* card = cardRect->gameObject();

  // Anchored along the card's top edge with the pivot at its own top, the strip takes the card's
  // full width and reaches 150 down.
  RectTransform* header = Element(card, "Header", {0, 1}, {1, 1}, {0, 0}, {0, 150}, {0.5f, 1});
  Fill(header, kNight)->raycastTarget = false;
  Label(Element(header->gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "TIPTOE STORE", 60, kGold);

  // Only products of the catalogue get a sheet.
  const std::optional<StoreProduct> product = FindStoreProduct(asked.product);
  // A product that is not found leaves this label and the next one with empty text.
  Label(Centred(card, "Title", {0, 260}, {860, 110}), std::string(product ? product->name : ""), 80, kHat);
  Label(Centred(card, "Line", {0, 150}, {860, 80}), std::string(product ? product->line : ""), 48, kButton);
  // Price and currency come from the request, not from the catalogue entry.
  Label(Centred(card, "Price", {0, -60}, {860, 190}), ReadablePrice(asked.price, asked.currency), 140, kCoat);

  AddButton(card, this, "CancelButton", "CANCEL", -220, kButton, "OnCancelClick");
  AddButton(card, this, "ConfirmButton", "CONFIRM", 220, kConfirm, "OnConfirmClick");

  Label(Element(card, "Footer", {0.5f, 0}, {0.5f, 0}, {0, 50}, {860, 60}), "Desktop store: nothing is charged", 32,
        kDim);
}

}  // namespace tiptoe
