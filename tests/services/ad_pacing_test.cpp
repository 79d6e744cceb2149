// How often the desktop network lets interstitials through, on a clock the test drives: one per
// end-of-level sequence, one per so many seconds of play, and what a held-back request does.
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "game/services/advert_layer.h"
#include "game/services/interstitial_pacing.h"
#include "tests/services/services_fixture.h"

namespace tiptoe {
namespace {

TEST(InterstitialPacing, TimeCountsFromTheLastShownAndASequenceLetsOneThrough) {
  InterstitialPacing pacing(90);
  EXPECT_TRUE(pacing.MayShow());  // the first of a run
  pacing.Shown();
  for (int frame = 0; frame < 89 * 60; ++frame) pacing.Play(1.0f / 60);
  EXPECT_FALSE(pacing.MayShow());
  EXPECT_EQ(pacing.WhyHeldBack(), "1 s of play to go");
  for (int frame = 0; frame < 60; ++frame) pacing.Play(1.0f / 60);
  EXPECT_TRUE(pacing.MayShow());

  pacing.SequenceOpens();
  pacing.Shown();
  pacing.Play(500);
  pacing.SequenceOpens();  // the banner asked for again: still the same sequence
  EXPECT_FALSE(pacing.MayShow());
  EXPECT_EQ(pacing.WhyHeldBack(), "one was shown since the level ended");
  pacing.SequenceCloses();
  EXPECT_TRUE(pacing.MayShow());
  // A sequence with none shown yet still keeps to the time.
  pacing.Shown();
  pacing.SequenceOpens();
  EXPECT_FALSE(pacing.MayShow());

  InterstitialPacing off(0);
  off.SequenceOpens();
  off.Shown();
  EXPECT_TRUE(off.MayShow());
}

class AdPacingTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    StartAds(AdFill::fill, "90");
    MakeBridge();
    PlaySeconds(DesktopAdNetwork::kLoadSeconds + 0.1f);
  }
  // The fake clock: real seconds of frames, in quarter-second steps (the engine caps a frame's time
  // below half a second).
  void PlaySeconds(float seconds) {
    for (; seconds > 0; seconds -= 0.25f) world.Tick(std::min(seconds, 0.25f));
  }
  bool Showing() const { return ads->layer() && ads->layer()->fullScreenShowing(); }
  // Asks for an interstitial; true when one showed (it is then watched and closed).
  bool Interstitial(int& completed) {
    const int before = completed;
    sdk->PlayAd(0, [&completed] { ++completed; });
    if (!Showing()) {
      EXPECT_EQ(completed, before + 1) << "a held-back interstitial lets the game go on at once";
      return false;
    }
    EXPECT_EQ(completed, before);
    PlaySeconds(DesktopAdNetwork::kInterstitialSeconds + 0.1f);
    world.Find("CloseButton")->GetComponent<Button>()->Press();
    EXPECT_EQ(completed, before + 1);
    PlaySeconds(DesktopAdNetwork::kLoadSeconds + 0.5f);  // the next one loads (its load starts a frame later)
    return true;
  }
  int NativeVideos() const {
    int n = 0;
    for (const auto& line : NativeLines()) n += line["method"] == "QB_playFullScreenVideo";
    return n;
  }
};

TEST_F(AdPacingTest, OneEndOfLevelSequenceShowsOneInterstitialWhateverThePlayerPresses) {
  int completed = 0;
  sdk->PlayAd(2, nullptr);                // the end-of-level screen opens
  EXPECT_TRUE(Interstitial(completed));   // NEXT after a win
  PlaySeconds(200);                       // lingering on the skin offer and the chests
  EXPECT_FALSE(Interstitial(completed));  // BUY on the skin offer
  EXPECT_FALSE(Interstitial(completed));  // NEXT on the chests
  EXPECT_EQ(NativeVideos(), 0) << "a held-back request takes no native fallback";
  sdk->CloseAd();  // the next level loads
  sdk->PlayAd(2, nullptr);
  EXPECT_TRUE(Interstitial(completed));  // RETRY after the next level is lost
  EXPECT_EQ(completed, 4);
}

TEST_F(AdPacingTest, OnlyPlayCountsTowardsTheNextInterstitial) {
  int completed = 0;
  EXPECT_TRUE(Interstitial(completed));
  PlaySeconds(60);
  world.SetPaused(true);  // focus lost
  PlaySeconds(300);
  world.SetPaused(false);
  sdk->PlayAd(1, nullptr);  // a rewarded video on screen is no play either
  PlaySeconds(DesktopAdNetwork::kRewardedSeconds + 0.5f);
  ASSERT_FALSE(Showing());
  EXPECT_FALSE(Interstitial(completed));
  EXPECT_THAT(LogLines(), ::testing::Contains(::testing::HasSubstr("held back by the pacing: ")));
  // About 62 s of play so far: the load after the first one, the 60 s, the end of the video's frame.
  PlaySeconds(27);
  EXPECT_FALSE(Interstitial(completed));
  PlaySeconds(2);
  EXPECT_TRUE(Interstitial(completed));
}

TEST_F(AdPacingTest, NoPacingAndInstantAdvertsShowEveryInterstitialAskedFor) {
  StartAds(AdFill::fill, "0");
  PlaySeconds(DesktopAdNetwork::kLoadSeconds + 0.1f);
  int completed = 0;
  sdk->PlayAd(2, nullptr);
  EXPECT_TRUE(Interstitial(completed));
  EXPECT_TRUE(Interstitial(completed));

  StartAds(AdFill::instant, "90");
  sdk->PlayAd(2, nullptr);
  for (int request = 0; request < 3; ++request) {
    ASSERT_TRUE(ads->isInterstitialReady());
    sdk->PlayAd(0, [&completed] { ++completed; });
    EXPECT_FALSE(ads->isInterstitialReady()) << "shown, so the loaded one is used up";
    Step(2);  // the next one loads
  }
  EXPECT_EQ(completed, 5);
  EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("held back"))));
}

TEST_F(AdPacingTest, ThePacingIsASettingAndABadOneFallsBackToTheDefaultWithAnError) {
  struct Case {
    std::optional<std::string> setting;
    float seconds;
    bool error;
  };
  for (const Case& c : {Case{std::nullopt, 90, false}, Case{"30", 30, false}, Case{"0", 0, false},
                        Case{"3600", 3600, false}, Case{"3601", 90, true}, Case{"-1", 90, true}, Case{"1.5", 90, true},
                        Case{"", 90, true}, Case{"ninety", 90, true}, Case{"90 ", 90, true}}) {
    SCOPED_TRACE(c.setting.value_or("(unset)"));
    Log::StartCapture();
    StartAds(AdFill::fill, c.setting);
    EXPECT_EQ(ads->pacing().seconds(), c.seconds);
    // The error names the setting and the value found.
    EXPECT_EQ(HasErrorContaining(std::string(DesktopAdNetwork::kPacingSetting) + " \"" + c.setting.value_or("") + "\""),
              c.error);
  }
}

}  // namespace
}  // namespace tiptoe
