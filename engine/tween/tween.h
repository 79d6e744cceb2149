#pragma once
// Handles to tweens and sequences. The tween manager of the world (tween_manager.h) owns every
// tween; game code keeps these small handles, which stay safe to use after the tween has ended:
// IsActive() then reads false and every other call does nothing.
//
// Timing
// - A tween runs for `duration` seconds per loop, after an optional delay, on scaled game time
//   (SetUpdate(true): unscaled time). It first moves at the world's next tween step: in the same
//   frame when it was created in Start or Update (the tween step follows them), in the next frame
//   when it was created in a tween callback or a delayed call.
// - The start value is read when the tween first plays, that is after its delay, or, inside a
//   sequence, when the sequence reaches it. A tween that follows another one in a sequence
//   therefore starts where the first ended.
// - The end value is exact: a tween ends on its end value whatever the curve. A zero-length tween
//   (or one shorter than a microsecond) sets its end value at its first step and completes there,
//   whatever its loops.
// - Loops: SetLoops(n) plays n times; -1 (any negative) plays for ever; 0 counts as 1. Restart
//   jumps back to the start value at each new loop; Yoyo plays every second loop backwards (the
//   same curve, time reversed). An alpha 1 -> 0 over 2 s with endless yoyo is 0 at 2 s and back at
//   1 at 4 s.
//
// Callbacks (each Set replaces the earlier one)
// - OnStart: once, when the tween first plays (after its delay).
// - OnUpdate: after every step that moved the tween.
// - OnStepComplete: at the end of every loop, the last one included.
// - OnComplete: when the last loop ends, or on Complete() / Kill(true).
// - OnKill: when the tween is killed: by Kill(), or automatically right after it completes
//   (auto-kill, the default). A completing tween thus calls OnComplete and then OnKill.
// - A tween whose target (the transform or object it animates, or SetTarget) is destroyed dies
//   quietly at its next step: no callback at all, OnKill included, because what those callbacks
//   would touch usually went with the target. Paused tweens and finished ones kept with
//   SetAutoKill(false) die the same way.
// - Callbacks may kill, restart or complete their own tween or any other, and may create tweens;
//   the tween stops doing what it was doing at once and does what it was asked.
//
// Control
// - Kill(false) stops the tween where it is; Kill(true) first puts it on its final value (for an
//   endless tween, the end of the current loop) and calls OnComplete. Sequences skip their inner
//   callbacks when completed that way.
// - Pause() stops the clock, Play() runs it again, Restart() goes back to the start values and
//   plays again from the delay (or not, with includeDelay false), also after the tween completed
//   when it is kept alive with SetAutoKill(false).
// - Delay, loops and relative are fixed once the tween starts playing or is placed in a sequence;
//   later changes are ignored. Ease, time mode, auto-kill, target and callbacks can change any time.
// - A tween placed in a sequence belongs to it: its own control calls (Kill, Pause, Play, Restart,
//   Complete) do nothing, it runs on the sequence's clock (time mode, pause), and its delay
//   becomes a gap before it in the sequence; endless loops inside a sequence count as one.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace tiptoe {

class Object;

namespace detail {
class TweenCore;
}

enum class LoopType : uint8_t { Restart, Yoyo };

// What every handle can do; the settings with chaining are in TweenSettings below.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Alive: not yet killed (a completed tween kept with SetAutoKill(false) is still active).
  bool IsActive() const;
  // Active, not paused and not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  // Length of one loop, or of all loops (-1 for endless), delay excluded.
  float Duration(bool includeLoops = true) const;
  // Seconds played since the delay ended, in the current loop or over all loops.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  void Kill(bool complete = false) const;
  void Complete() const;
  void Pause() const;
  void Play() const;
  void TogglePause() const;
  void Restart(bool includeDelay = true) const;

  // Engine side: the tween behind the handle, if it still exists.
  std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

 protected:
  explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  void setEase(Ease ease) const;
  void setDelay(float seconds) const;
  void setLoops(int loops, LoopType type) const;
  void setUpdate(bool independentOfTimeScale) const;
  void setAutoKill(bool autoKill) const;
  void setRelative(bool relative) const;
  void setTarget(Object* target) const;
  void onStart(std::function<void()> f) const;
  void onUpdate(std::function<void()> f) const;
  void onStepComplete(std::function<void()> f) const;
  void onComplete(std::function<void()> f) const;
  void onKill(std::function<void()> f) const;

  std::weak_ptr<detail::TweenCore> core_;
};

template <class Self>
class TweenSettings : public TweenHandle {
 public:
  // Default: kDefaultEase for tweens, Linear for sequences (which then warp their whole timeline).
  Self& SetEase(Ease ease) { return setEase(ease), self(); }
  // Seconds before the tween starts; negative counts as 0.
  Self& SetDelay(float seconds) { return setDelay(seconds), self(); }
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return setLoops(loops, type), self(); }
  // True: the tween runs on unscaled time, unaffected by the world's time scale.
  Self& SetUpdate(bool independentOfTimeScale) { return setUpdate(independentOfTimeScale), self(); }
  // False: the tween survives its completion (it can be restarted) until it is killed.
  Self& SetAutoKill(bool autoKill) { return setAutoKill(autoKill), self(); }
  // The end value is an offset from the start value (read when the tween starts).
  Self& SetRelative(bool relative = true) { return setRelative(relative), self(); }
  // Ties the tween to `target`: DOTween::Kill(target) and friends find it, and it dies quietly
  // when the target is destroyed. Transform and widget tweens have their target already.
  Self& SetTarget(Object* target) { return setTarget(target), self(); }
  Self& OnStart(std::function<void()> f) { return onStart(std::move(f)), self(); }
  Self& OnUpdate(std::function<void()> f) { return onUpdate(std::move(f)), self(); }
  Self& OnStepComplete(std::function<void()> f) { return onStepComplete(std::move(f)), self(); }
  Self& OnComplete(std::function<void()> f) { return onComplete(std::move(f)), self(); }
  Self& OnKill(std::function<void()> f) { return onKill(std::move(f)), self(); }

 protected:
  using TweenHandle::TweenHandle;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
};

// A timeline of tweens, callbacks and gaps, played as one tween. Append places at the end of
// what is there; Join at the start of the tween added last (Append, Join or Insert), so both run
// together; Insert at a given time. A callback placed at time x runs when the sequence passes x,
// in timeline order; things at the same time run in the order they were added. Items can only be
// added before the sequence first plays; later additions (and a tween that already played, sits in
// another sequence, or would contain this sequence) are refused with an error line.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
  operator Tween() const { return Tween(core_); }

  Sequence& Append(const TweenHandle& tween);
  Sequence& Join(const TweenHandle& tween);
  Sequence& Insert(float atSeconds, const TweenHandle& tween);
  Sequence& Prepend(const TweenHandle& tween);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
  Sequence& PrependCallback(std::function<void()> callback);
  Sequence& AppendInterval(float seconds);
  // Shifts everything already there by `seconds`.
  Sequence& PrependInterval(float seconds);
};

}  // namespace tiptoe
