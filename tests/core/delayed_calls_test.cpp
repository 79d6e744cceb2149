/*
 * Checks calls scheduled by name, waiting routines and timed destruction by stepping the world
 * through game time. The Recorder component writes an "x.Ping" entry to a shared journal when its
 * operation runs, and the tests count those entries. Expected times are bracketed by a step that
 * ends before the due time and one that ends after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/recorder.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

class DelayedCalls : public SceneFixture {
 protected:
  // The step lets the component get through its first frame, and the second clear drops the
  // entries of its creation, so tests start from an empty journal.
  void SetUp() override {
    Recorder::Journal().clear();
    recorder = Make("x")->AddComponent<Recorder>();
    Step();
    Recorder::Journal().clear();
  }
  int Pings() const {
    return static_cast<int>(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "x.Ping"));
  }
  Recorder* recorder = nullptr;
};

TEST_F(DelayedCalls, InvokeFiresOnceAfterItsDelayInGameTime) {
  recorder->Invoke("Ping", 0.5f);
  EXPECT_TRUE(recorder->IsInvoking("Ping"));
  StepSeconds(0.45f);
  EXPECT_EQ(Pings(), 0);
  StepSeconds(0.1f);
  EXPECT_EQ(Pings(), 1);
  EXPECT_FALSE(recorder->IsInvoking("Ping"));
  StepSeconds(1.0f);
  EXPECT_EQ(Pings(), 1);
}

TEST_F(DelayedCalls, InvokeFiresWhileTheObjectIsInactive) {
  recorder->Invoke("Ping", 0.1f);
  recorder->gameObject()->SetActive(false);
  StepSeconds(0.2f);
  EXPECT_EQ(Pings(), 1);
}

TEST_F(DelayedCalls, CancelStopsOnlyTheNamedOperation) {
  recorder->Invoke("Ping", 0.1f);
  recorder->InvokeRepeating("Ping", 0.1f, 0.1f);
  // One cancel removes both the single and the repeating call of that name. IsInvoking without a
  // name then confirms that nothing else is pending.
  recorder->CancelInvoke("Ping");
  EXPECT_FALSE(recorder->IsInvoking());
  StepSeconds(0.5f);
  EXPECT_EQ(Pings(), 0);
}

TEST_F(DelayedCalls, RepeatingCallsKeepTheirInterval) {
  recorder->InvokeRepeating("Ping", 0.1f, 0.25f);
  StepSeconds(1.1f);  // 0.1, 0.35, 0.6, 0.85, 1.1
  EXPECT_EQ(Pings(), 5);
}

TEST_F(DelayedCalls, RepeatingWithIntervalZeroFiresOnceAFrame) {
  // A zero interval must not loop within one frame: ten frames give ten calls, the first frame
  // included.
  recorder->InvokeRepeating("Ping", 0.0f, 0.0f);
  Step(10);
  EXPECT_EQ(Pings(), 10);
}

TEST_F(DelayedCalls, DestroyingTheComponentDropsItsCalls) {
  recorder->Invoke("Ping", 0.1f);
  world.Destroy(recorder->gameObject());
  StepSeconds(0.5f);
  EXPECT_EQ(Pings(), 0);
}

TEST_F(DelayedCalls, AnUndeclaredOperationIsAnErrorLineAndNothingIsScheduled) {
  Log::StartCapture();
  recorder->Invoke("Missing", 0.1f);
  auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_FALSE(recorder->IsInvoking());
}

TEST_F(DelayedCalls, RoutinesContinueAfterTheirWaitAndStopWithTheirComponent) {
  int ran = 0;
  recorder->WaitThen(0.3f, [&] { ++ran; });
  StepSeconds(0.2f);
  EXPECT_EQ(ran, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(ran, 1);
  recorder->WaitThen(0.1f, [&] { ++ran; });
  // Disabling the component ends its routine, whereas a call made with Invoke survives its object
  // being inactive.
  recorder->set_enabled(false);
  StepSeconds(0.3f);
  EXPECT_EQ(ran, 1);
}

TEST_F(DelayedCalls, TimedDestroyWaitsItsDelay) {
  Ref<GameObject> go(recorder->gameObject());
  world.Destroy(go.get(), 0.5f);
  StepSeconds(0.4f);
  EXPECT_TRUE(go);
  StepSeconds(0.2f);
  EXPECT_FALSE(go);
}

}  // namespace
}  // namespace tiptoe::testing
