/*
 * Implements the handles that game code uses to control tweens and build sequences. A handle holds
 * a weak pointer, and each call locks it first, which turns calls on ended tweens into no-ops or
 * neutral results. Control calls go through Root, which also turns away tweens inside a sequence,
 * while queries and settings go through Alive, which lets them in. Sequence methods take a further
 * step: Admit or AdmitCallback checks that the addition is allowed and logs a refusal, and then
 * SequenceCore places the item.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

namespace tiptoe {
namespace {
using detail::SequenceCore;
using detail::TweenCore;

// The tween behind a handle when it may still be controlled: alive and not inside a sequence.
std::shared_ptr<TweenCore> Root(const std::weak_ptr<TweenCore>& weak) {
  // The caller keeps this shared pointer for the whole call, so the tween stays in memory even if
  // a callback kills it meanwhile.
  auto core = weak.lock();
  if (!core || core->killed || core->parent) return nullptr;
  return core;
}
// Accepts tweens inside a sequence, unlike Root. Setters that must not touch those test Locked
// themselves.
std::shared_ptr<TweenCore> Alive(const std::weak_ptr<TweenCore>& weak) {
  auto core = weak.lock();
  return core && !core->killed ? core : nullptr;
}
}  // namespace

bool TweenHandle::IsActive() const { return Alive(core_) != nullptr; }

// Looks at the tween's own flags alone: for one inside a sequence it does not tell whether that
// sequence is paused.
bool TweenHandle::IsPlaying() const {
  auto c = Alive(core_);
  return c && c->playing && !c->complete;
}

bool TweenHandle::IsComplete() const {
  auto c = Alive(core_);
  return c && c->complete;
}

// For a 2 s loop played 3 times this gives 6, or 2 without loops. An ended tween gives 0, so -1 is
// left to mean endless.
float TweenHandle::Duration(bool includeLoops) const {
  auto c = Alive(core_);
  if (!c) return 0;
  if (!includeLoops) return static_cast<float>(c->duration);
  return c->Endless() ? -1.0f : static_cast<float>(c->FullDuration());
}

// Within a loop the time counts upwards even when a yoyo loop plays backwards: a 2 s loop at 5 s
// gives 1. Mirroring is left to the rendering.
float TweenHandle::Elapsed(bool includeLoops) const {
  auto c = Alive(core_);
  if (!c) return 0;
  if (includeLoops) return static_cast<float>(c->elapsed);
  int64_t loop = 0;
  double position = 0;
  c->LoopPosition(c->elapsed, &loop, &position);
  return static_cast<float>(position);
}

int TweenHandle::CompletedLoops() const {
  auto c = Alive(core_);
  // Limited before narrowing, because an endless tween of tiny loops can count past the range of
  // int.
  return c ? static_cast<int>(std::min<int64_t>(c->CompletedLoops(c->elapsed), INT32_MAX)) : 0;
}

void TweenHandle::Kill(bool complete) const {
  if (auto c = Root(core_)) c->Kill(complete);
}
void TweenHandle::Complete() const {
  if (auto c = Root(core_)) c->Complete();
}
// Just flips the flag: the position stays and no callback is called.
void TweenHandle::Pause() const {
  if (auto c = Root(core_)) c->playing = false;
}
void TweenHandle::Play() const {
  if (auto c = Root(core_)) c->playing = true;
}
void TweenHandle::TogglePause() const {
  if (auto c = Root(core_)) c->playing = !c->playing;
}
void TweenHandle::Restart(bool includeDelay) const {
  if (auto c = Root(core_)) c->Restart(includeDelay);
}

void TweenHandle::setEase(Ease ease) const {
  if (auto c = Alive(core_)) c->ease = ease;
}
// Ignored once locked, because a sequence has by then turned the delay into a fixed gap. NaN,
// infinity and negative values count as 0.
void TweenHandle::setDelay(float seconds) const {
  auto c = Alive(core_);
  if (!c || c->Locked()) return;
  c->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}
// Ignored once locked: the sequence computed the item's end from the loop count when it was
// placed, and a change would no longer match it. A count of -5 is stored as -1, and 0 as 1.
void TweenHandle::setLoops(int loops, LoopType type) const {
  auto c = Alive(core_);
  if (!c || c->Locked()) return;
  c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  c->loopType = type;
}
void TweenHandle::setUpdate(bool independentOfTimeScale) const {
  if (auto c = Alive(core_)) c->unscaled = independentOfTimeScale;
}
void TweenHandle::setAutoKill(bool autoKill) const {
  if (auto c = Alive(core_)) c->autoKill = autoKill;
}
// Tweeners fold the offset into their end value when they start, so a later change could not take
// effect.
void TweenHandle::setRelative(bool relative) const {
  auto c = Alive(core_);
  if (c && !c->Locked()) c->relative = relative;
}
void TweenHandle::setTarget(Object* target) const {
  if (auto c = Alive(core_)) c->SetTarget(target);
}
void TweenHandle::onStart(std::function<void()> f) const {
  if (auto c = Alive(core_)) c->callbacks().start = std::move(f);
}
void TweenHandle::onUpdate(std::function<void()> f) const {
  if (auto c = Alive(core_)) c->callbacks().update = std::move(f);
}
void TweenHandle::onStepComplete(std::function<void()> f) const {
  if (auto c = Alive(core_)) c->callbacks().stepComplete = std::move(f);
}
void TweenHandle::onComplete(std::function<void()> f) const {
  if (auto c = Alive(core_)) c->callbacks().complete = std::move(f);
}
void TweenHandle::onKill(std::function<void()> f) const {
  if (auto c = Alive(core_)) c->callbacks().kill = std::move(f);
}

// --- sequences ------------------------------------------------------------------------------------
namespace {
// The returned pointer owns nothing and is good only as long as the caller keeps `hold`. It is
// null both for an ended tween and for one that is not a sequence.
SequenceCore* SequenceOf(const std::weak_ptr<TweenCore>& weak, std::shared_ptr<TweenCore>& hold) {
  hold = weak.lock();
  return hold ? dynamic_cast<SequenceCore*>(hold.get()) : nullptr;
}

// The sequence and the tween to add, when the addition is allowed; an error line otherwise.
SequenceCore* Admit(const std::weak_ptr<TweenCore>& seq, const TweenHandle& tween, const char* what,
                    std::shared_ptr<TweenCore>& hold, std::shared_ptr<TweenCore>& child) {
  // Both shared pointers belong to the caller, so the sequence and the child outlive this
  // function. A child that no longer exists arrives as null, which CanAdd reports.
  SequenceCore* s = SequenceOf(seq, hold);
  child = tween.core();
  const char* why = "the sequence has ended or never existed";
  if (s && s->CanAdd(child.get(), &why)) return s;
  Log::Error(std::string("tween: Sequence.") + what + " refused: " + why);
  return nullptr;
}

// Used for gaps as well as callbacks, since neither has a child to check. A null and a killed
// sequence share the first message; the parent test tells the two locked cases apart.
bool AdmitCallback(SequenceCore* s, const char* what) {
  const char* why = "the sequence has ended or never existed";
  if (s && !s->killed && !s->Locked()) return true;
  if (s && !s->killed)
    why = s->parent ? "the sequence is already inside another sequence" : "the sequence is already playing";
  Log::Error(std::string("tween: Sequence.") + what + " refused: " + why);
  return false;
}

// Stops NaN and infinity from reaching the timeline, where they would upset the sorting and the
// duration.
double CleanTime(float t) { return std::isfinite(t) && t > 0 ? t : 0.0; }
}  // namespace

// The current duration is the insertion point, trailing gaps included: after a 2 s tween and a 1 s
// interval, the next tween begins at 3. A refused addition still returns *this, so the chain goes
// on.
Sequence& Sequence::Append(const TweenHandle& tween) {
  std::shared_ptr<TweenCore> hold, child;
  if (SequenceCore* s = Admit(core_, tween, "Append", hold, child)) s->Insert(s->duration, child, true);
  return *this;
}

// The reference time already includes the earlier tween's delay, and the joined tween then becomes
// the new reference. If the last one started at 0.5 and this one has delay 1, it starts at 1.5,
// and so does the next Join.
Sequence& Sequence::Join(const TweenHandle& tween) {
  std::shared_ptr<TweenCore> hold, child;
  if (SequenceCore* s = Admit(core_, tween, "Join", hold, child)) s->Insert(s->lastTweenStart(), child, true);
  return *this;
}

// Also moves the reference for Join, so a Join after Insert(4, ...) starts at 4 if the inserted
// tween has no delay.
Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
  std::shared_ptr<TweenCore> hold, child;
  if (SequenceCore* s = Admit(core_, tween, "Insert", hold, child)) s->Insert(CleanTime(atSeconds), child, true);
  return *this;
}

// The child becomes the reference for the next Join, although it sits at the front.
Sequence& Sequence::Prepend(const TweenHandle& tween) {
  std::shared_ptr<TweenCore> hold, child;
  if (SequenceCore* s = Admit(core_, tween, "Prepend", hold, child)) s->Prepend(child);
  return *this;
}

// Leaves the duration as it is, so a tween appended next starts at the same time and comes after
// the callback in order.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  std::shared_ptr<TweenCore> hold;
  SequenceCore* s = SequenceOf(core_, hold);
  if (AdmitCallback(s, "AppendCallback")) s->InsertCallback(s->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  std::shared_ptr<TweenCore> hold;
  SequenceCore* s = SequenceOf(core_, hold);
  if (AdmitCallback(s, "InsertCallback")) s->InsertCallback(CleanTime(atSeconds), std::move(callback));
  return *this;
}

// Shifts nothing: the callback goes to time 0, ahead of items already there. Two calls in a row
// therefore run in the reverse of the order they were made.
Sequence& Sequence::PrependCallback(std::function<void()> callback) {
  std::shared_ptr<TweenCore> hold;
  SequenceCore* s = SequenceOf(core_, hold);
  if (AdmitCallback(s, "PrependCallback")) s->InsertCallback(0, std::move(callback), true);
  return *this;
}

// A bad or negative length becomes 0, which leaves the sequence unchanged.
Sequence& Sequence::AppendInterval(float seconds) {
  std::shared_ptr<TweenCore> hold;
  SequenceCore* s = SequenceOf(core_, hold);
  if (AdmitCallback(s, "AppendInterval")) s->AppendInterval(CleanTime(seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  std::shared_ptr<TweenCore> hold;
  SequenceCore* s = SequenceOf(core_, hold);
  if (AdmitCallback(s, "PrependInterval")) s->PrependInterval(CleanTime(seconds));
  return *this;
}

}  // namespace tiptoe
