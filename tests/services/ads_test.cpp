// The advert side of the service on the desktop network, live (not simulated): what each request
// asks of the network or the native fallback, which answers complete it, and the reload pacing.
#include <gmock/gmock.h>

#include <optional>
#include <regex>

#include "engine/ui/button.h"
#include "game/services/advert_layer.h"
#include "tests/services/services_fixture.h"

namespace tiptoe {
namespace {

using ::testing::ElementsAre;

// Drives the service's advert requests against the desktop network and reads the outcome from the
// recorded calls, sent events, native calls and log lines. In PlayAd, type 0 is an interstitial, 1
// a rewarded video and 2 a banner. A request leaves its continuation in interAction or
// videoAction, one slot for each kind, and only the matching success empties it and runs it.
// Failed or abandoned adverts leave the slot filled, so a later request can overwrite it. Time
// moves only through Step and StepSeconds, which lets the tests stop just before and just after a
// limit.
class AdsTest : public ServicesTest {
 protected:
  // Compares the whole recorded call, arguments included, so "loadBanner" alone would not count
  // "loadBanner BANNER BOTTOM".
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : ads->calls()) n += c == call;
    return n;
  }
  std::vector<std::string> NativeMethods() const {
    std::vector<std::string> methods;
    for (const auto& line : NativeLines()) methods.push_back(line["method"].get<std::string>());
    return methods;
  }
  // The actions of the events sent so far.
  std::vector<std::string> EventActions() const {
    std::vector<std::string> actions;
    for (const std::string& e : SentEvents()) actions.push_back(nlohmann::json::parse(e)["action"].get<std::string>());
    return actions;
  }
  // The delay of the last reload the service scheduled.
  std::optional<int> LastReloadDelay() const {
    // Each matching line overwrites the one before, so the latest delay remains; without a match
    // the result stays empty. The delay is known only from the log text, so a change to that
    // wording breaks these tests.
    std::optional<int> delay;
    static const std::regex pattern("next interstitial load in ([0-9]+) s");
    for (const std::string& line : LogLines())
      if (std::smatch m; std::regex_search(line, m, pattern)) delay = std::stoi(m[1]);
    return delay;
  }
  // The order the network reported a rewarded video in.
  std::vector<std::string>& WatchRewarded() {
    // The plus sign turns each lambda into a plain function pointer. Such a lambda cannot capture
    // anything, which is why the handlers write to the static list in Seen. The caller gets a
    // reference and sees later entries too.
    ads->onRewardedVideoAdStarted.Subscribe(+[] { Seen().push_back("started"); });
    ads->onRewardedVideoAdRewarded.Subscribe(+[](const AdPlacement&) { Seen().push_back("rewarded"); });
    ads->onRewardedVideoAdEnded.Subscribe(+[] { Seen().push_back("ended"); });
    ads->onRewardedVideoAdClosed.Subscribe(+[] { Seen().push_back("closed"); });
    Seen().clear();
    return Seen();
  }
  static std::vector<std::string>& Seen() {
    // Shared by all tests of the program, so it has to be cleared before a new recording.
    static std::vector<std::string> seen;
    return seen;
  }
};

TEST_F(AdsTest, ABannerRequestAfterAdRemovalAsksNothingAndCloseAdStillDestroys) {
  MakeBridge();
  PlayerData::Instance().RemoveADS = true;
  const size_t before = ads->calls().size();
  EXPECT_FALSE(sdk->PlayAd(2, nullptr));
  // The request must be turned down before it reaches the network: no new call, no open banner and
  // no event.
  EXPECT_EQ(ads->calls().size(), before);
  EXPECT_FALSE(sdk->isBannerOpen);
  EXPECT_TRUE(SentEvents().empty());
  sdk->CloseAd();
  EXPECT_EQ(ads->calls().back(), "destroyBanner");

  // Without the removal the banner is asked for, reloaded and displayed.
  PlayerData::Instance().RemoveADS = false;
  EXPECT_TRUE(sdk->PlayAd(2, nullptr));
  EXPECT_TRUE(sdk->isBannerOpen);
  EXPECT_TRUE(ads->bannerShown());
  EXPECT_THAT(EventActions(), ElementsAre("ban_ad"));
  EXPECT_EQ(Count("loadBanner BANNER BOTTOM"), 2);
}

TEST_F(AdsTest, TheBannerStripShowsWhenLoadedAndGoesOnCloseKeptAcrossSceneLoads) {
  StartAds(AdFill::fill);
  // Accepts any scene and adds nothing to it, so the scene change below needs no scene file.
  world.SetSceneLoader([](World&, std::string_view, std::vector<GameObject*>&, std::string*) { return true; });
  StepSeconds(1);
  EXPECT_FALSE(ads->bannerVisible());  // loaded at start-up, hidden: nobody wants it yet
  EXPECT_TRUE(sdk->PlayAd(2, nullptr));
  EXPECT_FALSE(ads->bannerVisible());  // reloading
  StepSeconds(DesktopAdNetwork::kLoadSeconds);
  EXPECT_TRUE(ads->bannerVisible());
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("Next", &error)) << error;
  EXPECT_TRUE(ads->bannerVisible());
  sdk->CloseAd();
  EXPECT_FALSE(ads->bannerVisible());
  // Waits a full load time after closing, to show that no late load brings the banner back.
  StepSeconds(DesktopAdNetwork::kLoadSeconds);
  EXPECT_FALSE(ads->bannerVisible());
}

TEST_F(AdsTest, WithNothingAvailableTheNativeVideoStandsInAndOnlyItsSuccessCompletes) {
  struct Case {
    int type;
    int32_t videoType;
    const char* event;
  };
  // A rewarded request plays native video 1 and an interstitial request plays video 2, each with
  // its own event.
  for (const Case& c : {Case{1, 1, "cross_ad_reward"}, Case{0, 2, "cross_ad_inter"}}) {
    SCOPED_TRACE(c.type);
    StartAds(AdFill::nofill);
    QBFrameworkBridge* bridge = MakeBridge();
    // Clears the record of native calls, so the second round does not count the lines of the
    // first.
    std::filesystem::remove(data.path() / "native-calls.jsonl");
    int reward = 0, inter = 0;
    // The other kind waits too: the video's success completes only the kind it stood in for.
    sdk->videoAction = [&] { ++reward; };
    sdk->interAction = [&] { ++inter; };
    // The slots filled above add 1 and the request's own continuation adds 10. Ending at 10 shows
    // that the request replaced the waiting one; 11 would mean that both ran.
    int& mine = c.type == 1 ? reward : inter;
    const int& other = c.type == 1 ? inter : reward;
    EXPECT_TRUE(sdk->PlayAd(c.type, [&] { mine += 10; }));
    const auto lines = NativeLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["method"], "QB_playFullScreenVideo");
    EXPECT_EQ(lines[0]["args"].dump(), "[" + std::to_string(c.videoType) + "]");
    EXPECT_THAT(EventActions(), ElementsAre(c.event));
    EXPECT_EQ(mine, 0);
    // A failure completes nothing and keeps the continuation, so the success that follows can
    // still run it.
    bridge->onPlayFullScreenVideoFail("");
    EXPECT_EQ(mine, 0);
    bridge->onPlayFullScreenVideoSuccess("");
    EXPECT_EQ(mine, 10);
    EXPECT_EQ(other, 0);
    // The slot was emptied by the first success, so a repeated one finds nothing to run.
    bridge->onPlayFullScreenVideoSuccess("");
    EXPECT_EQ(mine, 10);
    // Removed at once, so that the next round's bridge is the only one.
    bridge->gameObject()->world()->DestroyImmediate(bridge->gameObject());
  }
}

TEST_F(AdsTest, ARewardedVideoClosedBeforeItsRewardGrantsNothing) {
  // Reported by any network: started, then closed.
  int rewards = 0;
  sdk->PlayAd(1, [&] { ++rewards; });
  EXPECT_EQ(rewards, 1);  // instant: watched inside the request
  sdk->videoAction = [&] { ++rewards; };
  ads->onRewardedVideoAdStarted.Raise();
  // Closing without a reward in between must not count as watched, and the continuation stays in
  // its slot.
  ads->onRewardedVideoAdClosed.Raise();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(sdk->videoAction);

  // The placeholder closed by the player.
  StartAds(AdFill::fill);
  std::vector<std::string>& seen = WatchRewarded();
  StepSeconds(DesktopAdNetwork::kLoadSeconds + 0.05f);
  ASSERT_TRUE(ads->isRewardedVideoAvailable());
  EXPECT_TRUE(sdk->PlayAd(1, [&] { rewards += 10; }));
  ASSERT_NE(ads->layer(), nullptr);
  ASSERT_TRUE(ads->layer()->fullScreenShowing());
  // Halfway through, so the player leaves before the reward is due.
  StepSeconds(DesktopAdNetwork::kRewardedSeconds / 2);
  GameObject* close = world.Find("CloseButton");
  ASSERT_NE(close, nullptr);
  close->GetComponent<Button>()->Press();
  EXPECT_FALSE(ads->layer()->fullScreenShowing());
  EXPECT_THAT(seen, ElementsAre("started", "closed"));
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(sdk->videoAction);

  // Watched to the end: it counts down, grants and closes by itself.
  StepSeconds(DesktopAdNetwork::kLoadSeconds + 0.05f);
  seen.clear();
  // The continuation left by the abandoned video is overwritten here. The total goes from 1 to
  // 101; 111 would mean that the old one ran as well.
  EXPECT_TRUE(sdk->PlayAd(1, [&] { rewards += 100; }));
  // Stops 0.1 seconds before the end, when nothing may be granted yet; the next 0.2 seconds carry
  // it 0.1 past the end.
  StepSeconds(DesktopAdNetwork::kRewardedSeconds - 0.1f);
  EXPECT_TRUE(ads->layer()->fullScreenShowing());
  EXPECT_EQ(rewards, 1);
  StepSeconds(0.2f);
  EXPECT_FALSE(ads->layer()->fullScreenShowing());
  EXPECT_THAT(seen, ElementsAre("started", "rewarded", "ended", "closed"));
  EXPECT_EQ(rewards, 101);
  EXPECT_FALSE(sdk->videoAction);
}

TEST_F(AdsTest, ASecondRewardedRequestReplacesTheFirstContinuation) {
  StartAds(AdFill::fill);
  MakeBridge();
  StepSeconds(DesktopAdNetwork::kLoadSeconds + 0.05f);
  int first = 0, second = 0;
  sdk->PlayAd(1, [&] { ++first; });
  // The first video is still running: none is available, so the native video stands in.
  sdk->PlayAd(1, [&] { ++second; });
  // The first request reached the network and the second the native video, and both share the one
  // rewarded slot.
  EXPECT_THAT(EventActions(), ElementsAre("rev_ad", "cross_ad_reward"));
  // The network video belongs to the first request, but its reward runs whatever the slot holds
  // now, which is the second continuation.
  StepSeconds(DesktopAdNetwork::kRewardedSeconds + 0.1f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The native video succeeds later and finds the slot empty, so the second continuation is not
  // run twice.
  QBFrameworkBridge::instance().onPlayFullScreenVideoSuccess("");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, AnInterstitialClosesOnlyAfterItsCountdownThenTheNextLoadsAtOnce) {
  StartAds(AdFill::fill);
  MakeBridge();
  StepSeconds(DesktopAdNetwork::kLoadSeconds + 0.1f);
  ASSERT_TRUE(ads->isInterstitialReady());
  int closed = 0;
  EXPECT_TRUE(sdk->PlayAd(0, [&] { ++closed; }));
  EXPECT_THAT(EventActions(), ElementsAre("int_ad"));
  AdvertLayer* layer = ads->layer();
  ASSERT_TRUE(layer && layer->fullScreenShowing());
  EXPECT_FALSE(world.Find("CloseButton"));  // not offered yet
  // Calls the close handler directly, since there is no button to press yet: the countdown itself
  // has to refuse, not just the hidden button.
  layer->OnCloseClick();
  EXPECT_TRUE(layer->fullScreenShowing());
  StepSeconds(DesktopAdNetwork::kInterstitialSeconds + 0.05f);
  ASSERT_TRUE(world.Find("CloseButton"));
  EXPECT_TRUE(layer->fullScreenShowing());  // an interstitial waits for the player
  // Taken before the close, so the difference afterwards is exactly the load which that close
  // caused.
  const int loads = Count("loadInterstitial");
  world.Find("CloseButton")->GetComponent<Button>()->Press();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(LastReloadDelay(), 0);
  // A delay of 0 still goes through the scheduler, so the load is looked for after stepping frames
  // and not right after the press.
  Step(2);
  EXPECT_EQ(Count("loadInterstitial"), loads + 1);
}

TEST_F(AdsTest, ReloadDelaysGrowByThreeSecondsUpToThirtyAndASuccessResetsThem) {
  StartAds(AdFill::nofill);
  MakeBridge();
  // The delay is three seconds for each failure in a row, capped at 30: the fourth failure waits
  // 12, the tenth 30, and the eleventh 30 instead of 33.
  const std::vector<int> expected = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 30};
  for (size_t failures = 1; failures <= expected.size(); ++failures) {
    SCOPED_TRACE(failures);
    const int loads = Count("loadInterstitial");
    // The load fails a second after it started.
    for (int frame = 0; frame < 70 && sdk->rewardNumIndex < static_cast<int32_t>(failures); ++frame) Step();
    // The loop above stops in the frame where the count rises, so the waiting time below is
    // measured from the failure itself. The limit of 70 frames keeps a load that never fails from
    // hanging the test.
    ASSERT_EQ(sdk->rewardNumIndex, static_cast<int32_t>(failures));
    const int delay = expected[failures - 1];
    EXPECT_EQ(LastReloadDelay(), delay);
    // No load may start 0.1 seconds early, and exactly one more must have started once the full
    // delay is over.
    StepSeconds(delay - 0.1f);
    EXPECT_EQ(Count("loadInterstitial"), loads);
    StepSeconds(0.1f);
    EXPECT_EQ(Count("loadInterstitial"), loads + 1);
  }
  // A success cancels the pending reload and starts counting again.
  StepSeconds(DesktopAdNetwork::kLoadSeconds + 0.05f);
  // The last load has failed again by now, so a reload is pending; without one the cancellation
  // below would prove nothing.
  ASSERT_TRUE(QBFrameworkBridge::instance().IsInvoking("createAndLoadInterstitial"));
  ads->onInterstitialAdReady.Raise();
  EXPECT_EQ(sdk->rewardNumIndex, 0);
  EXPECT_FALSE(QBFrameworkBridge::instance().IsInvoking("createAndLoadInterstitial"));
  ads->onInterstitialAdClosed.Raise();
  // With the count back at 0, closing the advert schedules the next load without any wait.
  EXPECT_EQ(LastReloadDelay(), 0);
}

TEST_F(AdsTest, TheFailureCountStopsAtAThousand) {
  MakeBridge();
  sdk->rewardNumIndex = 999;
  // From 999 the first failure reaches 1000 and the second must stay there, while the delay has
  // long been held at 30.
  ads->onInterstitialAdLoadFailed.Raise({1, "x"});
  EXPECT_EQ(sdk->rewardNumIndex, 1000);
  ads->onInterstitialAdLoadFailed.Raise({1, "x"});
  EXPECT_EQ(sdk->rewardNumIndex, 1000);
  EXPECT_EQ(LastReloadDelay(), 30);
}

TEST_F(AdsTest, FailedShowsAndUnknownTypesCompleteNothing) {
  int runs = 0;
  sdk->videoAction = [&] { ++runs; };
  sdk->interAction = [&] { ++runs; };
  // A video that could not be shown was not watched, so both continuations stay in their slots.
  ads->onRewardedVideoAdShowFailed.Raise({1, "x"});
  ads->onInterstitialAdShowFailed.Raise({1, "x"});
  EXPECT_EQ(runs, 0);
  const size_t calls = ads->calls().size();
  // An unknown type reports true but asks the network for nothing and stores no continuation, so
  // the two already waiting are still there at the end.
  EXPECT_TRUE(sdk->PlayAd(3, [&] { runs += 10; }));
  EXPECT_TRUE(sdk->PlayAd(-1, [&] { runs += 10; }));
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(ads->calls().size(), calls);
  EXPECT_TRUE(sdk->videoAction && sdk->interAction);
}

}  // namespace
}  // namespace tiptoe
