/*
 * Runs tweens in a small world and compares the animated variable, the callback log and the
 * handle's state with what the elapsed game time should give. Tests set up tweens on locals
 * captured by reference, then step the world, by default in quarter-second frames; a quarter is
 * exact in binary, which lets many checks demand exact equality. The last test uses a world system
 * to start a tween from within a physics step.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/tween/tween_fixture.h"

namespace tiptoe {
namespace {

using TweenTest = TweenFixture;

// Out-quad is 1 - (1 - t)^2: 0.4375 at a quarter and 0.9375 at three quarters, times 10. The final
// check is exact because the last write must be the end value itself, not a curve result close to
// it.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
  float v = 0;
  Tween t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(v, 4.375f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 9.375f);
  EXPECT_TRUE(t.IsActive());
  Run(0.25f);
  EXPECT_EQ(v, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ValueTypes) {
  int i = 0;
  Vector2 v2;
  Vector3 v3;
  Color c = Color::black();
  std::vector<int> seen;
  // The comma stores the value and records it, so `seen` holds each write: 2.5, 5, 7.5 and 10
  // after rounding.
  DOTween::To([&] { return i; }, [&](int x) { i = x, seen.push_back(x); }, 10, 1.0f).SetEase(Ease::Linear);
  DOTween::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{2, 4}, 1.0f).SetEase(Ease::Linear);
  DOTween::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3{2, 4, 8}, 1.0f).SetEase(Ease::Linear);
  DOTween::To([&] { return c; }, [&](Color x) { c = x; }, Color::white(), 1.0f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(i, 3);  // 2.5 rounds away from zero
  EXPECT_EQ(v2, (Vector2{0.5f, 1}));
  EXPECT_EQ(v3, (Vector3{0.5f, 1, 2}));
  EXPECT_EQ(c, (Color{0.25f, 0.25f, 0.25f, 1}));
  Run(0.75f);
  EXPECT_EQ(i, 10);
  EXPECT_EQ(seen, (std::vector<int>{3, 5, 8, 10}));  // written at every step
}

// The frame ending at 0.50 uses up the delay with nothing left over, so its one update writes the
// start value, 4. Half a second later the tween is half way: 4 + 6 * 0.5 = 7.
TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  float v = 0;
  std::vector<float> writes;
  Float(v, 10, 1.0f).SetDelay(0.5f).OnStart(NoteAt("start")).OnUpdate([&] { writes.push_back(v); });
  Run(0.25f);
  v = 4;  // moved by someone else during the delay
  Run(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"start@0.50"}));
  EXPECT_EQ(writes, (std::vector<float>{4}));
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 7);
  Run(0.5f);
  EXPECT_EQ(v, 10);
}

// Of the 0.25 second frame, 0.1 goes to the delay and 0.15 to the tween, giving 1.5. Dropping the
// remainder would make the finish depend on frame length.
TEST_F(TweenTest, DelayLeftoverCountsInTheSameFrame) {
  float v = 0;
  Float(v, 10, 1.0f).SetDelay(0.1f);
  world.Tick(0.25f);
  EXPECT_NEAR(v, 1.5f, 1e-5f);
}

// At 1.25 seconds the first loop has taken 1 second and the second is a quarter through, hence
// 2.5. The step callback fires for the last loop too; the complete callback fires once.
TEST_F(TweenTest, RestartLoopsWithCount) {
  float v = 0;
  int steps = 0, completes = 0;
  Tween t = Float(v, 10, 1.0f).SetLoops(2).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 5);
  Run(0.75f);
  EXPECT_FLOAT_EQ(v, 2.5f);
  EXPECT_EQ(t.CompletedLoops(), 1);
  Run(0.75f);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, EndlessYoyoAlphaIsBackAtOneAtFourSeconds) {
  float alpha = 1;
  Tween t = DOTween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
  Run(2.0f);
  EXPECT_EQ(alpha, 0.0f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(alpha, 0.25f);  // the backward loop replays the out-quad curve in reverse
  Run(1.0f);
  EXPECT_EQ(alpha, 1.0f);
  Run(2.0f);
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(t.CompletedLoops(), 3);
  // Endless loops have no total length, which is reported as -1.
  EXPECT_EQ(t.Duration(), -1.0f);
}

// The backward loop spans 0.5 to 1.0 seconds, so 0.75 is half way back. The next run oversteps the
// end by a quarter second and must still land on 0.
TEST_F(TweenTest, FiniteYoyoEndsWhereItStarted) {
  float v = 0;
  Float(v, 10, 0.5f).SetLoops(2, LoopType::Yoyo);
  Run(0.75f);
  EXPECT_FLOAT_EQ(v, 5);
  Run(0.5f);
  EXPECT_EQ(v, 0);
}

// Two loops of two frames each. A frame that ends a loop logs its update before the step, and the
// last one then adds complete and kill.
TEST_F(TweenTest, CallbackOrder) {
  float v = 0;
  Float(v, 1, 0.5f)
      .SetLoops(2)
      .OnStart(Note("start"))
      .OnUpdate(Note("update"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  Run(1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "update", "step", "update", "update", "step",
                                              "complete", "kill"}));
}

// A plain kill leaves the value where it is, 2.5, and skips OnComplete. Kill(true) first jumps to
// the end and runs OnComplete, then OnKill.
TEST_F(TweenTest, KillWithoutAndWithCompleting) {
  float a = 0, b = 0;
  Tween ta = Float(a, 10, 1.0f).OnComplete(Note("a complete")).OnKill(Note("a kill"));
  Tween tb = Float(b, 10, 1.0f).OnComplete(Note("b complete")).OnKill(Note("b kill"));
  Run(0.25f);
  ta.Kill();
  tb.Kill(true);
  EXPECT_EQ(a, 2.5f);
  EXPECT_EQ(b, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
  Run(1.0f);
  EXPECT_EQ(a, 2.5f);
  EXPECT_FALSE(ta.IsActive());
  ta.Kill(true);  // ended handles do nothing
  ta.Restart();
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(manager().ActiveCount(), 0);
}

// The callback captures `t` by reference, so the handle is declared first and filled in before any
// frame runs. The second update comes at 0.5 seconds with 5 already written; the kill must prevent
// later updates and completion.
TEST_F(TweenTest, KillingItselfFromItsOwnCallback) {
  float v = 0;
  Tween t;
  int updates = 0;
  t = Float(v, 10, 1.0f).OnUpdate([&] {
    if (++updates == 2) t.Kill();
  });
  t.OnComplete(Note("complete")).OnKill(Note("kill"));
  Run(1.0f);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(v, 5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
}

// The nested Kill(true) arrives while the tween is already being killed, and must not run the
// callback again.
TEST_F(TweenTest, KillingItselfInsideOnKillRunsOnKillOnce) {
  float v = 0;
  Tween t;
  int kills = 0;
  t = Float(v, 1, 0.25f).OnKill([&] {
    ++kills;
    t.Kill(true);
  });
  Run(0.5f);
  EXPECT_EQ(kills, 1);
}

// `b` gets no time from the frame that created it, so it is 0 after that frame and half way one
// frame later.
TEST_F(TweenTest, TweenCreatedInACallbackStartsNextFrame) {
  float a = 0, b = 0;
  Float(a, 1, 0.5f).OnComplete([&] { Float(b, 1, 0.5f); });
  Run(0.5f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);
  Run(0.25f);
  EXPECT_EQ(b, 0.5f);
  Run(0.25f);
  EXPECT_EQ(b, 1.0f);
}

// `a` was created first and is stepped first; its completion kills `b` in the same pass, before
// `b` has written anything.
TEST_F(TweenTest, KillingALaterTweenFromACallback) {
  float a = 0, b = 0;
  Tween tb;
  Float(a, 1, 0.25f).OnComplete([&] { tb.Kill(); });
  tb = Float(b, 1, 1.0f).OnKill(Note("b kill"));
  Run(0.5f);
  EXPECT_EQ(b, 0.0f);  // killed before its turn in the first frame
  EXPECT_EQ(events, (std::vector<std::string>{"b kill"}));
}

TEST_F(TweenTest, PausePlayRestart) {
  float v = 0;
  // Without auto-kill the finished tween stays active, which is what allows the second restart
  // below.
  Tween t = Float(v, 10, 1.0f).SetDelay(0.5f).SetAutoKill(false);
  Run(0.75f);
  EXPECT_EQ(v, 2.5f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Run(0.5f);
  EXPECT_EQ(v, 2.5f);
  t.Play();
  Run(0.25f);
  EXPECT_EQ(v, 5.0f);
  t.Restart();
  EXPECT_EQ(v, 0.0f);  // back on the start value at once
  Run(0.5f);
  EXPECT_EQ(v, 0.0f);  // the delay again
  Run(1.0f);
  EXPECT_EQ(v, 10.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  t.Restart(false);
  Run(0.25f);
  EXPECT_EQ(v, 2.5f);  // no delay this time
}

// Restarting inside OnComplete must override the finish in progress. Three plays of 0.5 seconds
// fit into the 2 seconds, and the counter ends the chain.
TEST_F(TweenTest, RestartFromOnCompletePlaysAgain) {
  float v = 0;
  int completes = 0;
  Tween t;
  t = Float(v, 10, 0.5f).SetAutoKill(false).OnComplete([&] {
    if (++completes < 3) t.Restart();
  });
  Run(2.0f);
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(v, 10.0f);
  EXPECT_TRUE(t.IsComplete());
}

// With the scale at 0 only the unscaled tween moves. At scale 0.5, half a second of frames adds
// 0.25 to the scaled one and 0.5 to the other.
TEST_F(TweenTest, UnscaledTimeIgnoresTheTimeScale) {
  float scaled = 0, unscaled = 0;
  Float(scaled, 1, 1.0f);
  Float(unscaled, 1, 1.0f).SetUpdate(true);
  world.set_timeScale(0);
  Run(0.5f);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 0.5f);
  world.set_timeScale(0.5f);
  Run(0.5f);
  EXPECT_EQ(scaled, 0.25f);
  EXPECT_EQ(unscaled, 1.0f);
}

// Zero length wins over endless looping: the tween completes once instead of looping for ever. It
// does so even at time scale 0, where the frame brings no scaled time.
TEST_F(TweenTest, ZeroLengthTweenSetsItsEndAtTheFirstStep) {
  float v = 0;
  Tween t = Float(v, 5, 0).SetLoops(-1).OnComplete(Note("complete"));
  EXPECT_EQ(v, 0.0f);
  world.set_timeScale(0);
  world.Tick(0.1f);
  EXPECT_EQ(v, 5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  float v = 3;
  Float(v, 2, 1.0f).SetRelative();
  Run(1.0f);
  EXPECT_EQ(v, 5.0f);
}

// The loop under way runs backward, so its end is the start value 0, not 10.
TEST_F(TweenTest, CompletingAnEndlessTweenStopsAtTheEndOfTheCurrentLoop) {
  float v = 0;
  Tween t = Float(v, 10, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
  Run(1.25f);  // in the second, backward loop
  t.Complete();
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
  EXPECT_FALSE(t.IsActive());
}

// The calls by target return how many tweens they affected: two for `a`, one for `b`.
TEST_F(TweenTest, TargetCalls) {
  Object a, b;
  float va = 0, vb = 0, vc = 0;
  Float(va, 1, 1.0f).SetTarget(&a).OnKill(Note("a"));
  Float(vb, 1, 1.0f).SetTarget(&b);
  Float(vc, 1, 1.0f).SetTarget(&a);
  EXPECT_TRUE(DOTween::IsTweening(&a));
  EXPECT_EQ(DOTween::Pause(&b), 1);
  Run(0.5f);
  EXPECT_EQ(vb, 0.0f);
  EXPECT_EQ(DOKill(&a, true), 2);
  EXPECT_EQ(va, 1.0f);
  EXPECT_EQ(vc, 1.0f);
  EXPECT_FALSE(DOTween::IsTweening(&a));
  // The paused half second does not count, so `b` is only half way after the next one.
  EXPECT_EQ(DOTween::Play(&b), 1);
  Run(0.5f);
  EXPECT_EQ(vb, 0.5f);
  EXPECT_EQ(DOTween::KillAll(), 1);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

// Once the target is destroyed the setter must not run again, and neither OnComplete nor OnKill is
// called.
TEST_F(TweenTest, DestroyedTargetDiesQuietly) {
  auto owner = std::make_unique<Object>();
  float v = 0;
  int writesAfter = 0;
  bool gone = false;
  Tween t = DOTween::To([&] { return v; },
                        [&](float x) {
                          v = x;
                          if (gone) ++writesAfter;
                        },
                        1.0f, 1.0f)
                .SetTarget(owner.get())
                .OnComplete(Note("complete"))
                .OnKill(Note("kill"));
  Run(0.25f);
  owner.reset();
  gone = true;
  Run(1.0f);
  EXPECT_EQ(writesAfter, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(t.IsActive());
}

// Neither tween is advancing, one being paused and the other finished, so the check for a dead
// target must cover idle tweens as well.
TEST_F(TweenTest, PausedAndKeptTweensOfADestroyedTargetDieToo) {
  auto owner = std::make_unique<Object>();
  float a = 0, b = 0;
  Tween paused = Float(a, 1, 1.0f).SetTarget(owner.get()).OnKill(Note("kill"));
  Tween kept = Float(b, 1, 0.25f).SetTarget(owner.get()).SetAutoKill(false).OnKill(Note("kill"));
  Run(0.5f);
  paused.Pause();
  ASSERT_TRUE(kept.IsComplete());
  owner.reset();
  Run(0.25f);
  EXPECT_FALSE(paused.IsActive());
  EXPECT_FALSE(kept.IsActive());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(manager().ActiveCount(), 0);
}

// The relative end needs a start value, which the delay has not let the tween read yet. Completing
// reads 3 first and ends at 3 + 2 = 5, without running OnStart.
TEST_F(TweenTest, CompletingATweenStillInItsDelayReadsItsStartFirst) {
  float v = 3;
  Tween t = Float(v, 2, 1.0f).SetDelay(1.0f).SetRelative().OnStart(Note("start")).OnComplete(Note("complete"));
  Run(0.25f);
  t.Kill(true);
  EXPECT_EQ(v, 5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
}

// The handle outlives the world that ran its tween; it must then report inactive and ignore Kill.
TEST_F(TweenTest, WorldEndingEndsItsTweensWithoutCallbacks) {
  Tween t;
  std::vector<std::string> seen;
  float v = 0;
  {
    World other;
    t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).OnKill([&] { seen.push_back("kill"); });
    other.Tick(0.25f);
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill();
  EXPECT_TRUE(seen.empty());
}

// A plain TEST, because the fixture would bring a world with it.
TEST(TweenNoWorldTest, NothingHappensWithoutAWorld) {
  Log::StartCapture();
  float v = 0;
  Tween t = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  Sequence s = DOTween::Sequence().Append(t);
  auto lines = Log::StopCapture();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(s.IsActive());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_NE(lines[0].text.find("no world"), std::string::npos);
}

TEST_F(TweenTest, EmptyHandleIsSafe) {
  Tween t;
  t.SetEase(Ease::InBack).SetLoops(3).OnComplete(Note("x"));
  t.Kill(true);
  t.Restart();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(t.Duration(), 0.0f);
}

// A NaN length and a tiny one both end at the first step like zero length. Taken literally, 0.1 /
// 1e-30 would be 1e29 loops, far beyond an int.
TEST_F(TweenTest, BadNumbersAreTamed) {
  float v = 0;
  float w = 0;
  Tween t = Float(v, 1, std::nanf("")).SetDelay(-3);
  Tween tiny = Float(w, 1, 1e-30f).SetLoops(-1);
  world.Tick(0.1f);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(w, 1.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(tiny.IsActive());
}

}  // namespace
}  // namespace tiptoe

namespace tiptoe {
namespace {

// Mechanisms start tweens from contact callbacks, inside the physics step, while the world walks
// its systems; the first such tween of a world creates the tween system there. It must run from
// that frame on, as if the system had been there all along.
struct TweensFromAFixedStep : WorldSystem {
  explicit TweensFromAFixedStep(World& /*world*/) {}
  void FixedStep(float) override {
    // A frame can hold several fixed steps; only the first may start a tween.
    if (started) return;
    started = true;
    DOTween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
  }
  bool started = false;
  float value = 0;
};

TEST_F(TweenTest, AFirstTweenStartedInsideAFixedStepRunsFromThatFrame) {
  TweensFromAFixedStep& spawner = world.GetSystem<TweensFromAFixedStep>();
  // If the tween system existed already, the test would not cover its creation during the step.
  ASSERT_EQ(world.FindSystem<TweenManager>(), nullptr);
  world.Tick(0.25f);
  ASSERT_TRUE(spawner.started);
  EXPECT_NE(world.FindSystem<TweenManager>(), nullptr);
  EXPECT_GT(spawner.value, 0.0f) << "the tween advanced in the frame that started it";
  world.Tick(0.25f);
  // Three frames make 0.75 seconds, enough for the 0.5 second tween wherever in the first frame it
  // began.
  world.Tick(0.25f);
  EXPECT_EQ(spawner.value, 1.0f);
}

}  // namespace
}  // namespace tiptoe
