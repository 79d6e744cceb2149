// The desktop native SDK's full-screen video: the placeholder plays in the advert layer, and its end
// reaches the bridge as the native answer message, completing the continuation the video was for.
#include "game/services/advert_layer.h"
#include "game/services/native_call_log.h"
#include "tests/services/services_fixture.h"

namespace tiptoe {
namespace {

class NativeVideoTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    bridge = MakeBridge();
    sdk->videoAction = [this] { ++rewards; };
    sdk->interAction = [this] { ++inters; };
  }
  AdvertLayer* Layer() {
    auto layers = world.FindObjectsOfType<AdvertLayer>();
    return layers.empty() ? nullptr : layers.front();
  }

  QBFrameworkBridge* bridge = nullptr;
  int rewards = 0, inters = 0;
};

TEST_F(NativeVideoTest, WatchedToTheEndTheVideoCompletesWhatItWasAskedFor) {
  struct Case {
    int type;
    int rewards, inters;
  };
  for (const Case& c : {Case{1, 1, 0}, Case{2, 0, 1}}) {
    SCOPED_TRACE(c.type);
    rewards = inters = 0;
    bridge->playFullScreenVideo(c.type);
    // Nothing is answered inside the call: the video plays first.
    EXPECT_EQ(rewards + inters, 0);
    ASSERT_NE(Layer(), nullptr);
    EXPECT_TRUE(Layer()->fullScreenShowing());
    StepSeconds(NativeStandIn::kVideoSeconds - 0.5f);
    EXPECT_EQ(rewards + inters, 0);
    EXPECT_TRUE(Layer()->fullScreenShowing());
    StepSeconds(1.0f);
    EXPECT_FALSE(Layer()->fullScreenShowing());
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(inters, c.inters);
  }
  EXPECT_FALSE(HasErrorContaining("no receiver"));
  // Each request is in the log as the native side received it.
  int requests = 0;
  for (const auto& line : NativeLines()) requests += line["method"] == "QB_playFullScreenVideo";
  EXPECT_EQ(requests, 2);
}

TEST_F(NativeVideoTest, ClosedEarlyTheVideoCompletesNothingAndTheContinuationStays) {
  bridge->playFullScreenVideo(1);
  StepSeconds(1.0f);
  ASSERT_NE(Layer(), nullptr);
  Layer()->OnCloseClick();
  StepSeconds(NativeStandIn::kVideoSeconds);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(Layer()->fullScreenShowing());
  // The reward is still pending: a later watched video grants it.
  ASSERT_TRUE(sdk->videoAction);
  bridge->playFullScreenVideo(1);
  StepSeconds(NativeStandIn::kVideoSeconds + 0.5f);
  EXPECT_EQ(rewards, 1);
}

TEST_F(NativeVideoTest, TheVideoRunsInRealTimeWhileTheGameIsStopped) {
  world.set_timeScale(0);
  bridge->playFullScreenVideo(1);
  for (int i = 0; i < static_cast<int>((NativeStandIn::kVideoSeconds + 0.5f) * 60); ++i) Step();
  EXPECT_EQ(rewards, 1);
}

TEST_F(NativeVideoTest, WithoutTheBridgeObjectTheAnswerIsAnErrorLine) {
  bridge->playFullScreenVideo(1);
  bridge->gameObject()->set_name("Renamed");
  StepSeconds(NativeStandIn::kVideoSeconds + 0.5f);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(HasErrorContaining("no scene object QBFrameworkBridge"));
}

}  // namespace
}  // namespace tiptoe
