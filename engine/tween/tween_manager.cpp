/*
 * Steps the root tweens once a frame and answers calls made on a target. Tweens sit in one list,
 * and those added during a step wait in a second one; Tidy drops the dead or adopted ones and
 * merges the two, before and after stepping. Bulk calls collect their matches first and then act,
 * since callbacks may add tweens meanwhile. Snapshots keep the live tweens together with copies of
 * their state.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/tween/tween_core.h"

namespace tiptoe {

TweenManager::TweenManager(World& world) : world_(world) {}

TweenManager::~TweenManager() {
  // Ending with the world: no callbacks, they would reach objects that are already gone.
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) t->KillQuietly();
}

namespace {
// Shared ownership keeps tweens alive that the manager lets go after the snapshot, so a restore
// can bring them back.
struct TweensState final : SystemState {
  std::vector<std::shared_ptr<detail::TweenCore>> tweens, added;
  bool stepping = false, dirty = false;
  // Each tween once, the live one and a copy of its state.
  std::vector<std::pair<std::shared_ptr<detail::TweenCore>, std::unique_ptr<detail::TweenCore>>> states;
};

void KeepState(TweensState& out, const std::shared_ptr<detail::TweenCore>& tween) {
  out.states.emplace_back(tween, tween->CopyState());
  tween->ForEachChild([&](const std::shared_ptr<detail::TweenCore>& child) { KeepState(out, child); });
}
}  // namespace

std::unique_ptr<SystemState> TweenManager::SaveState() {
  auto state = std::make_unique<TweensState>();
  state->tweens = tweens_;
  state->added = added_;
  state->stepping = stepping_;
  state->dirty = dirty_;
  for (auto* list : {&tweens_, &added_})
    for (const auto& t : *list) KeepState(*state, t);
  return state;
}

void TweenManager::RestoreState(const SystemState& saved) {
  const auto& state = static_cast<const TweensState&>(saved);
  tweens_ = state.tweens;
  added_ = state.added;
  stepping_ = state.stepping;
  dirty_ = state.dirty;
  // State goes back into the same objects, so pointers held elsewhere stay good. The copies are
  // only read, so one snapshot can be restored again.
  for (const auto& [live, copy] : state.states) live->RestoreState(*copy);
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  if (!tween) return;
  tween->manager = this;
  (stepping_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::AfterUpdate(float dt, float unscaledDt) {
  Tidy();
  stepping_ = true;
  // By index: callbacks may kill tweens (they stay in the list until Tidy) and create tweens
  // (they wait in added_), so the list itself does not change while stepping.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    // An earlier tween's callback in this same pass may have killed this one or put it into a
    // sequence.
    if (t->killed || t->parent) continue;
    t->Advance(t->unscaled ? unscaledDt : dt);
  }
  stepping_ = false;
  Tidy();
}

void TweenManager::Tidy() {
  // The scan runs only after NoteChanged, so whatever kills or adopts a tween in this list has to
  // call it.
  if (dirty_) {
    dirty_ = false;
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->parent; });
  }
  if (!added_.empty()) {
    for (auto& t : added_)
      if (!t->killed && !t->parent) tweens_.push_back(std::move(t));
    added_.clear();
  }
}

std::vector<std::shared_ptr<detail::TweenCore>> TweenManager::Matching(const Object* target) const {
  std::vector<std::shared_ptr<detail::TweenCore>> out;
  // A destroyed target reads as null, so a null argument would otherwise match tweens whose target
  // is gone.
  if (!target) return out;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->killed && !t->parent && t->hasTarget && t->target.get() == target) out.push_back(t);
  return out;
}

int TweenManager::Kill(const Object* target, bool complete) {
  auto found = Matching(target);
  for (auto& t : found) t->Kill(complete);
  // Counts the tweens found, even one that another's callback killed first.
  return static_cast<int>(found.size());
}

int TweenManager::Pause(const Object* target) {
  auto found = Matching(target);
  for (auto& t : found) t->playing = false;
  return static_cast<int>(found.size());
}

int TweenManager::Play(const Object* target) {
  auto found = Matching(target);
  for (auto& t : found) t->playing = true;
  return static_cast<int>(found.size());
}

int TweenManager::Restart(const Object* target) {
  auto found = Matching(target);
  for (auto& t : found) t->Restart(true);
  return static_cast<int>(found.size());
}

int TweenManager::Complete(const Object* target) {
  auto found = Matching(target);
  for (auto& t : found) t->Complete();
  return static_cast<int>(found.size());
}

int TweenManager::KillAll(bool complete) {
  std::vector<std::shared_ptr<detail::TweenCore>> all;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->killed && !t->parent) all.push_back(t);
  // Tweens created by callbacks during this loop are not in the copy and are left running.
  for (auto& t : all) t->Kill(complete);
  return static_cast<int>(all.size());
}

// Paused tweens count, and so do finished ones that were not auto-killed.
bool TweenManager::IsTweening(const Object* target) const { return !Matching(target).empty(); }

int TweenManager::ActiveCount() const {
  int n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->killed && !t->parent) ++n;
  return n;
}

}  // namespace tiptoe
