#pragma once
// The engine side of tweens: the clock, loops and callbacks shared by single tweens (TweenerCore)
// and sequences (SequenceCore). Game code uses the handles of tween.h instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class TweenManager;

namespace detail {

class SequenceCore;

class TweenCore {
 public:
  explicit TweenCore(double duration);
  virtual ~TweenCore() = default;

  // World snapshots: a detached copy of every member of the most derived class, and its state
  // put back (TIPTOE_TWEEN_STATE declares both in each concrete class).
  virtual std::unique_ptr<TweenCore> CopyState() const = 0;
  virtual void RestoreState(const TweenCore& saved) = 0;
  // The tweens a sequence holds (none for a single tween).
  virtual void ForEachChild(const std::function<void(const std::shared_ptr<TweenCore>&)>& /*visit*/) const {}

  // Fields read at every step come first, to keep a running tween within a cache line or two.
  bool killed = false;
  bool playing = true;
  bool complete = false;
  bool started = false;  // start values read
  bool delayDone = false;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  bool hasTarget = false;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  int loops = 1;        // -1: endless
  double duration = 0;  // one loop, seconds
  double delay = 0;
  double elapsedDelay = 0;
  double elapsed = 0;  // since the delay ended, all loops
  SequenceCore* parent = nullptr;
  TweenManager* manager = nullptr;
  Ref<Object> target;

  // Callbacks live apart: most tweens have none or one.
  struct Callbacks {
    std::function<void()> start, update, stepComplete, complete, kill;
  };
  using Slot = std::function<void()> Callbacks::*;
  Callbacks& callbacks();
  bool Has(Slot slot) const { return callbacks_ && static_cast<bool>(callbacks_.get()->*slot); }

  void SetTarget(Object* object);
  bool TargetGone() const { return hasTarget && !target; }
  bool Endless() const { return loops < 0 && duration > 0; }
  // All loops; only meaningful when not endless.
  double FullDuration() const { return duration * (loops < 0 ? 1 : loops); }
  int64_t CompletedLoops(double atElapsed) const;
  // Loop index and position in it; the end of a loop belongs to that loop (position = duration).
  void LoopPosition(double atElapsed, int64_t* loop, double* position) const;
  // Timing settings are fixed once the tween plays or sits in a sequence.
  bool Locked() const { return started || parent != nullptr || elapsedDelay > 0; }

  // What its targets say: none tied, at least one alive, or all tied ones destroyed.
  enum class Targets { None, Alive, Gone };
  virtual Targets TargetState() const;
  bool Orphaned() const { return TargetState() == Targets::Gone; }

  // One step of a tween at the root, by `dt` seconds of its clock.
  void Advance(float dt);
  // Moves to `to` seconds after the delay (clamped by the caller), shows that state and, when
  // `callbacks`, runs the callbacks passed on the way.
  void Goto(double to, bool callbacks);
  // The handle's controls (roots only).
  void Kill(bool complete);
  void Complete();
  void Restart(bool includeDelay);
  // Dies with no callback: its target is gone, or the world ends.
  void KillQuietly();
  // Marks this tween and everything in it killed; adds the tweens whose OnKill is due.
  virtual void MarkKilled(std::vector<TweenCore*>& out);
  // Tells this tween and everything in it that a control call changed its course.
  virtual void BumpEpoch() { ++epoch_; }

 protected:
  // Copies are for snapshots only: the compiler's member-by-member copy keeps every member.
  TweenCore(const TweenCore&) = default;
  TweenCore& operator=(const TweenCore&) = default;
  // Reads start values; once, when the tween first plays.
  virtual void Startup() {}
  // Shows the state at `to` coming from `from` (sequences play everything in between).
  virtual void Render(double from, double to, bool callbacks) = 0;
  bool Interrupted(uint32_t epoch) const { return killed || epoch != epoch_; }
  uint32_t epoch() const { return epoch_; }
  // Runs a callback slot (which the callback may replace); false when that changed our course.
  bool Fire(Slot slot, uint32_t epoch);

 private:
  void KillNow(bool withCallbacks);
  // A box that copies the callbacks it holds, so that the tween copies as a value.
  struct CallbacksBox {
    CallbacksBox() = default;
    CallbacksBox(const CallbacksBox& other) : held(other.held ? std::make_unique<Callbacks>(*other.held) : nullptr) {}
    CallbacksBox& operator=(const CallbacksBox& other) {
      if (this != &other) held = other.held ? std::make_unique<Callbacks>(*other.held) : nullptr;
      return *this;
    }
    explicit operator bool() const { return static_cast<bool>(held); }
    Callbacks* get() const { return held.get(); }
    std::unique_ptr<Callbacks> held;
  };
  uint32_t epoch_ = 0;
  CallbacksBox callbacks_;
};

// In a concrete tween class: its snapshot copies, member by member.
#define TIPTOE_TWEEN_STATE(Class)                                           \
 public:                                                                    \
  std::unique_ptr<::tiptoe::detail::TweenCore> CopyState() const override { \
    return std::unique_ptr<::tiptoe::detail::TweenCore>(new Class(*this));  \
  }                                                                         \
  void RestoreState(const ::tiptoe::detail::TweenCore& saved) override { *this = static_cast<const Class&>(saved); }

// A single tween of one value: subclasses read the start value and apply a progress.
class TweenerCore : public TweenCore {
 public:
  using TweenCore::TweenCore;

 protected:
  // `raw` is the linear progress of the loop (reversed on yoyo's backward loops), `eased` the
  // progress through the curve.
  virtual void Apply(float raw, float eased) = 0;
  void Render(double from, double to, bool callbacks) override;
};

class SequenceCore : public TweenCore {
  TIPTOE_TWEEN_STATE(SequenceCore)

 public:
  SequenceCore();
  void ForEachChild(const std::function<void(const std::shared_ptr<TweenCore>&)>& visit) const override {
    for (const Item& item : items_)
      if (item.tween) visit(item.tween);
  }

  // False, with the reason in `why`, when `child` cannot go in.
  bool CanAdd(const TweenCore* child, const char** why) const;
  void Insert(double at, std::shared_ptr<TweenCore> child, bool remember);
  void Prepend(std::shared_ptr<TweenCore> child);
  // `first`: before whatever already sits at that time.
  void InsertCallback(double at, std::function<void()> callback, bool first = false);
  void PrependInterval(double seconds);
  void AppendInterval(double seconds);
  double lastTweenStart() const { return lastTweenStart_; }
  bool IsAncestorOrSelf(const TweenCore* tween) const;

  Targets TargetState() const override;
  void MarkKilled(std::vector<TweenCore*>& out) override;
  void BumpEpoch() override;

 protected:
  void Render(double from, double to, bool callbacks) override;

 private:
  struct Item {
    double start = 0;
    double end = 0;
    std::shared_ptr<TweenCore> tween;  // or
    std::function<void()> callback;
  };
  void AddItem(Item item, bool first = false);
  // Plays the timeline from its current position to `to` (both within one loop).
  void PlaySpan(double to, bool callbacks, uint32_t epoch);
  double Warp(double linearPosition) const;

  std::vector<Item> items_;  // by start, then by order of addition
  double lastTweenStart_ = 0;
  double timeline_ = 0;     // where the timeline stands now
  bool startDone_ = false;  // what sits at the timeline's start has run in this loop
};

}  // namespace detail
}  // namespace tiptoe
