/*
 * Builds a timeline of tweens and callbacks and plays it as one tween. The adding methods keep
 * items_ sorted by start time and stretch duration; Render then splits a step into loops, turns
 * the end of each into a timeline position through Warp, and PlaySpan moves from timeline_ to it,
 * driving the children with Goto. Callbacks may restart or kill the sequence, so Render takes the
 * epoch first and a step that finds itself interrupted returns without storing timeline_.
 */
#include <algorithm>

#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace tiptoe::detail {
namespace {
// More loops than this crossed in one step (a sequence far shorter than a frame) are not played
// one by one: the step jumps to the last of them.
constexpr int64_t kMaxLoopsPerStep = 64;
}  // namespace

SequenceCore::SequenceCore() : TweenCore(0) { ease = Ease::Linear; }

// Fills *why and returns false at the first failed test. The null test must precede the lines that
// dereference child.
bool SequenceCore::CanAdd(const TweenCore* child, const char** why) const {
  if (killed) return *why = "the sequence was killed", false;
  if (parent) return *why = "the sequence is already inside another sequence", false;
  if (Locked()) return *why = "the sequence is already playing", false;
  if (!child || child->killed) return *why = "the tween has ended or never existed", false;
  if (IsAncestorOrSelf(child)) return *why = "a sequence cannot contain itself", false;
  if (child->parent) return *why = "the tween is already in a sequence", false;
  if (child->Locked()) return *why = "the tween is already playing", false;
  if (child->manager != manager) return *why = "the tween belongs to another world", false;
  return true;
}

bool SequenceCore::IsAncestorOrSelf(const TweenCore* tween) const {
  for (const TweenCore* s = this; s; s = s->parent)
    if (s == tween) return true;
  return false;
}

// Equal start times keep the order of adding, because upper_bound lands after them; `first` uses
// lower_bound to land ahead of them. PlaySpan relies on this order to stop early.
void SequenceCore::AddItem(Item item, bool first) {
  auto at = first ? std::lower_bound(items_.begin(), items_.end(), item.start,
                                     [](const Item& it, double start) { return it.start < start; })
                  : std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](double start, const Item& it) { return start < it.start; });
  items_.insert(at, std::move(item));
}

// The delay and loops are settled before the end is computed, since the item's span is fixed here.
// A child with delay 0.5 inserted at 2 starts at 2.5, and that later time is what Join uses next.
void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> child, bool remember) {
  at = std::max(at, 0.0);
  // Its delay becomes a gap; an endless tween plays once (the sequence's loops repeat it).
  double start = at + child->delay;
  child->delay = 0;
  child->delayDone = true;
  if (child->loops < 0) child->loops = 1;
  child->parent = this;
  double end = start + child->FullDuration();
  if (remember) lastTweenStart_ = start;
  duration = std::max(duration, end);
  if (manager) manager->NoteChanged();
  AddItem({start, end, std::move(child), {}});
}

// The length is measured before Insert clears the delay. With delay 0.5 and an endless 2 s loop,
// older items shift by 2.5 and the child fills 0.5 to 2.5.
void SequenceCore::Prepend(std::shared_ptr<TweenCore> child) {
  double length = child->delay + (child->loops < 0 ? child->duration : child->FullDuration());
  PrependInterval(length);
  Insert(0, std::move(child), true);
}

// A callback is an item of no length. Placed past the end it extends the sequence, but it leaves
// lastTweenStart_ alone, so Join still refers to a tween.
void SequenceCore::InsertCallback(double at, std::function<void()> callback, bool first) {
  at = std::max(at, 0.0);
  duration = std::max(duration, at);
  AddItem({at, at, nullptr, std::move(callback)}, first);
}

void SequenceCore::PrependInterval(double seconds) {
  if (!(seconds > 0)) return;
  for (Item& it : items_) {
    it.start += seconds;
    it.end += seconds;
  }
  // Moves along with the items, so a later Join still lines up with the same tween.
  lastTweenStart_ += seconds;
  duration += seconds;
}

// A trailing gap needs no item: the longer duration alone pushes back whatever is appended next.
void SequenceCore::AppendInterval(double seconds) {
  if (seconds > 0) duration += seconds;
}

// A target set on the sequence itself decides alone. Otherwise one living child target is enough
// for Alive, and Gone needs a lost target with none alive.
TweenCore::Targets SequenceCore::TargetState() const {
  if (hasTarget) return TweenCore::TargetState();
  Targets state = Targets::None;
  for (const Item& it : items_) {
    if (!it.tween) continue;
    Targets s = it.tween->TargetState();
    if (s == Targets::Alive) return Targets::Alive;
    if (s == Targets::Gone) state = Targets::Gone;
  }
  return state;
}

void SequenceCore::MarkKilled(std::vector<TweenCore*>& out) {
  TweenCore::MarkKilled(out);
  for (Item& it : items_)
    if (it.tween) it.tween->MarkKilled(out);
}

// Reaches the children too, so a nested sequence halfway through its own PlaySpan also notices the
// interruption.
void SequenceCore::BumpEpoch() {
  TweenCore::BumpEpoch();
  for (Item& it : items_)
    if (it.tween) it.tween->BumpEpoch();
}

double SequenceCore::Warp(double position) const {
  if (ease == Ease::Linear || duration <= 0) return position;
  double eased = duration * EaseValue(ease, static_cast<float>(position / duration));
  return std::clamp(eased, 0.0, duration);
}

void SequenceCore::Render(double from, double to, bool callbacks) {
  const uint32_t e = epoch();
  const double d = duration;
  if (d <= 0) return PlaySpan(0, callbacks, e);
  if (to < from) {
    // Going back (a restart): straight to the spot, nothing called on the way.
    int64_t loop = 0;
    double position = 0;
    LoopPosition(to, &loop, &position);
    bool backward = loopType == LoopType::Yoyo && (loop & 1);
    PlaySpan(Warp(backward ? d - position : position), false, e);
    // Back at the start, so callbacks placed at time 0 may run again on the next play.
    if (!Interrupted(e) && to <= 0) startDone_ = false;
    return;
  }
  int64_t k0 = 0, k1 = 0;
  double p0 = 0, p1 = 0;
  LoopPosition(from, &k0, &p0);
  LoopPosition(to, &k1, &p1);
  for (int64_t k = k0; k <= k1; ++k) {
    if (k != k0 && loopType == LoopType::Restart) {
      // A new loop: back to the start without calling anything, then play it from there.
      PlaySpan(0, false, e);
      if (Interrupted(e)) return;
      startDone_ = false;
    }
    // Loops before the last run to their full length. With a 2 s yoyo, a step from 1.5 to 2.5
    // plays up to 2, then back to 1.5.
    const double b = k == k1 ? p1 : d;
    const bool backward = loopType == LoopType::Yoyo && (k & 1);
    PlaySpan(Warp(backward ? d - b : b), callbacks, e);
    if (Interrupted(e)) return;
    // The ++k then lands on k1: a step from loop 0 to loop 1000 plays loops 0 to 64, then 1000.
    if (k - k0 >= kMaxLoopsPerStep && k < k1 - 1) k = k1 - 1;
  }
}

void SequenceCore::PlaySpan(double to, bool callbacks, uint32_t e) {
  const double a = timeline_;
  if (to >= a) {
    // Things at the very start run once per loop, on the first step that leaves it.
    const bool fromStart = !startDone_ && a <= 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& it = items_[i];
      if (it.start > to) break;
      if (it.tween) {
        if (!(it.end > a || (fromStart && it.end >= a))) continue;
        TweenCore* child = it.tween.get();
        if (child->Orphaned()) continue;
        child->Goto(std::clamp(to - it.start, 0.0, it.end - it.start), callbacks);
      } else {
        // Normally the span excludes its own beginning: going from 1 to 2 runs a callback at 2 but
        // not one at 1, which the previous step ran.
        const bool passed = fromStart ? it.start >= a : it.start > a;
        if (!passed || !callbacks || !it.callback) continue;
        it.callback();
      }
      if (Interrupted(e)) return;
    }
    if (fromStart && callbacks) startDone_ = true;
  } else {
    // Reverse order lets the earlier of two tweens on the same property write last, so its value
    // is the one that stays.
    for (size_t i = items_.size(); i-- > 0;) {
      Item& it = items_[i];
      if (it.tween) {
        if (!(it.end >= to && it.start < a)) continue;
        TweenCore* child = it.tween.get();
        // A child that has not started has no start value to go back to.
        if (!child->started || child->Orphaned()) continue;
        child->Goto(std::clamp(to - it.start, 0.0, it.end - it.start), false);
      } else {
        if (!callbacks || !it.callback || !(it.start >= to && it.start < a)) continue;
        it.callback();
      }
      if (Interrupted(e)) return;
    }
    // The callbacks at 0 have just run on the way back, so the next forward loop must not repeat
    // them.
    if (callbacks && to <= 0) startDone_ = true;
  }
  timeline_ = to;
}

}  // namespace tiptoe::detail
