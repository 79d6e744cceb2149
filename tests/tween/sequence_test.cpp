/*
 * Checks how sequences lay tweens, waits and callbacks on one timeline and play them back. The
 * tests build a chain, advance the world by set amounts of time and compare the tweened floats and
 * the recorded events with the timeline worked out by hand. Besides placement they cover loops,
 * kills and restarts, some made from inside callbacks, as well as refused additions and targets
 * destroyed in mid-play. A sequence is built completely before time moves, because additions are
 * refused once it plays.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/tween/tween_fixture.h"

namespace tiptoe {
namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherAndEachStartsWhereTheLastEnded) {
  float x = 0;
  // The second tween reads its start only when its turn comes, so at 1.5 s x is 10 + 0.5 * 10 =
  // 15. Had it read 0 when created, x would be 10 there.
  Sequence s = DOTween::Sequence().Append(Float(x, 10, 1.0f)).Append(Float(x, 20, 1.0f));
  EXPECT_EQ(s.Duration(), 2.0f);
  Run(0.5f);
  EXPECT_EQ(x, 5.0f);
  Run(1.0f);
  EXPECT_EQ(x, 15.0f);
  Run(0.5f);
  EXPECT_EQ(x, 20.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TimelineOfJoinInsertIntervalsAndCallbacks) {
  float a = 0, b = 0, c = 0;
  // Before the prepend, a runs 0 to 1, b 0 to 0.5 and c 0.25 to 0.5, with c1 at 1 and c2 at 1.5.
  // PrependInterval then moves everything 0.5 later, including the inserted c, which now runs 0.75
  // to 1.
  Sequence s = DOTween::Sequence()
                   .AppendCallback(NoteAt("c0"))
                   .Append(Float(a, 1, 1.0f).OnComplete(NoteAt("a")))
                   .Join(Float(b, 1, 0.5f).OnComplete(NoteAt("b")))
                   .AppendCallback(NoteAt("c1"))
                   .AppendInterval(0.5f)
                   .AppendCallback(NoteAt("c2"))
                   .Insert(0.25f, Float(c, 1, 0.25f).OnComplete(NoteAt("c")))
                   .PrependInterval(0.5f)
                   .OnComplete(NoteAt("done"))
                   .OnKill(NoteAt("kill"));
  EXPECT_EQ(s.Duration(), 2.0f);
  Run(0.75f);
  EXPECT_EQ(a, 0.25f);  // a and b start together after the prepended half second
  EXPECT_EQ(b, 0.5f);
  EXPECT_EQ(c, 0.0f);  // c starts at 0.75
  Run(1.25f);
  // Items that fall on the same moment still have a fixed order: a's completion comes before the
  // callback appended after it, and the sequence's own complete and kill come last.
  EXPECT_EQ(events, (std::vector<std::string>{"c0@0.50", "b@1.00", "c@1.00", "a@1.50", "c1@1.50", "c2@2.00",
                                              "done@2.00", "kill@2.00"}));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(c, 1.0f);
}

TEST_F(SequenceTest, JoinWithADelayedTweenStartsAtItsDelayedStart) {
  float a = 0, b = 0;
  // The delay is part of the timeline but b joins behind it, so both tweens begin at 0.5. At 0.75
  // a has done a quarter of its second and b half of its half second.
  DOTween::Sequence().Append(Float(a, 1, 1.0f).SetDelay(0.5f)).Join(Float(b, 1, 0.5f));
  Run(0.5f);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  Run(0.25f);
  EXPECT_EQ(a, 0.25f);
  EXPECT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, PrependPutsATweenBeforeEverything) {
  float a = 0, b = 0;
  // Prepending pushes a from 0 to 0.5, so a must still be untouched when b ends.
  Sequence s = DOTween::Sequence().Append(Float(a, 1, 0.5f)).Prepend(Float(b, 1, 0.5f));
  EXPECT_EQ(s.Duration(), 1.0f);
  Run(0.5f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(a, 0.0f);
  Run(0.5f);
  EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, InsertsBeyondTheEndLengthenTheSequence) {
  float a = 0;
  // The callback alone stretches the empty sequence to 1.5; the tween inserted afterwards ends at
  // 1.0 and must not shorten it.
  Sequence s = DOTween::Sequence().InsertCallback(1.5f, NoteAt("late")).Insert(0.5f, Float(a, 1, 0.5f));
  EXPECT_EQ(s.Duration(), 1.5f);
  s.OnComplete(NoteAt("done"));
  Run(1.0f);
  EXPECT_EQ(a, 1.0f);
  Run(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"late@1.50", "done@1.50"}));
}

TEST_F(SequenceTest, PrependCallbackRunsBeforeWhatElseIsAtTheStart) {
  // Callbacks take no time, so both sit at 0 and only their order in the sequence decides which
  // runs first.
  DOTween::Sequence().AppendCallback(Note("second")).PrependCallback(Note("first"));
  Run(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksAndRewind) {
  float x = 0;
  int steps = 0;
  Sequence s = DOTween::Sequence()
                   .AppendCallback(Note("begin"))
                   .Append(Float(x, 1, 1.0f))
                   .AppendCallback(Note("end"))
                   .SetLoops(3)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete(Note("done"));
  // Stopping exactly on a loop boundary shows the end of the finished loop, x = 1, and not the
  // rewound 0 of the next.
  Run(1.0f);
  EXPECT_EQ(x, 1.0f);
  Run(0.5f);
  EXPECT_EQ(x, 0.5f);
  Run(1.5f);
  EXPECT_EQ(x, 1.0f);
  // The step callback counts the last loop too, so three loops give three steps next to the single
  // completion.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "end", "done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessPulseWithLeadingWait) {
  // Wait 0.5 s, scale up in 0.5 s, back in 0.5 s, wait 0.5 s, and again, the wait included.
  float scale = 1;
  DOTween::Sequence()
      .AppendInterval(0.5f)
      .Append(Float(scale, 2, 0.5f))
      .Append(Float(scale, 1, 0.5f))
      .AppendInterval(0.5f)
      .SetLoops(-1);
  // One sample every 0.25 s of a 2 s loop. The five ones in the middle are 1.5 to 2.5 s: the end
  // of the scale down, the trailing wait and the next loop's leading wait.
  const float expected[] = {1, 1, 1.5f, 2, 1.5f, 1, 1, 1, 1, 1, 1.5f, 2, 1.5f, 1};
  for (float e : expected) {
    Run(0.25f);
    EXPECT_FLOAT_EQ(scale, e) << "at " << world.time();
  }
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
  float x = 0;
  // The callback sits on the turning point at 1.0 and must not run again when the second loop sets
  // off backwards from it.
  DOTween::Sequence().Append(Float(x, 1, 1.0f)).AppendCallback(Note("end")).SetLoops(2, LoopType::Yoyo);
  Run(1.5f);
  EXPECT_EQ(x, 0.5f);
  Run(0.5f);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

TEST_F(SequenceTest, SequenceEaseWarpsTheWholeTimeline) {
  float x = 0;
  // The ease bends the sequence's time, not the tween's: half way through, InQuad gives position
  // 0.25, where the linear tween inside has x = 0.25.
  DOTween::Sequence().Append(Float(x, 1, 1.0f)).SetEase(Ease::InQuad);
  Run(0.5f);
  EXPECT_EQ(x, 0.25f);
}

TEST_F(SequenceTest, KillStopsEverythingAndKillCompleteSkipsInnerCallbacks) {
  float a = 0, b = 0;
  Sequence s1 = DOTween::Sequence().Append(Float(a, 1, 1.0f)).AppendCallback(Note("inner1")).OnKill(Note("kill1"));
  Sequence s2 = DOTween::Sequence()
                    .Append(Float(b, 1, 1.0f))
                    .Append(Float(b, 3, 1.0f))
                    .AppendCallback(Note("inner2"))
                    .OnComplete(Note("complete2"))
                    .OnKill(Note("kill2"));
  Run(0.5f);
  // A plain kill leaves a where it is, while Kill(true) first carries b through both tweens to 3.
  // The completing kill runs the sequence's own callbacks but not the appended inner2.
  s1.Kill();
  s2.Kill(true);
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 3.0f);  // the second tween started from the first one's end
  EXPECT_EQ(events, (std::vector<std::string>{"kill1", "complete2", "kill2"}));
  Run(1.0f);
  EXPECT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, FinalCallbackThatIsAlsoTheKillCallbackRunsTwiceOnCompletion) {
  float y = 0, s = 0;
  int ends = 0;
  auto onJumpEnd = [&] { ++ends; };
  // On a natural end the function runs once as the last item and once more as the kill callback,
  // hence 2. A sequence cut short never reaches the last item, so only the kill callback counts.
  DOTween::Sequence().Append(Float(y, 2, 1.0f)).Join(Float(s, 0.5f, 0.5f)).AppendCallback(onJumpEnd).OnKill(onJumpEnd);
  Run(1.0f);
  EXPECT_EQ(ends, 2);

  ends = 0;
  Sequence cut = DOTween::Sequence().Append(Float(y, 2, 1.0f)).AppendCallback(onJumpEnd).OnKill(onJumpEnd);
  Run(0.5f);
  cut.Kill();
  EXPECT_EQ(ends, 1);
}

TEST_F(SequenceTest, TweensInsideASequenceAreControlledByIt) {
  float x = 0;
  Tween inner = Float(x, 1, 1.0f);
  Sequence s = DOTween::Sequence().Append(inner);
  // Once appended, a tween ignores these calls on its own handle: x still reaches 0.5, and the
  // handle stays active until the owning sequence is killed.
  inner.Kill();
  inner.Pause();
  inner.Complete();
  Run(0.5f);
  EXPECT_EQ(x, 0.5f);
  EXPECT_TRUE(inner.IsActive());
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RefusedAdditionsLeaveTheSequenceAsItWas) {
  float a = 0, b = 0, c = 0;
  Tween ta = Float(a, 1, 1.0f);
  Sequence s = DOTween::Sequence().Append(ta);
  Sequence other = DOTween::Sequence();
  Tween played = Float(c, 1, 1.0f);
  // Five additions are refused below and each must log one error: two before anything plays, two
  // to the playing s, and one of a tween already playing. The checks by index depend on that
  // order.
  Log::StartCapture();
  other.Append(ta);  // already in a sequence
  s.Append(s);       // itself
  Run(0.25f);
  s.Append(Float(b, 1, 1.0f));  // the sequence already plays
  s.AppendCallback(Note("late"));
  DOTween::Sequence().Append(played);  // the tween already plays
  auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& line : lines) EXPECT_TRUE(line.error) << line.text;
  EXPECT_NE(lines[0].text.find("already in a sequence"), std::string::npos);
  EXPECT_NE(lines[1].text.find("itself"), std::string::npos);
  EXPECT_NE(lines[2].text.find("sequence is already playing"), std::string::npos);
  EXPECT_NE(lines[4].text.find("tween is already playing"), std::string::npos);
  EXPECT_EQ(s.Duration(), 1.0f);
  Run(1.0f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(c, 1.0f);  // the refused tween kept running on its own
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheRest) {
  // The handle is declared before the chain so that the callback can capture it by reference; by
  // the time the callback runs, the assignment has been made.
  Sequence s;
  s = DOTween::Sequence()
          .AppendCallback(Note("one"))
          .AppendCallback([&] { s.Kill(); })
          .AppendCallback(Note("three"))
          .OnKill(Note("kill"));
  Run(0.25f);
  // The kill callback still runs, but the callback waiting at the same moment does not.
  EXPECT_EQ(events, (std::vector<std::string>{"one", "kill"}));
}

TEST_F(SequenceTest, CallbackRestartingItsSequence) {
  float x = 0;
  int runs = 0;
  Sequence s;
  // The counter lets only the first pass restart; without it the sequence would rewind at each end
  // and never finish.
  s = DOTween::Sequence().Append(Float(x, 1, 0.5f)).AppendCallback([&] {
    if (++runs < 2) s.Restart();
  });
  Run(0.5f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(x, 0.0f);  // rewound by the restart
  Run(0.25f);
  EXPECT_EQ(x, 0.5f);
  Run(0.25f);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksAtTheStartRunOnceEvenWhileTimeStands) {
  world.set_timeScale(0);
  // Both callbacks sit at time 0, one of them inside the nested sequence. Frames that add no game
  // time leave the position at 0, and passing over it repeatedly must not run them again.
  Sequence inner = DOTween::Sequence().AppendCallback(Note("inner start")).AppendInterval(1.0f);
  DOTween::Sequence().AppendCallback(Note("start")).Append(inner);
  Run(1.0f);
  world.set_timeScale(1);
  Run(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "inner start"}));
}

TEST_F(SequenceTest, RestartBeforeLaterTweensStartedLeavesThemToReadTheirStartLater) {
  float x = 0;
  Sequence s = DOTween::Sequence().Append(Float(x, 10, 1.0f)).Append(Float(x, 20, 1.0f));
  Run(0.5f);
  s.Restart();
  EXPECT_EQ(x, 0.0f);
  // The second tween had not started when the restart came, so it must read 10 at its turn and
  // give 15 half way. A start fixed at the rewound 0 would give 10.
  Run(1.5f);
  EXPECT_EQ(x, 15.0f);
}

TEST_F(SequenceTest, EmptySequenceCompletesAtItsFirstStep) {
  Sequence s = DOTween::Sequence().OnComplete(Note("done"));
  // A single tick is enough, as there is no duration to wait for.
  world.Tick(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequence) {
  float a = 0, b = 0;
  Sequence inner = DOTween::Sequence().Append(Float(a, 1, 0.5f)).AppendCallback(NoteAt("inner"));
  // One loop lasts 1.5 s: wait to 0.5, inner to 1.0, b to 1.5. The inner callback therefore comes
  // at 1.0 and again at 1.0 + 1.5 = 2.5, so the outer loop must rewind the nested sequence as
  // well.
  DOTween::Sequence().AppendInterval(0.5f).Append(inner).Append(Float(b, 1, 0.5f)).SetLoops(2);
  Run(0.75f);
  EXPECT_EQ(a, 0.5f);
  Run(0.75f);
  EXPECT_EQ(b, 1.0f);
  Run(0.75f);
  EXPECT_EQ(a, 0.5f);  // second loop: rewound and replaying
  EXPECT_EQ(b, 0.0f);
  Run(0.75f);
  EXPECT_EQ(events, (std::vector<std::string>{"inner@1.00", "inner@2.50"}));
}

TEST_F(SequenceTest, SequenceWhoseTargetsAreAllDestroyedDiesQuietly) {
  auto first = std::make_unique<Object>();
  auto second = std::make_unique<Object>();
  float a = 0, b = 0;
  Sequence both = DOTween::Sequence()
                      .Append(Float(a, 1, 1.0f).SetTarget(first.get()))
                      .Join(Float(b, 1, 1.0f).SetTarget(second.get()))
                      .AppendCallback(Note("both end"))
                      .OnKill(Note("both kill"));
  float c = 0;
  auto third = std::make_unique<Object>();
  Sequence one = DOTween::Sequence()
                     .Append(Float(c, 1, 1.0f).SetTarget(third.get()))
                     .AppendCallback(Note("one end"))
                     .OnKill(Note("one kill"));
  Run(0.5f);
  // Only one of the two targets goes here, so the sequence plays on and b reaches 0.75. It dies
  // once the second target is gone too, and then neither the appended callback nor the kill
  // callback runs.
  first.reset();
  Run(0.25f);
  EXPECT_EQ(a, 0.5f);  // its own target is gone: left where it was
  EXPECT_EQ(b, 0.75f);
  third.reset();
  second.reset();
  Run(1.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(both.IsActive());
  EXPECT_FALSE(one.IsActive());
}

TEST_F(SequenceTest, SequenceWithOneTargetLeftCarriesOn) {
  auto first = std::make_unique<Object>();
  auto second = std::make_unique<Object>();
  float a = 0, b = 0;
  DOTween::Sequence()
      .Append(Float(a, 1, 1.0f).SetTarget(first.get()))
      .Join(Float(b, 1, 1.0f).SetTarget(second.get()))
      .AppendCallback(Note("end"));
  Run(0.5f);
  // The dead tween keeps its place on the timeline: a stays at 0.5, while b and the callback at
  // 1.0 go ahead as planned.
  first.reset();
  Run(0.5f);
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

TEST_F(SequenceTest, EndlessTweenInsideASequencePlaysOnce) {
  float x = 0;
  // Endless loops would leave no end to append after, so inside a sequence the tween counts as a
  // single 0.5 s pass.
  Sequence s = DOTween::Sequence().Append(Float(x, 1, 0.5f).SetLoops(-1)).AppendCallback(Note("end"));
  EXPECT_EQ(s.Duration(), 0.5f);
  Run(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

TEST_F(SequenceTest, LongFrameCrossesSeveralItemsInOrder) {
  float x = 0;
  DOTween::Sequence()
      .Append(Float(x, 1, 0.05f).OnComplete(Note("to 1")))
      .Append(Float(x, 3, 0.05f).OnComplete(Note("to 3")))
      .AppendCallback([&] { events.push_back("x=" + std::to_string(static_cast<int>(x))); })
      .Append(Float(x, 5, 0.05f));
  // The one frame covers 0.05 + 0.05 and 0.025 of the last tween, half of its way from 3 to 5, so
  // x ends at 4. The callback must see x = 3, before the last tween moves it.
  world.Tick(0.125f);
  EXPECT_EQ(events, (std::vector<std::string>{"to 1", "to 3", "x=3"}));
  EXPECT_NEAR(x, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace tiptoe
