/*
 * Owns game objects and drives them from creation through Awake, OnEnable, Start and the per-frame
 * hooks to OnDestroy. Tick advances the clocks, then runs starts, fixed steps, updates, delayed
 * calls and queued destruction in that order, and loads a requested scene last. Destruction has
 * two stages: flags and hooks come first while the memory stays, and RemoveDead later takes the
 * objects out of the lists. Flags on components (awoken_, enabledCalled_, started_, destroyed_)
 * keep hooks from running twice when handlers call back into the world.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"

namespace tiptoe {
namespace {
World*& CurrentWorld() {
  static World* current = nullptr;
  return current;
}
}  // namespace

// Worlds nest: the newest becomes current and remembers the one it displaced, which its destructor
// puts back.
World::World() : previous_(CurrentWorld()) { CurrentWorld() = this; }

World::~World() {
  for (GameObject* root : RootObjects()) DestroyObjectNow(root);
  // RootObjects leaves templates out, so they need a pass of their own.
  for (auto& go : objects_)
    if (go->isTemplate_) DestroyObjectNow(go.get());
  RemoveDead();
  // Systems go after the objects, so they still exist while OnDestroy hooks and component
  // destructors run.
  systems_.clear();
  if (CurrentWorld() == this) CurrentWorld() = previous_;
}

World* World::Current() { return CurrentWorld(); }

float World::Time_fixedDelta() { return 0.02f; }

// --- objects ---------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name)));
  GameObject* go = objects_.back().get();
  go->world_ = this;
  return go;
}

GameObject* World::CreateLoading(std::string name) {
  GameObject* go = CreateGameObject(std::move(name));
  // The flag makes ComponentAttached return early, so components can be added and filled in
  // without any hook running until AwakeLoaded.
  go->loading_ = true;
  return go;
}

void World::AwakeLoaded(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> order;
  for (GameObject* root : roots)
    for (GameObject* go : root->Hierarchy(true)) {
      // The flag is cleared on the whole batch before the first Awake, so a hook that adds a
      // component to a later object gets it awoken at once.
      go->loading_ = false;
      order.push_back(go);
    }
  for (GameObject* go : order) {
    // An Awake earlier in the batch may have destroyed this object.
    if (go->destroyed_) continue;
    // Hooks may add components; walk by index.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->awoken_ || c == go->transform_) continue;
      ComponentAttached(c);
    }
  }
}

void World::MakeTemplate(GameObject* root) {
  root->transform_->Detach();
  for (GameObject* go : root->Hierarchy(true)) {
    go->isTemplate_ = true;
    // Templates also count as loading, so attaching, activating or enabling something on them runs
    // no hooks.
    go->loading_ = true;
    // A live object turned into a template stops taking part in the frame.
    for (auto& c : go->components_) {
      behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), c.get()), behaviours_.end());
      pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c.get()), pendingStart_.end());
    }
  }
  hookListsStale_ = true;
}

void World::ComponentAttached(Component* c) {
  GameObject* go = c->gameObject_;
  // Components skipped because their object is loading are picked up later by AwakeLoaded.
  if (go->loading_ || go->isTemplate_ || c->awoken_ || c->destroyed_) return;
  behaviours_.push_back(c);
  hookListsStale_ = true;
  // Set before the hook, so that a nested ComponentAttached or AwakeLoaded does not call Awake
  // again.
  c->awoken_ = true;
  c->Awake();
  // Awake may already have led to EnableComponent through an activation or enabled change;
  // enabledCalled_ then prevents a second OnEnable.
  if (c->isActiveAndEnabled() && !c->enabledCalled_) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
  c->enabledCalled_ = true;
  c->OnEnable();
  // Start runs once in a component's life, so enabling it again after that queues nothing. One
  // toggled off and on before its Start may be queued twice; RunStarts skips the second entry
  // through started_.
  if (!c->started_) pendingStart_.push_back(c);
}

void World::DisableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  // Disabling drops routines but leaves invocations scheduled. This comes before OnDisable, so a
  // routine scheduled by that hook is kept.
  CancelRoutines(c);
  c->OnDisable();
}

void World::ObjectActivationChanged(GameObject* root) {
  for (GameObject* go : root->Hierarchy(true)) {
    if (go->loading_ || go->isTemplate_ || go->destroyed_) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c->awoken_ || c->destroyed_) continue;
      // The wanted state is compared with the last hook delivered, so a component whose effective
      // state did not change gets no call.
      bool should = c->isActiveAndEnabled();
      if (should && !c->enabledCalled_)
        EnableComponent(c);
      else if (!should && c->enabledCalled_)
        DisableComponent(c);
    }
  }
}

void World::ComponentEnabledChanged(Component* c) {
  if (!c->awoken_ || c->destroyed_ || c->gameObject_->loading_) return;
  bool should = c->isActiveAndEnabled();
  if (should && !c->enabledCalled_)
    EnableComponent(c);
  else if (!should && c->enabledCalled_)
    DisableComponent(c);
}

void World::Destroy(Object* object) {
  // Only queued here; FlushDestroys carries it out at the end of the frame, so the object stays
  // usable until then.
  if (object) pendingDestroy_.emplace_back(object);
}

void World::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds <= 0) return Destroy(object);
  // Due times use the scaled game clock: at clock 10 a delay of 2 falls due at 12, and a
  // timeScale_ of 0 holds it back.
  timedDestroy_.push_back({Ref<Object>(object), gameClock_ + delaySeconds});
}

void World::DestroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object))
    DestroyObjectNow(go);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponentNow(c);
}

void World::DestroyObjectNow(GameObject* go) {
  if (!go || go->destroyed_) return;
  std::vector<GameObject*> all = go->Hierarchy(true);
  // The whole subtree is flagged before any hook runs, so a handler that destroys one of these
  // objects again returns at once.
  for (GameObject* g : all) g->destroyed_ = true;
  // Every awoken component is disabled before the first OnDestroy, so no OnDestroy runs while a
  // sibling still awaits its OnDisable.
  for (GameObject* g : all)
    for (auto& c : g->components_)
      if (c->awoken_ && !c->destroyed_) DisableComponent(c.get());
  for (GameObject* g : all)
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      // A component that never had Awake gets no OnDestroy either.
      if (c->awoken_) c->OnDestroy();
    }
  // Detached after the hooks, so they still see the object under its parent.
  go->transform_->Detach();
  for (GameObject* g : all) {
    for (auto& c : g->components_) c->MarkDead();
    g->MarkDead();
  }
  deadObjects_ = true;
}

void World::DestroyComponentNow(Component* c) {
  if (!c || c->destroyed_) return;
  // The hierarchy code follows transform_ without a null check, so a live object must keep it.
  if (c == c->gameObject_->transform_) {
    Log::Error("a Transform cannot be destroyed without its game object (" + c->gameObject_->name() + ")");
    return;
  }
  if (c->awoken_) DisableComponent(c);
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  c->MarkDead();
  deadObjects_ = true;
}

void World::RemoveDead() {
  if (!deadObjects_) return;
  deadObjects_ = false;
  auto deadComponent = [](Component* c) { return c->destroyed_; };
  // The raw pointer lists are purged before the components they point to are freed.
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), deadComponent), behaviours_.end());
  hookListsStale_ = true;
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), deadComponent), pendingStart_.end());
  invocations_.erase(
      std::remove_if(invocations_.begin(), invocations_.end(), [](const Invocation& i) { return !i.target; }),
      invocations_.end());
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.target; }),
                  routines_.end());
  // Unhook dead subtrees first so that no destructor touches a sibling already freed.
  for (auto& go : objects_)
    if (go->destroyed_) {
      go->transform_->parent_ = nullptr;
      go->transform_->children_.clear();
    }
  for (auto& go : objects_) {
    if (go->destroyed_) continue;
    auto& cs = go->components_;
    // While a snapshot is live, dead components move to retired_ instead of being freed. The move
    // leaves a null pointer behind, which is why the erase below also tests for null.
    if (liveSnapshots_ > 0)
      for (auto& c : cs)
        if (c->destroyed_) retired_.push_back(std::move(c));
    cs.erase(
        std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return !c || c->destroyed_; }),
        cs.end());
  }
  if (liveSnapshots_ > 0)
    for (auto& go : objects_)
      if (go->destroyed_) retired_.push_back(std::move(go));
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& go) { return !go || go->destroyed_; }),
                 objects_.end());
}

void World::ReleaseRetired() {
  if (liveSnapshots_ == 0) {
    retired_.clear();
    return;
  }
  // With some snapshots still live, just the objects whose own count has reached zero are freed.
  std::erase_if(retired_, [](const std::unique_ptr<Object>& o) { return o->snapshots_ == 0; });
}

GameObject* World::Find(std::string_view name) const {
  // Objects stay in creation order, so the oldest active match wins when names repeat.
  for (auto& go : objects_)
    if (go->name() == name && go->activeInHierarchy_ && !go->isTemplate_ && !go->destroyed_) return go.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& go : objects_)
    if (go->tag_ == tag && go->activeInHierarchy_ && !go->isTemplate_ && !go->destroyed_) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->tag_ == tag && go->activeInHierarchy_ && !go->isTemplate_ && !go->destroyed_) out.push_back(go.get());
  return out;
}

std::vector<GameObject*> World::RootObjects() const {
  // Returns a copy, so callers can destroy objects while walking it. Roots that are still loading
  // are included.
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (!go->transform_->parent_ && !go->isTemplate_ && !go->destroyed_) out.push_back(go.get());
  return out;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The mark goes on the root because ReplaceScene tests persistent_ on roots alone; the whole
  // tree survives with it.
  object->transform_->root()->gameObject()->persistent_ = true;
}

// --- scenes ----------------------------------------------------------------------------------

bool World::LoadSceneNow(std::string_view name, std::string* error) {
  if (!sceneLoader_) {
    if (error) *error = "no scene loader is installed";
    return false;
  }
  std::vector<GameObject*> roots;
  std::string why;
  // The loader runs before anything is torn down, so a failed load leaves the active scene in
  // place.
  if (!sceneLoader_(*this, name, roots, &why)) {
    if (error) *error = why;
    return false;
  }
  ReplaceScene(std::move(roots), std::string(name));
  return true;
}

void World::ReplaceScene(std::vector<GameObject*> newRoots, std::string name) {
  for (GameObject* root : RootObjects()) {
    // The new roots are already in objects_ and are recognised by loading_, which AwakeLoaded
    // clears later.
    if (root->persistent_ || root->loading_) continue;
    DestroyObjectNow(root);
  }
  // Old objects are gone and the scene name is set before the new ones wake, so their hooks find
  // just the new scene and whatever persisted.
  RemoveDead();
  activeScene_ = std::move(name);
  AwakeLoaded(newRoots);
}

// --- the frame -----------------------------------------------------------------------------

void World::Tick(float realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  ++frameCount_;
  // A long stall is capped for game time, while realtime_ below still receives the full amount.
  unscaledDeltaTime_ = std::min(realSeconds, Time::maximumDeltaTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  gameClock_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  realtime_ += realSeconds;

  // Starts come first because the fixed and update passes skip components that have not started.
  RunStarts();
  RunFixedSteps(deltaTime_);
  RunUpdates();
  ForEachSystem([&](WorldSystem& s) { s.AfterUpdate(deltaTime_, unscaledDeltaTime_); });
  RunDelayedCalls();
  ForEachSystem([](WorldSystem& s) { s.EndOfFrame(); });
  FlushDestroys();
  if (!pendingScene_.empty()) {
    // The request is taken out before loading, so one made by an Awake during the load is kept for
    // the next Tick.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::string error;
    if (!LoadSceneNow(name, &error)) Log::Error("cannot load scene " + name + ": " + error);
  }
}

void World::RunStarts() {
  // Components enabled by a Start call start in this same frame.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // A component disabled before its Start is dropped here; EnableComponent queues it again
    // later.
    if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void World::RefreshHookLists() {
  if (!hookListsStale_) return;
  // Cleared before the rebuild from behaviours_; code that changes that list must set the flag
  // again.
  hookListsStale_ = false;
  updaters_.clear();
  lateUpdaters_.clear();
  fixedUpdaters_.clear();
  for (Component* c : behaviours_) {
    const unsigned hooks = c->FrameHooks();
    if (hooks & Component::kUpdateHook) updaters_.push_back(c);
    if (hooks & Component::kLateUpdateHook) lateUpdaters_.push_back(c);
    if (hooks & Component::kFixedUpdateHook) fixedUpdaters_.push_back(c);
  }
}

void World::RunFixedSteps(float dt) {
  fixedAccumulator_ += dt;
  constexpr float step = Time::fixedDeltaTime;
  // The tolerance absorbs float rounding. With a step of 0.02, a frame of 0.05 runs two steps and
  // carries 0.01 over, and 0.019995 still counts as a full step.
  while (fixedAccumulator_ >= step - 1e-5f) {
    fixedAccumulator_ -= step;
    inFixedStep_ = true;
    RefreshHookLists();
    // Components that come into play during the pass have not started, so the list as it stood
    // at the start of the pass holds every one that runs.
    for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
      Component* c = fixedUpdaters_[i];
      if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    ForEachSystem([](WorldSystem& s) { s.FixedStep(step); });
    inFixedStep_ = false;
  }
  // A step taken within the tolerance leaves a tiny negative rest, which is not carried over.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::RunUpdates() {
  RefreshHookLists();
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  // Update calls may have changed behaviours_, for example through MakeTemplate, whose components
  // must not get LateUpdate.
  RefreshHookLists();
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

template <class F>
void World::ForEachLive(F&& f) {
  // The count is fixed up front, so components attached by a hook are not visited, and indexing
  // survives growth of the list.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (!c->destroyed_ && c->isActiveAndEnabled()) f(c);
  }
}

void World::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::Quit() {
  if (quitDone_) return;
  // Set before the hooks, so a Quit called from one of them returns at once. Preferences are saved
  // last to include what the hooks stored.
  quitDone_ = true;
  quitRequested_ = true;
  ForEachLive([](Component* c) { c->OnApplicationQuit(); });
  PlayerPrefs::Save();
}

// --- delayed calls -------------------------------------------------------------------------

void World::ScheduleInvoke(Component* c, std::string_view operation, float delay, float interval, bool repeating) {
  const MethodInfo* m = c->Type().FindMethod(operation);
  if (!m) {
    Log::Error("Invoke: " + c->Type().name() + " has no operation " + std::string(operation));
    return;
  }
  // RunDelayedCalls passes an empty argument, so such operations are refused when scheduled rather
  // than when due.
  if (m->takesArg) {
    Log::Error("Invoke: " + c->Type().name() + "." + std::string(operation) + " takes an argument");
    return;
  }
  // A negative delay counts as 0. callOrder_ is shared with routines, so ties between the two
  // kinds follow scheduling order.
  invocations_.push_back({Ref<Component>(c), std::string(operation), gameClock_ + std::max(0.0f, delay), interval,
                          repeating, callOrder_++});
}

void World::CancelInvokes(const Component* c, std::string_view operation, bool all) {
  invocations_.erase(
      std::remove_if(invocations_.begin(), invocations_.end(),
                     [&](const Invocation& i) { return i.target.get() == c && (all || i.operation == operation); }),
      invocations_.end());
}

bool World::HasInvoke(const Component* c, std::string_view operation, bool any) const {
  for (const Invocation& i : invocations_)
    if (i.target.get() == c && (any || i.operation == operation)) return true;
  return false;
}

void World::ScheduleRoutine(Component* c, float seconds, std::function<void()> then) {
  routines_.push_back({Ref<Component>(c), gameClock_ + std::max(0.0f, seconds), std::move(then), callOrder_++});
}

void World::CancelRoutines(const Component* c) {
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [c](const Routine& r) { return r.target.get() == c; }),
      routines_.end());
}

void World::RunDelayedCalls() {
  // Each pass takes the earliest due call (ties in scheduling order) so that calls scheduled,
  // cancelled or rescheduled by a handler are honoured. A repeating call fires at most once a frame.
  const double now = gameClock_ + 1e-9;
  std::vector<uint64_t> firedThisFrame;
  for (;;) {
    int best = -1;
    bool bestIsRoutine = false;
    double bestDue = std::numeric_limits<double>::infinity();
    uint64_t bestOrder = 0;
    for (size_t i = 0; i < invocations_.size(); ++i) {
      const Invocation& inv = invocations_[i];
      if (inv.due > now || !inv.target) continue;
      // Without this, a repeating call with no positive interval would stay due and the loop would
      // not end.
      if (std::find(firedThisFrame.begin(), firedThisFrame.end(), inv.order) != firedThisFrame.end()) continue;
      if (inv.due < bestDue || (inv.due == bestDue && inv.order < bestOrder)) {
        best = static_cast<int>(i), bestIsRoutine = false, bestDue = inv.due, bestOrder = inv.order;
      }
    }
    for (size_t i = 0; i < routines_.size(); ++i) {
      const Routine& r = routines_[i];
      if (r.due > now || !r.target) continue;
      if (r.due < bestDue || (r.due == bestDue && r.order < bestOrder)) {
        best = static_cast<int>(i), bestIsRoutine = true, bestDue = r.due, bestOrder = r.order;
      }
    }
    if (best < 0) break;
    if (bestIsRoutine) {
      // Moved out and erased before it runs, because the callback may add or cancel routines and
      // shift the list.
      Routine r = std::move(routines_[static_cast<size_t>(best)]);
      routines_.erase(routines_.begin() + best);
      if (r.target && !r.target->destroyed_) r.then();
      continue;
    }
    Invocation& inv = invocations_[static_cast<size_t>(best)];
    Component* target = inv.target.get();
    // Copied because the erase below, or a handler that schedules calls, invalidates inv.
    std::string operation = inv.operation;
    if (inv.repeating) {
      firedThisFrame.push_back(inv.order);
      // With interval 0.5, a call due at 10.0 and run at 10.1 is next due at 10.5. Run at 11.2,
      // 10.5 has already passed, so it moves to 11.7 and the missed calls are dropped. An interval
      // of 0 fires once every frame.
      inv.due = inv.interval > 0 ? inv.due + inv.interval : gameClock_;
      if (inv.due <= now && inv.interval > 0) inv.due = gameClock_ + inv.interval;  // fell behind: resync
    } else {
      invocations_.erase(invocations_.begin() + best);
    }
    if (!target || target->destroyed_) continue;
    if (const MethodInfo* m = target->Type().FindMethod(operation)) {
      std::string error;
      if (!m->call(*target, Arg{}, &error)) Log::Error("Invoke " + operation + ": " + error);
    }
  }
}

void World::FlushDestroys() {
  for (size_t i = 0; i < timedDestroy_.size();) {
    if (!timedDestroy_[i].target) {
      // The index stays put after an erase, since the next entry has moved into this place.
      timedDestroy_.erase(timedDestroy_.begin() + static_cast<long>(i));
    } else if (timedDestroy_[i].due <= gameClock_ + 1e-9) {
      pendingDestroy_.push_back(timedDestroy_[i].target);
      timedDestroy_.erase(timedDestroy_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy handlers may destroy more; keep going until none are left.
  while (!pendingDestroy_.empty()) {
    // The batch is moved out because handlers append to pendingDestroy_ while it is being walked.
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : batch)
      if (Object* o = ref.get()) DestroyImmediate(o);
  }
  // Removal waits until every handler has run, so pointers to objects destroyed in this flush stay
  // valid during the hooks.
  RemoveDead();
}

}  // namespace tiptoe
