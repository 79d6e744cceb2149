// The floating tip: shown after its delay, rising and fading for a second, then hidden, and its
// continuation run once, whatever happens to the scene or the game's time scale meanwhile.
#include "tests/services/tip_overlay_fixture.h"

namespace tiptoe {
namespace {

TEST_F(TipOverlayTest, ShowsAfterItsDelayThenHidesAndRunsItsContinuationOnce) {
  EXPECT_EQ(Comm_NotDestroy::instance.get(), tip);
  int done = 0;
  tip->showCommTip("Hello", 0.5f, [&] { ++done; });
  StepSeconds(0.45f);
  EXPECT_FALSE(panel->activeSelf());
  StepSeconds(0.1f);
  EXPECT_TRUE(Showing("Hello"));
  StepSeconds(0.85f);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(done, 0);
  StepSeconds(0.15f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(done, 1);
  // Risen and faded out.
  EXPECT_NEAR(panel->transform()->localPosition().y, 200, 1e-3);
  EXPECT_NEAR(label->color().a, 0, 1e-3);
  StepSeconds(2);
  EXPECT_EQ(done, 1);

  // The next tip starts again from the remembered colours and the middle of the screen.
  tip->showCommTip("Again", 0.5f, nullptr);
  StepSeconds(0.55f);
  EXPECT_TRUE(Showing("Again"));
  EXPECT_NEAR(label->color().a, 1, 1e-3);
  EXPECT_NEAR(panel->transform()->localPosition().y, 0, 1e-3);
}

TEST_F(TipOverlayTest, ASceneLoadDuringTheTipKeepsItAndItsContinuationRunsOnce) {
  world.SetSceneLoader([](World&, std::string_view, std::vector<GameObject*>&, std::string*) { return true; });
  int done = 0;
  tip->showCommTip("Purchase Success", 0.5f, [&] { ++done; });
  StepSeconds(0.2f);
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("Stage1", &error)) << error;  // while the tip is pending
  StepSeconds(0.6f);
  EXPECT_TRUE(Showing("Purchase Success"));
  ASSERT_TRUE(world.LoadSceneNow("Stage2", &error)) << error;  // while it is showing
  EXPECT_EQ(Comm_NotDestroy::instance.get(), tip);
  StepSeconds(1.5f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(done, 1);
}

TEST_F(TipOverlayTest, WhileShownTheTimeScaleIsOneAndAfterwardsItIsRestored) {
  world.set_timeScale(0.25f);
  tip->showCommTip("Slow", 0.5f, nullptr);
  StepSeconds(0.55f);  // the delay is game time, running at a quarter
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(world.timeScale(), 1);
  StepSeconds(1.1f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(world.timeScale(), 0.25f);
}

TEST_F(TipOverlayTest, HidingWithoutADisplayedTipKeepsTheTimeScale) {
  world.set_timeScale(0.5f);
  int done = 0;
  tip->showCommTip("Pending", 0.5f, [&] { ++done; });
  tip->hideCommTip();  // before the display
  EXPECT_EQ(world.timeScale(), 0.5f);
  EXPECT_EQ(done, 1);
  StepSeconds(1);
  EXPECT_FALSE(panel->activeSelf());  // the display was cancelled
  tip->hideCommTip();
  EXPECT_EQ(world.timeScale(), 0.5f);
}

TEST_F(TipOverlayTest, ASecondTipTakesOverTextAndContinuation) {
  int first = 0, second = 0;
  tip->showCommTip("First", 0.5f, [&] { ++first; });
  StepSeconds(0.3f);
  tip->showCommTip("", 0.5f, [&] { ++second; });
  StepSeconds(0.3f);
  EXPECT_FALSE(panel->activeSelf());  // the first display was cancelled
  StepSeconds(0.3f);
  EXPECT_TRUE(Showing("old text"));  // a tip with no text keeps the label's text
  StepSeconds(1.1f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(TipOverlayTest, AContinuationMayAskForTheNextTip) {
  int second = 0;
  tip->showCommTip("One", 0.5f, [&] { tip->showCommTip("Two", 0.5f, [&] { ++second; }); });
  StepSeconds(1.55f);
  EXPECT_FALSE(panel->activeSelf());
  StepSeconds(0.55f);
  EXPECT_TRUE(Showing("Two"));
  StepSeconds(1.1f);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace tiptoe
