// The store's purchase sheet as laid out in the window at the reference size and at half of it:
// every label shows its whole text on one line inside its rectangle, and the buttons sit inside
// the card, apart from each other.
#include <map>

#include "engine/input/screen.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_layout.h"
#include "game/services/desktop_store.h"
#include "tests/services/services_fixture.h"
#include "tests/support/label_layout.h"

namespace tiptoe {
namespace {

// The rectangle of an element in screen points.
Rect ScreenRect(const RectTransform* rect) {
  // Corners 0 and 2 lie diagonally opposite, so their difference gives width and height.
  const auto corners = rect->GetWorldCorners();
  return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

// Allows half a point on every edge for rounding: with an outer left edge at 100, an inner one at
// 99.5 still counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

class StoreSheetLayoutTest : public ServicesTest {
 protected:
  // The screen size is shared by the whole process, so it is put back before the base class cleans
  // up; otherwise later tests would run at the last size tried here.
  void TearDown() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    ServicesTest::TearDown();
  }
};

TEST_F(StoreSheetLayoutTest, EveryLabelFitsAndTheButtonsSitApartInsideTheCard) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_TRUE(font) << "no font to lay the labels out with";
  world.GetSystem<StoreSettings>().answer = StoreAnswer::sheet;
  DesktopStore& store = DesktopStore::In(world);
  store.Purchase({"com.parsleyhaze.coppermoths.android.no_ads", "3.99", "USD"});
  GameObject* sheet = world.Find(DesktopStore::kSheetName);
  ASSERT_NE(sheet, nullptr);

  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::SetSize(w, h);
    LayoutUI(world, w, h);
    std::map<std::string, Rect> rects;
    for (RectTransform* rect : sheet->GetComponentsInChildren<RectTransform>())
      rects[rect->gameObject()->name()] = ScreenRect(rect);
    const Rect window = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    const Rect card = rects.at("Card");
    EXPECT_TRUE(Inside(card, window));

    std::vector<std::string> texts;
    for (Text* label : sheet->GetComponentsInChildren<Text>()) {
      texts.push_back(label->text());
      const RectTransform* rect = label->gameObject()->GetComponent<RectTransform>();
      const TextLayoutResult laid = testing::WrappedInItsRect(*label, *font);
      EXPECT_EQ(laid.lines.size(), 1u) << label->text();
      ASSERT_FALSE(laid.lineWidths.empty()) << label->text();
      EXPECT_LE(laid.lineWidths[0], rect->rect().width) << label->text();
      EXPECT_TRUE(Inside(ScreenRect(rect), card)) << label->text();
    }
    // The player reads what is bought and its price; the product id is the store's business.
    EXPECT_EQ(texts, (std::vector<std::string>{"TIPTOE STORE", "Remove adverts", "No adverts, for good", "US$3.99",
                                               "CANCEL", "CONFIRM", "Desktop store: nothing is charged"}));

    const Rect cancel = rects.at("CancelButton"), confirm = rects.at("ConfirmButton");
    EXPECT_TRUE(Inside(cancel, card));
    EXPECT_TRUE(Inside(confirm, card));
    EXPECT_LT(cancel.xMax(), confirm.xMin());
    EXPECT_GT(cancel.width, 0.15f * w);  // big enough to press with a thumb
  }
}

}  // namespace
}  // namespace tiptoe
