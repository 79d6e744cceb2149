/*
 * Moves a tween through time: Advance turns a frame's seconds into a position after the delay,
 * Goto stores it, has the subclass render it and runs the callbacks passed on the way. Control
 * calls and kills raise an epoch counter, which is compared after each callback, so a callback may
 * restart or kill its own tween and the outdated Goto stops there. A kill marks the tween and
 * notifies the manager, which releases it later.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tween_manager.h"

namespace tiptoe::detail {
namespace {
// Shorter than a microsecond counts as zero-length: loop counting would overflow otherwise.
double CleanSeconds(double s) { return std::isfinite(s) && s >= 1e-6 ? s : 0.0; }
}  // namespace

TweenCore::TweenCore(double d) : duration(CleanSeconds(d)) {}

void TweenCore::SetTarget(Object* object) {
  target.reset(object);
  hasTarget = object != nullptr;
}

int64_t TweenCore::CompletedLoops(double at) const {
  if (duration <= 0) return 0;
  int64_t n = static_cast<int64_t>(std::floor(at / duration));
  if (loops >= 0) n = std::min<int64_t>(n, loops);
  return std::max<int64_t>(n, 0);
}

void TweenCore::LoopPosition(double at, int64_t* loop, double* position) const {
  if (duration <= 0 || at <= 0) {
    *loop = 0;
    *position = duration <= 0 ? 0 : std::max(at, 0.0);
    return;
  }
  // With duration 2 and at 4, ceil(2) - 1 gives loop 1 at position 2, while CompletedLoops already
  // counts 2 for the same time.
  int64_t k = static_cast<int64_t>(std::ceil(at / duration)) - 1;
  if (loops >= 0) k = std::min<int64_t>(k, loops - 1);
  k = std::max<int64_t>(k, 0);
  *loop = k;
  *position = std::clamp(at - static_cast<double>(k) * duration, 0.0, duration);
}

TweenCore::Targets TweenCore::TargetState() const {
  if (!hasTarget) return Targets::None;
  return target ? Targets::Alive : Targets::Gone;
}

TweenCore::Callbacks& TweenCore::callbacks() {
  if (!callbacks_) callbacks_.held = std::make_unique<Callbacks>();
  return *callbacks_.held;
}

bool TweenCore::Fire(Slot which, uint32_t epoch) {
  if (callbacks_ && callbacks_.get()->*which) {
    std::function<void()>& slot = callbacks_.get()->*which;
    // Moved out while it runs: the callback may replace it (or kill us, which clears nothing).
    std::function<void()> f = std::move(slot);
    // A moved-from std::function has no specified content, so it is emptied here; the check after
    // the call can then tell whether the callback set a new one.
    slot = nullptr;
    f();
    if (!slot) slot = std::move(f);
  }
  return !Interrupted(epoch);
}

void TweenCore::Advance(float dt) {
  if (killed || parent) return;
  // Paused and finished tweens too: they would otherwise outlive their scene.
  if (Orphaned()) return KillQuietly();
  if (!playing || complete) return;
  double step = std::isfinite(dt) && dt > 0 ? dt : 0.0;
  if (!delayDone) {
    elapsedDelay += step;
    if (elapsedDelay < delay) return;
    // Time beyond the delay carries over: a delay of 0.5 with 0.4 already waited and a step of
    // 0.25 leaves 0.15 to play.
    step = elapsedDelay - delay;
    delayDone = true;
  } else if (started && step <= 0) {
    return;
  }
  double to = elapsed + step;
  if (!Endless()) to = std::min(to, FullDuration());
  Goto(to, true);
}

void TweenCore::Goto(double to, bool callbacks) {
  if (killed) return;
  const uint32_t e = epoch_;
  if (!started) {
    started = true;
    if (!TargetGone()) Startup();
    if (callbacks && !Fire(&Callbacks::start, e)) return;
  }
  const bool wasComplete = complete;
  const double from = elapsed;
  elapsed = to;
  Render(from, to, callbacks);
  if (Interrupted(e)) return;
  const bool reachedEnd = !Endless() && to >= FullDuration();
  if (!callbacks) {
    complete = reachedEnd;
    return;
  }
  if (!reachedEnd) complete = false;
  if (!Fire(&Callbacks::update, e)) return;
  int64_t before = 0, after = 0;
  if (!Has(&Callbacks::stepComplete)) {
    // Nothing to tell: spare the loop arithmetic.
  } else if (duration > 0) {
    before = CompletedLoops(from);
    after = CompletedLoops(to);
  } else {
    before = wasComplete ? 1 : 0;
    after = 1;
  }
  // One call per loop end crossed: with duration 1, going from 0.5 to 2.5 counts from 0 to 2 and
  // fires twice.
  for (int64_t i = before; i < after; ++i)
    if (!Fire(&Callbacks::stepComplete, e)) return;
  if (reachedEnd && !wasComplete) {
    complete = true;
    if (!Fire(&Callbacks::complete, e)) return;
    if (autoKill && !parent) KillNow(true);
  }
}

void TweenCore::Kill(bool doComplete) {
  if (killed || parent) return;
  if (doComplete && !complete) {
    Complete();
    if (killed) return;
  }
  KillNow(true);
}

void TweenCore::Complete() {
  if (killed || parent || complete) return;
  if (Orphaned()) return KillQuietly();
  // Stops a Goto that this call was made from. The epoch is read after the bump, so that the move
  // below counts as current.
  BumpEpoch();
  const uint32_t e = epoch_;
  delayDone = true;
  double to = FullDuration();
  if (Endless()) {
    int64_t loop = 0;
    double position = 0;
    LoopPosition(elapsed, &loop, &position);
    // An endless tween has no last loop, so it finishes the current one: duration 2 at elapsed 5
    // is loop 2, which ends at 6.
    to = static_cast<double>(loop + 1) * duration;
  }
  Goto(to, false);
  if (Interrupted(e)) return;
  // Goto leaves this false for an endless tween, so it is set here.
  complete = true;
  if (!Fire(&Callbacks::complete, e)) return;
  if (autoKill) KillNow(true);
}

void TweenCore::Restart(bool includeDelay) {
  if (killed || parent) return;
  if (Orphaned()) return KillQuietly();
  BumpEpoch();
  playing = true;
  if (includeDelay) {
    elapsedDelay = 0;
    delayDone = false;
  }
  if (started)
    Goto(0, false);
  else
    elapsed = 0;
  // A zero-length tween is at its end even at 0, so Goto may just have marked it complete.
  complete = false;
}

void TweenCore::KillQuietly() { KillNow(false); }

void TweenCore::MarkKilled(std::vector<TweenCore*>& out) {
  killed = true;
  ++epoch_;
  if (Has(&Callbacks::kill)) out.push_back(this);
}

void TweenCore::KillNow(bool withCallbacks) {
  if (killed) return;
  // Tweens are let go only at the manager's next step, never from inside a callback, so these
  // stay valid while the callbacks run.
  std::vector<TweenCore*> due;
  // Marked before the callbacks run, so a kill requested from one of them returns at once.
  MarkKilled(due);
  if (manager) manager->NoteChanged();
  if (!withCallbacks) return;
  // The sequence's OnKill first, then those of the tweens inside it.
  for (TweenCore* t : due) {
    std::function<void()> f = std::move(t->callbacks().kill);
    t->callbacks().kill = nullptr;
    if (f) f();
  }
}

// --- single tweens --------------------------------------------------------------------------------

void TweenerCore::Render(double /*from*/, double to, bool /*callbacks*/) {
  if (TargetGone()) return;
  float raw = 1.0f;
  if (duration > 0) {
    int64_t loop = 0;
    double position = 0;
    LoopPosition(to, &loop, &position);
    raw = static_cast<float>(position / duration);
    // Odd loops run backward: a quarter into loop 1 gives 0.75.
    if (loopType == LoopType::Yoyo && (loop & 1)) raw = 1.0f - raw;
  }
  Apply(raw, EaseValue(ease, raw));
}

}  // namespace tiptoe::detail
