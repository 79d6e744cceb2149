/*
 * Exercises the bridge in both directions. Calls from the game go through a static native class
 * and are read back either as JSON lines or from a recorder in memory, while answers come in as
 * messages sent by name to the bridge's scene object. Those answers run continuations held by the
 * sdk object and change the player record, so several tests check both. A continuation has to be
 * set before its message arrives, and a recorder goes in only after the bridge has been created.
 */
#include "engine/core/level_event.h"
#include "game/services/services_types.h"
#include "tests/services/services_fixture.h"

namespace tiptoe {
namespace {

// Tests that need the exact type of each argument use the recorder; the others use the fixture's
// bridge and read its JSON lines. Both depend on the static native class, so only one of the two
// is in place at a time.
class BridgeTest : public ServicesTest {
 protected:
  // A bridge whose native class records the calls in memory.
  QBFrameworkBridge* MakeRecordedBridge() {
    // Creating the bridge opens a native class of its own, so the recorder has to replace it
    // afterwards.
    QBFrameworkBridge* bridge = MakeBridge();
    auto native = std::make_shared<RecordingNativeClass>();
    // A plain pointer for the tests to read from. The static shared pointer set on the next line
    // is what keeps the recorder alive after this function returns.
    recorded = native.get();
    QBFrameworkBridge::sKilnBridgeClass = native;
    return bridge;
  }
  // Null until MakeRecordedBridge has run, and valid only while the recorder is still the native
  // class.
  RecordingNativeClass* recorded = nullptr;
};

// Writes a call as text with the type before each number, so that int 2 and float 2 do not compare
// equal. A float 80 becomes "float 80.000000", since std::to_string prints six decimals. Strings
// are quoted but not escaped.
std::string Describe(const RecordingNativeClass::Call& call) {
  std::string out = call.method + "(";
  for (size_t i = 0; i < call.args.size(); ++i) {
    if (i) out += ", ";
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The choice has to be made at compile time: the visitor is built for each type the
          // argument can hold, and std::to_string does not accept a string. Whatever matches none
          // of the named types is labelled double.
          if constexpr (std::is_same_v<V, std::string>)
            out += "\"" + v + "\"";
          else if constexpr (std::is_same_v<V, bool>)
            out += v ? "bool true" : "bool false";
          else if constexpr (std::is_same_v<V, int32_t>)
            out += "int " + std::to_string(v);
          else if constexpr (std::is_same_v<V, float>)
            out += "float " + std::to_string(v);
          else
            out += "double " + std::to_string(v);
        },
        call.args[i]);
  }
  return out + ")";
}

TEST_F(BridgeTest, CreationRegistersOpensTheNativeClassAndSurvivesSceneLoads) {
  EXPECT_FALSE(QBFrameworkBridge::HasInstance());
  QBFrameworkBridge* bridge = MakeBridge();
  EXPECT_TRUE(QBFrameworkBridge::HasInstance());
  EXPECT_EQ(&QBFrameworkBridge::instance(), bridge);
  ASSERT_TRUE(QBFrameworkBridge::sKilnBridgeClass);

  // The loader reports success without adding any object, so what is found after the load can only
  // have been carried over from before.
  world.SetSceneLoader([](World&, std::string_view, std::vector<GameObject*>&, std::string*) { return true; });
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("Stage1", &error)) << error;
  EXPECT_EQ(&QBFrameworkBridge::instance(), bridge);
  EXPECT_EQ(world.Find("QBFrameworkBridge"), bridge->gameObject());
}

TEST_F(BridgeTest, OutgoingCallsPassTheDocumentedMethodsAndArguments) {
  QBFrameworkBridge* bridge = MakeRecordedBridge();
  bridge->guestLogin();
  // The price goes in twice, as text and as a number, but only the text is passed on. In the same
  // way the store call below drops its numeric id and sends just the package name.
  bridge->purchase("prod", "3.99", 3.99f, "USD");
  bridge->loadStorePageWithAppID(12345, "com.example.app");
  bridge->loadAppStoreControllerWithReviewWindow();
  bridge->logCustomEvent("", "{}");
  bridge->playFullScreenVideo(2);
  bridge->addWindowVideo(0, 80, 0.7f);
  bridge->removeWindowVideo();
  bridge->hideSplash();
  bridge->setFontColor("#ffffff");
  bridge->setTip("Loading");
  bridge->bgColor("#000000");
  bridge->loading(0.5);
  bridge->showTextInfo(true);
  // These last three send nothing to the native class: seventeen calls are made here and fourteen
  // are expected.
  bridge->init();
  bridge->restoreCompletedTransactions();
  bridge->requestNotificationAuthorization();

  std::vector<std::string> calls;
  for (const auto& call : recorded->calls) calls.push_back(Describe(call));
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "QB_guestLogin()",
                       R"(QB_purchase("prod", "3.99", "USD"))",
                       R"(QB_goToGooglePlay("com.example.app"))",
                       "QB_ratingAndCommenting()",
                       R"(QB_logCustomEvent("", "{}"))",
                       "QB_playFullScreenVideo(int 2)",
                       "QB_addWindowVideo(float 0.000000, float 80.000000, float 0.700000)",
                       "QB_removeWindowVideo()",
                       "hideSplash()",
                       R"(setFontColor("#ffffff"))",
                       R"(setTip("Loading"))",
                       R"(bgColor("#000000"))",
                       "loading(double 0.500000)",
                       "showTextInfo(bool true)",
                   }));
  // The bridge remembers the number of the last video asked for. The success message uses it to
  // choose between reward and interstitial.
  EXPECT_EQ(bridge->crossType, 2);
}

TEST_F(BridgeTest, WithoutABridgeCallsAreDroppedWithAnErrorLine) {
  // Without a bridge in the scene instance() still returns an object that can be called, but one
  // with no scene object, and asking for it does not make HasInstance true.
  QBFrameworkBridge& bare = QBFrameworkBridge::instance();
  EXPECT_FALSE(QBFrameworkBridge::HasInstance());
  EXPECT_EQ(bare.gameObject(), nullptr);
  bare.hideSplash();
  EXPECT_TRUE(HasErrorContaining("hideSplash not delivered"));
  bare.createAndLoadInterstitialDelay(3);  // no scene object to time it on
  EXPECT_TRUE(HasErrorContaining("not scheduled"));
  EXPECT_TRUE(NativeLines().empty());
}

TEST_F(BridgeTest, DestroyingTheBridgeClosesTheNativeClass) {
  QBFrameworkBridge* bridge = MakeBridge();
  // Destroys at once, so the checks below need no frame in between.
  world.DestroyImmediate(bridge->gameObject());
  EXPECT_FALSE(QBFrameworkBridge::HasInstance());
  EXPECT_FALSE(QBFrameworkBridge::sKilnBridgeClass);
  // A call made after the bridge is gone must be dropped as well, not sent through the class that
  // was closed.
  QBFrameworkBridge::instance().hideSplash();
  EXPECT_TRUE(NativeLines().empty());
}

TEST_F(BridgeTest, MessagesByNameReachTheCallbacks) {
  QBFrameworkBridge* bridge = MakeBridge();
  int rewards = 0, inters = 0, purchases = 0;
  sdk->videoAction = [&] { ++rewards; };
  sdk->interAction = [&] { ++inters; };
  sdk->rechargeAction = [&] { ++purchases; };

  // A video asked for as an interstitial completes the interstitial, not the reward.
  bridge->playFullScreenVideo(2);
  // SendMessage returns how many receivers took the message. The text is empty here, so the choice
  // of continuation rests on the 2 passed to playFullScreenVideo.
  EXPECT_EQ(bridge->gameObject()->SendMessage("onPlayFullScreenVideoSuccess", std::string("")), 1);
  EXPECT_EQ(inters, 1);
  EXPECT_EQ(rewards, 0);
  bridge->playFullScreenVideo(1);
  bridge->gameObject()->SendMessage("onPlayFullScreenVideoSuccess", std::string("1"));
  EXPECT_EQ(rewards, 1);
  // Each continuation runs once.
  bridge->gameObject()->SendMessage("onPlayFullScreenVideoSuccess", std::string("1"));
  EXPECT_EQ(rewards, 1);
  // These three have no result to check. They are sent so that the last line of the test can show
  // that each name found a receiver.
  bridge->gameObject()->SendMessage("onPlayFullScreenVideoFail", std::string("x"));
  bridge->gameObject()->SendMessage("onAddWindowVideoSuccess", std::string("x"));
  bridge->gameObject()->SendMessage("onAddWindowVideoFail", std::string("x"));

  // A purchase success with an empty text still completes the purchase.
  EXPECT_EQ(bridge->gameObject()->SendMessage("onPurchaseSuccess", std::string("")), 1);
  EXPECT_EQ(purchases, 1);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  EXPECT_FALSE(HasErrorContaining("no receiver"));
}

TEST_F(BridgeTest, PurchaseStoresAdRemovalBeforeTheContinuationAndSendsPaySuccess) {
  MakeBridge();
  int first = 0, second = 0;
  // There is room for one pending purchase continuation. The second request replaces the first, so
  // first stays 0, although both requests reach the native side.
  sdk->recharge([&] { ++first; });
  sdk->recharge([&] {
    ++second;
    // Ad removal is already on disk when the continuation runs.
    PlayerData::ResetInstanceForTests();
    EXPECT_TRUE(PlayerData::Instance().RemoveADS);
  });
  const auto lines = NativeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["method"], "QB_purchase");
  EXPECT_EQ(lines[0]["args"],
            nlohmann::ordered_json::parse(R"(["com.parsleyhaze.coppermoths.android.no_ads","3.99","USD"])"));
  // Asking for the purchase changes nothing yet; ads are removed only once success is reported.
  EXPECT_FALSE(PlayerData::Instance().RemoveADS);

  // A failure does not drop the continuation: the success sent next still runs it.
  QBFrameworkBridge::instance().gameObject()->SendMessage("onPurchaseFail", std::string("0"));
  EXPECT_FALSE(PlayerData::Instance().RemoveADS);
  QBFrameworkBridge::instance().gameObject()->SendMessage("onPurchaseSuccess", std::string("1order"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(nlohmann::ordered_json::parse(SentEvents().at(0))["action"], "paySuccess");
}

TEST_F(BridgeTest, RestoreIsCompletedOnlyByTheNativeSide) {
  QBFrameworkBridge* bridge = MakeBridge();
  int restored = 0;
  sdk->restoreRecharge([&] { ++restored; });
  EXPECT_TRUE(NativeLines().empty());  // nothing is sent to start a restore
  bridge->gameObject()->SendMessage("onRestoreFail", std::string(""));
  // Unlike a failed purchase, a failed restore clears its continuation, which is why the success
  // that follows leaves restored at 0.
  EXPECT_FALSE(sdk->restoreRechargeAction);
  bridge->gameObject()->SendMessage("onRestoreSuccess", std::string(""));
  EXPECT_EQ(restored, 0);
  EXPECT_TRUE(PlayerData::Instance().RemoveADS);  // stored even with no restore pending
  EXPECT_EQ(nlohmann::ordered_json::parse(SentEvents().at(0))["action"], "restoreSuccess");

  // With a new continuation set, the same message now runs it and brings restored to 1.
  sdk->restoreRecharge([&] { ++restored; });
  bridge->gameObject()->SendMessage("onRestoreSuccess", std::string(""));
  EXPECT_EQ(restored, 1);
}

TEST_F(BridgeTest, GuestLoginSuccessScalesTheMarkerUnlessTheTextIsEmpty) {
  QBFrameworkBridge* bridge = MakeBridge();
  GameObject* marker = Make("btn2");
  bridge->btn2 = marker;
  bridge->gameObject()->SendMessage("onGuestLoginSuccess", std::string(""));
  // An empty text counts as no login, so the marker keeps its size even though the message is
  // named a success.
  EXPECT_EQ(marker->transform()->localScale(), Vector3(1, 1, 1));
  // The text is split after its first digit: 2 is the head and "user-7" the content, which gives
  // the "2: user-7" looked for in the log.
  bridge->gameObject()->SendMessage("onGuestLoginSuccess", std::string("2user-7"));
  EXPECT_EQ(marker->transform()->localScale(), Vector3(5, 5, 5));
  bool logged = false;
  for (const auto& line : LogLines()) logged = logged || line.find("2: user-7") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(BridgeTest, MessageHeadAndContent) {
  struct Case {
    const char* msg;
    int head;
    std::optional<std::string> content;
  };
  // A leading 1, 2 or 3 is taken as the head and the rest, spaces included, as the content. A lone
  // "1" has empty content, while a text without an accepted head has no content at all, and the
  // optional keeps those two apart. A leading 0 or 9 is not accepted.
  const Case cases[] = {
      {"", 0, std::nullopt},     {"1", 1, ""},
      {"2abc", 2, "abc"},        {"3 x", 3, " x"},
      {"9abc", 0, std::nullopt}, {"0abc", 0, std::nullopt},
      {"abc", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QBFrameworkBridge::getHeadFromMsg(c.msg), c.head) << c.msg;
    EXPECT_EQ(QBFrameworkBridge::getContentFromMsg(c.msg), c.content) << c.msg;
  }
}

TEST_F(BridgeTest, ReloadTimerIsADelayedCallOnTheBridge) {
  QBFrameworkBridge* bridge = MakeBridge();
  auto loads = [&] {
    int n = 0;
    for (const auto& call : ads->calls()) n += call == "loadInterstitial";
    return n;
  };
  // Loads made before this point are taken as the base, so the test counts only what the timer
  // adds.
  const int atStart = loads();
  bridge->createAndLoadInterstitialDelay(3);
  // Stops just short of the delay, and the next step goes just past it: 2.9 s and then 3.1 s
  // against a delay of 3.
  StepSeconds(2.9f);
  EXPECT_EQ(loads(), atStart);
  StepSeconds(0.2f);
  EXPECT_EQ(loads(), atStart + 1);

  bridge->createAndLoadInterstitialDelay(1);
  bridge->clearInterstitialDelay();
  // Runs well past the one second asked for, so a timer that had not been cleared would have fired
  // by now.
  StepSeconds(2);
  EXPECT_EQ(loads(), atStart + 1);
}

TEST_F(BridgeTest, SceneFilesKnowTheBridgeByName) {
  // The type has to be registered before it can be looked up. Scene data refers to fields and
  // methods by these strings, so renaming one would break the link without a compile error.
  RegisterServicesTypes();
  const TypeInfo* type = TypeRegistry::Find("QBFrameworkBridge");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindField("btn2"), nullptr);
  EXPECT_NE(type->FindMethod("createAndLoadInterstitial"), nullptr);
}

TEST_F(BridgeTest, AButtonOfTheSceneReachesTheNativeSideThroughEveryBindableCall) {
  QBFrameworkBridge* bridge = MakeRecordedBridge();
  LevelEvent onClick;
  // The listener is bound by method name with its arguments stored as loose values, so each has to
  // be converted to the parameter's type when the event is invoked.
  onClick.AddListener(bridge, "loadStorePageWithAppID", ArgList{int64_t{1234}, std::string("com.example.app")});
  onClick.AddListener(bridge, "loadAppStoreControllerWithReviewWindow");
  onClick.AddListener(bridge, "setFontColor", std::string("#ffffff"));
  onClick.AddListener(bridge, "setTip", std::string("Loading"));
  onClick.AddListener(bridge, "bgColor", std::string("#000000"));
  onClick.AddListener(bridge, "loading", 0.25);
  onClick.AddListener(bridge, "showTextInfo", true);
  onClick.AddListener(bridge, "purchase", ArgList{std::string("prod"), std::string("7"), 7.0, std::string("HKD")});
  onClick.AddListener(bridge, "logCustomEvent", ArgList{std::string(""), std::string("{}")});
  // A whole number fits a float parameter, as it does for a single argument.
  onClick.AddListener(bridge, "addWindowVideo", ArgList{int64_t{0}, 80.0, 0.5});
  // The listeners run in the order they were added, and the expected list below relies on that.
  onClick.Invoke();

  std::vector<std::string> calls;
  for (const auto& call : recorded->calls) calls.push_back(Describe(call));
  EXPECT_EQ(calls, (std::vector<std::string>{
                       R"(QB_goToGooglePlay("com.example.app"))",
                       "QB_ratingAndCommenting()",
                       R"(setFontColor("#ffffff"))",
                       R"(setTip("Loading"))",
                       R"(bgColor("#000000"))",
                       "loading(double 0.250000)",
                       "showTextInfo(bool true)",
                       R"(QB_purchase("prod", "7", "HKD"))",
                       R"(QB_logCustomEvent("", "{}"))",
                       "QB_addWindowVideo(float 0.000000, float 80.000000, float 0.500000)",
                   }));
  // The list above shows what arrived; this shows that the event logged no error of its own on the
  // way.
  EXPECT_FALSE(HasErrorContaining("event:"));
}

TEST_F(BridgeTest, LoginAsksTheNativeSideForAGuestLogin) {
  MakeRecordedBridge();
  sdk->login();
  // Stops the test if nothing was recorded, because the next line reads the first call.
  ASSERT_EQ(recorded->calls.size(), 1u);
  EXPECT_EQ(Describe(recorded->calls[0]), "QB_guestLogin()");
}

}  // namespace
}  // namespace tiptoe
