#pragma once
// The world's tween clock: owns every running tween and advances them once a frame, right after
// the Update hooks (scaled time, or unscaled for tweens that ask for it). Reach it with
// world.GetSystem<TweenManager>(); game code mostly goes through DOTween:: (dotween.h) instead.
//
// Tweens created while the manager steps (from tween callbacks) first move in the next frame.
// Killed tweens are let go at the next step; their handles read inactive at once. When the world
// ends, the tweens still running end with it, without callbacks.
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace tiptoe {

namespace detail {
class TweenCore;
}

class TweenManager : public WorldSystem {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void AfterUpdate(float dt, float unscaledDt) override;
  // Every tween, with the state of each (sequences' children included).
  std::unique_ptr<SystemState> SaveState() override;
  void RestoreState(const SystemState& state) override;

  // Starts looking after a new tween.
  void Add(std::shared_ptr<detail::TweenCore> tween);

  // Calls on the tweens tied to `target` (SetTarget, or the transform or widget they animate);
  // tweens inside sequences are left to their sequence. Each returns how many tweens it reached.
  int Kill(const Object* target, bool complete = false);
  int Pause(const Object* target);
  int Play(const Object* target);
  int Restart(const Object* target);
  int Complete(const Object* target);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  // Tweens alive at the root (a sequence counts once, with what it holds).
  int ActiveCount() const;

  World& world() const { return world_; }
  // A tween was killed or moved into a sequence: tidy up at the next step.
  void NoteChanged() { dirty_ = true; }

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> Matching(const Object* target) const;
  void Tidy();

  World& world_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<std::shared_ptr<detail::TweenCore>> added_;  // created while stepping
  bool stepping_ = false;
  bool dirty_ = false;
};

}  // namespace tiptoe
