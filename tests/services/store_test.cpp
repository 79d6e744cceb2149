// Buying ad removal through the desktop store: its answers, its purchase sheet, its receipts, and
// the restore it reports when the native side starts, which brings ad removal back to a player
// whose progress record was lost.
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/services/desktop_store.h"
#include "game/services/store_catalogue.h"
#include "game/services/store_receipts.h"
#include "tests/services/tip_overlay_fixture.h"

namespace tiptoe {
namespace {

// Adds the native bridge to the tip overlay, so a purchase can be followed from the SDK through
// the store to the tip the player sees. Tests that set no answer get an approval, which arrives on
// the next frame.
class StoreTest : public TipOverlayTest {
 protected:
  // The bridge comes last because it opens the native side, which needs the fresh records, SDK and
  // overlay of the base set-up.
  void SetUp() override {
    TipOverlayTest::SetUp();
    bridge = MakeBridge();
  }
  void Answer(StoreAnswer answer) { world.GetSystem<StoreSettings>().answer = answer; }
  // Null while the world holds no store. Tests that use the result unchecked have asked for a
  // purchase first, which creates one.
  DesktopStore* Store() {
    auto stores = world.FindObjectsOfType<DesktopStore>();
    return stores.empty() ? nullptr : stores.front();
  }
  // Each sent event is a JSON text of its own; a match adds 1, and an object without an action
  // adds 0.
  int EventsNamed(const std::string& action) const {
    int n = 0;
    for (const std::string& e : SentEvents()) n += nlohmann::ordered_json::parse(e)["action"] == action;
    return n;
  }
  std::filesystem::path ReceiptsFile() const { return data.path() / StoreReceipts::kFileName; }
  // A new run of the game: the bridge opens the native side again.
  void RestartNativeSide() {
    // Native answers find the bridge by its object name, and the new bridge takes the same name,
    // so the old object goes first, with a frame in between.
    world.Destroy(bridge->gameObject());
    Step();
    bridge = MakeBridge();
  }

  QBFrameworkBridge* bridge = nullptr;
  // Counts runs of the continuation given to recharge, not receipts or requests.
  int bought = 0;
};

TEST_F(StoreTest, ADeclinedPurchaseShowsTheFailureTipAfterHalfASecondAndChangesNothing) {
  Answer(StoreAnswer::decline);
  sdk->recharge([&] { ++bought; });
  EXPECT_EQ(bought, 0);
  Step();  // the store answers on a later frame, as a phone's would
  // The tip's delay of 0.5 s is bracketed: still hidden after 0.45 s, showing after 0.55 s.
  StepSeconds(0.45f);
  EXPECT_FALSE(panel->activeSelf());
  StepSeconds(0.1f);
  EXPECT_TRUE(Showing("Purchase Failure"));
  EXPECT_FALSE(PlayerData::Instance().RemoveADS);
  EXPECT_TRUE(sdk->rechargeAction);  // kept for a later success
  EXPECT_FALSE(std::filesystem::exists(ReceiptsFile()));
  EXPECT_EQ(EventsNamed("paySuccess"), 0);
}

TEST_F(StoreTest, APurchaseAfterAdRemovalCompletesAgainAndKeepsOneReceipt) {
  sdk->recharge([&] { ++bought; });
  Step();
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  // Buying what is already owned is a full success again: the continuation runs and a second
  // paySuccess is sent, but the product's receipt is not added twice.
  sdk->recharge([&] { ++bought; });
  Step();
  EXPECT_EQ(bought, 2);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  EXPECT_EQ(EventsNamed("paySuccess"), 2);
  std::string error;
  auto receipts = StoreReceipts::InDataFolder().Load(&error);
  ASSERT_TRUE(receipts) << error;
  ASSERT_EQ(receipts->size(), 1u);
  EXPECT_EQ(receipts->front(), (StoreReceipt{sdk->androidId, "3.99", "USD"}));
  EXPECT_FALSE(panel->activeSelf());  // no failure tip
}

TEST_F(StoreTest, TheSheetOffersTheProductAndAnswersConfirmAndCancel) {
  Answer(StoreAnswer::sheet);
  sdk->recharge([&] { ++bought; });
  ASSERT_NE(Store(), nullptr);
  ASSERT_TRUE(Store()->sheetShowing());
  EXPECT_EQ(Store()->offered(), (StoreReceipt{sdk->androidId, "3.99", "USD"}));
  EXPECT_NE(world.Find(DesktopStore::kSheetName), nullptr);
  StepSeconds(3);  // nobody presses: nothing is answered
  EXPECT_EQ(bought, 0);
  EXPECT_FALSE(panel->activeSelf());

  Store()->OnCancelClick();
  EXPECT_FALSE(Store()->sheetShowing());
  // Long enough for the answer's frame and the tip's half-second delay, and short enough that the
  // tip is still up.
  StepSeconds(0.6f);
  EXPECT_TRUE(Showing("Purchase cancelled"));  // a cancel is no failure
  EXPECT_FALSE(PlayerData::Instance().RemoveADS);

  sdk->recharge([&] { ++bought; });
  ASSERT_TRUE(Store()->sheetShowing());
  Store()->OnConfirmClick();
  EXPECT_FALSE(Store()->sheetShowing());
  // Confirming closes the sheet at once, but the answer waits for the next frame, so nothing has
  // been completed yet.
  EXPECT_EQ(bought, 0);
  Step();
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  EXPECT_TRUE(std::filesystem::exists(ReceiptsFile()));
}

TEST_F(StoreTest, AProductTheStoreDoesNotSellFailsWithoutASheet) {
  Answer(StoreAnswer::sheet);
  sdk->recharge([&] { ++bought; });
  // The recharge has opened a sheet and stored its continuation. This request goes straight to the
  // bridge with an unknown product, so the check below also shows that the earlier sheet was taken
  // down.
  bridge->purchase("com.example.gems", "0.99", 0, "USD");
  EXPECT_FALSE(Store()->sheetShowing());
  StepSeconds(0.6f);
  EXPECT_TRUE(Showing("Purchase Failure"));
  EXPECT_EQ(bought, 0);
  EXPECT_FALSE(std::filesystem::exists(ReceiptsFile()));
}

TEST(StorePrices, ReadAsAStoreWritesThem) {
  // A plain amount is padded to two decimals, with a sign in front for USD and HKD and the code
  // behind for CHF: "12.5" gives "12.50 CHF". Amounts in another form, such as "1.999", "3." or
  // "-1", stay as written with the code after them, and an empty currency leaves no trailing
  // space.
  const std::vector<std::array<std::string, 3>> cases = {
      {"3.99", "USD", "US$3.99"}, {"7", "HKD", "HK$7.00"}, {"12.5", "CHF", "12.50 CHF"}, {"1.999", "USD", "1.999 USD"},
      {"free", "", "free"},       {"3.", "USD", "3. USD"}, {"-1", "USD", "-1 USD"}};
  for (const auto& [price, currency, shown] : cases) EXPECT_EQ(ReadablePrice(price, currency), shown) << price;
}

TEST_F(StoreTest, TheSheetAnswersTheKeyboard) {
  Answer(StoreAnswer::sheet);
  InputState& in = Input::state();
  for (KeyCode key : {KeyCode::Escape, KeyCode::Return}) {
    sdk->recharge([&] { ++bought; });
    ASSERT_TRUE(Store()->sheetShowing());
    // Press and release go into separate input frames. The first Step handles the key; the second
    // runs with the key up and delivers the store's answer.
    in.BeginFrame();
    in.KeyDown(key);
    Step();
    in.BeginFrame();
    in.KeyUp(key);
    EXPECT_FALSE(Store()->sheetShowing());
    Step();
  }
  // The input state is shared by the whole process, so it is cleared before another test reads it.
  Input::Reset();
  EXPECT_EQ(bought, 1);  // Escape cancelled the first, Return confirmed the second
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
}

TEST_F(StoreTest, ANewerPurchaseGivesUpTheOpenSheet) {
  Answer(StoreAnswer::sheet);
  sdk->recharge([&] { ++bought; });
  // The price tells the two requests apart: the first sheet offered 3.99, this one offers 7. There
  // is one stored continuation for both, so a failure that discarded it would leave the confirmed
  // purchase with nothing to run.
  bridge->purchase("com.glimmerun.veltrop.android.no_ads", "7", 0, "HKD");
  ASSERT_TRUE(Store()->sheetShowing());
  EXPECT_EQ(Store()->offered()->price, "7");
  Store()->OnConfirmClick();
  Step();
  // The first sheet's failure came first; the confirmed one still completes the stored purchase.
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
}

TEST_F(StoreTest, AfterTheSaveWasLostTheStoreRestoresAdRemovalAtStartUp) {
  sdk->recharge([&] { ++bought; });
  Step();
  ASSERT_TRUE(PlayerData::Instance().RemoveADS);

  // Both steps are needed: without the removal, the reset instance would read ad removal back from
  // disk. The check after them proves the loss before the restore is tried.
  std::filesystem::remove(data.path() / "SAVE");
  PlayerData::ResetInstanceForTests();
  EXPECT_FALSE(PlayerData::Instance().RemoveADS);
  RestartNativeSide();
  Step();
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  EXPECT_EQ(EventsNamed("restoreSuccess"), 1);
  // Stored on disk, not only in memory.
  PlayerData::ResetInstanceForTests();
  // The instance was dropped just before, so this value has been read from the file again.
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
}

TEST_F(StoreTest, WhileTheRecordHoldsAdRemovalNoRestoreIsReported) {
  sdk->recharge([&] { ++bought; });
  Step();
  ASSERT_TRUE(PlayerData::Instance().RemoveADS);
  // Each start rereads the record from disk, and a second passes so that a late restore would be
  // seen. Two starts also show that the first leaves nothing behind that triggers a restore in the
  // second.
  for (int start = 0; start < 2; ++start) {
    PlayerData::ResetInstanceForTests();
    RestartNativeSide();
    StepSeconds(1);
  }
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  EXPECT_EQ(EventsNamed("restoreSuccess"), 0);
  EXPECT_EQ(EventsNamed("paySuccess"), 1);
}

TEST_F(StoreTest, WithoutReceiptsNothingIsRestored) {
  RestartNativeSide();
  StepSeconds(1);
  EXPECT_FALSE(PlayerData::Instance().RemoveADS);
  EXPECT_EQ(EventsNamed("restoreSuccess"), 0);
  // A start without receipts does not even create a store object.
  EXPECT_EQ(Store(), nullptr);
}

TEST_F(StoreTest, ABrokenReceiptsFileIsNamedAndNeitherRestoredNorOverwritten) {
  {
    std::ofstream out(ReceiptsFile());
    // The price is a number where a text is required. The currency is missing too, but the error
    // names the price, the first fault met.
    out << R"({"receipts": [{"product": "x", "price": 3}]})";
  }
  RestartNativeSide();
  Step();
  EXPECT_TRUE(HasErrorContaining(ReceiptsFile().string() + ": receipts[0].price must be a text"));
  EXPECT_FALSE(PlayerData::Instance().RemoveADS);

  sdk->recharge([&] { ++bought; });
  Step();
  // A purchase the store cannot remember is refused rather than charged and forgotten.
  EXPECT_EQ(bought, 0);
  EXPECT_FALSE(PlayerData::Instance().RemoveADS);
  std::ifstream in(ReceiptsFile());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file must keep its exact text, so that the refused purchase has not replaced receipts that
  // could not be read.
  EXPECT_EQ(text, R"({"receipts": [{"product": "x", "price": 3}]})");
}

TEST_F(StoreTest, ReceiptsFilesThatAreRefused) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The cases go from the outside in: the text, the outer object, the array's entries, then their
  // fields. A missing product is reported like one of the wrong type, while an empty one has its
  // own reason.
  const Case cases[] = {
      {"", "not JSON"},
      {"[1]", "expected an object with the array \"receipts\""},
      {R"({"receipts": {}})", "expected an object with the array \"receipts\""},
      {R"({"receipts": [1]})", "receipts[0] must be an object"},
      {R"({"receipts": [{"price": "1", "currency": "USD"}]})", "receipts[0].product must be a text"},
      {R"({"receipts": [{"product": "", "price": "1", "currency": "USD"}]})", "receipts[0].product is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    {
      // Opening the stream empties the previous case's file, and the block closes it so that Load
      // sees the whole text.
      std::ofstream out(ReceiptsFile());
      out << c.text;
    }
    std::string error;
    EXPECT_FALSE(StoreReceipts::InDataFolder().Load(&error));
    EXPECT_EQ(error, ReceiptsFile().string() + ": " + c.reason);
  }
}

}  // namespace
}  // namespace tiptoe
