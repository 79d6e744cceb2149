/*
 * Records the state of a World and later puts it back in place, as often as wanted. The
 * constructor copies object fields, component values, queues, clocks, system states and the random
 * state, and raises a hold count on the live objects so that the world keeps them at their
 * addresses after they leave it. Restore first brings back the membership, through Regather when
 * SameMembers finds a difference, then the values, then the systems. The destructor gives up the
 * holds through the world pointer, so the world has to outlive its snapshots.
 */
#include "engine/core/world_snapshot.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace tiptoe {

WorldSnapshot::WorldSnapshot(World& world) : world_(&world) {
  ++world.liveSnapshots_;
  objects_.reserve(world.objects_.size());
  for (const auto& go : world.objects_) {
    ObjectState o{go.get(),        go->name_,    go->tag_,        go->layer_, go->activeSelf_, go->activeInHierarchy_,
                  go->isTemplate_, go->loading_, go->persistent_, {}};
    // Templates are held and listed too, although their component values are not copied, so a
    // restore can put them back in their place.
    Hold(go.get());
    o.components.reserve(go->components_.size());
    for (const auto& c : go->components_) {
      o.components.push_back(c.get());
      Hold(c.get());
      // Prefab templates take no part in the frame and are only read (by Instantiate).
      if (go->isTemplate_) continue;
      // A component that gives no copy is still held and listed: a restore brings it back but not
      // its earlier values. Its type name is noted once, however many such components there are.
      std::unique_ptr<Component> copy = c->CopyState();
      if (!copy) {
        const std::string& type = c->Type().name();
        if (std::find(uncopied_.begin(), uncopied_.end(), type) == uncopied_.end()) uncopied_.push_back(type);
        continue;
      }
      components_.push_back({c.get(), std::move(copy)});
    }
    objects_.push_back(std::move(o));
  }
  // Raw pointers can be copied as they stand, because a held component is retired instead of
  // deleted and keeps its address.
  behaviours_ = world.behaviours_;
  pendingStart_ = world.pendingStart_;
  pendingDestroy_ = world.pendingDestroy_;
  timedDestroy_ = world.timedDestroy_;
  invocations_ = world.invocations_;
  routines_ = world.routines_;
  callOrder_ = world.callOrder_;
  pendingScene_ = world.pendingScene_;
  activeScene_ = world.activeScene_;
  deltaTime_ = world.deltaTime_;
  unscaledDeltaTime_ = world.unscaledDeltaTime_;
  time_ = world.time_;
  unscaledTime_ = world.unscaledTime_;
  realtime_ = world.realtime_;
  timeScale_ = world.timeScale_;
  fixedAccumulator_ = world.fixedAccumulator_;
  // Delayed calls store absolute due times on this clock, so both must be saved together: a call
  // due at 12, saved at clock 10, has 2 seconds left again after a restore made at 15.
  gameClock_ = world.gameClock_;
  frameCount_ = world.frameCount_;
  paused_ = world.paused_;
  quitRequested_ = world.quitRequested_;
  quitDone_ = world.quitDone_;
  systemCount_ = world.systems_.size();
  systems_.reserve(systemCount_);
  // Null for a system that keeps nothing; the entry still takes its slot, since Restore matches
  // states to systems by index.
  for (const auto& s : world.systems_) systems_.push_back(s->SaveState());
  random_ = Random::SaveState();
}

void WorldSnapshot::Hold(Object* object) { ++object->snapshots_; }

WorldSnapshot::WorldSnapshot(WorldSnapshot&& other) noexcept
    : world_(other.world_),
      objects_(std::move(other.objects_)),
      components_(std::move(other.components_)),
      uncopied_(std::move(other.uncopied_)),
      behaviours_(std::move(other.behaviours_)),
      pendingStart_(std::move(other.pendingStart_)),
      pendingDestroy_(std::move(other.pendingDestroy_)),
      timedDestroy_(std::move(other.timedDestroy_)),
      invocations_(std::move(other.invocations_)),
      routines_(std::move(other.routines_)),
      callOrder_(other.callOrder_),
      pendingScene_(std::move(other.pendingScene_)),
      activeScene_(std::move(other.activeScene_)),
      deltaTime_(other.deltaTime_),
      unscaledDeltaTime_(other.unscaledDeltaTime_),
      time_(other.time_),
      unscaledTime_(other.unscaledTime_),
      realtime_(other.realtime_),
      timeScale_(other.timeScale_),
      fixedAccumulator_(other.fixedAccumulator_),
      gameClock_(other.gameClock_),
      frameCount_(other.frameCount_),
      paused_(other.paused_),
      quitRequested_(other.quitRequested_),
      quitDone_(other.quitDone_),
      systemCount_(other.systemCount_),
      systems_(std::move(other.systems_)),
      random_(other.random_) {
  // The holds pass over with the lists, so no count changes. Without the null, the source's
  // destructor would lower liveSnapshots_ a second time for the same snapshot.
  other.world_ = nullptr;
}

WorldSnapshot::~WorldSnapshot() {
  if (!world_) return;
  for (const ObjectState& o : objects_) {
    --o.object->snapshots_;
    for (Component* c : o.components) --c->snapshots_;
  }
  --world_->liveSnapshots_;
  world_->ReleaseRetired();
}

// The usual case between a save and its restore: the same objects, each with the same components.
bool WorldSnapshot::SameMembers() const {
  const World& w = *world_;
  if (w.objects_.size() != objects_.size()) return false;
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject* go = w.objects_[i].get();
    const ObjectState& o = objects_[i];
    // Order matters as well as identity. Saved A, B with B since replaced by C gives equal sizes,
    // but slot 1 differs. An object marked destroyed but not yet removed also counts as a
    // difference.
    if (go != o.object || go->destroyed_ || go->components_.size() != o.components.size()) return false;
    for (size_t k = 0; k < o.components.size(); ++k)
      if (go->components_[k].get() != o.components[k] || o.components[k]->destroyed_) return false;
  }
  return true;
}

// Everything the world owns now, wherever it is, goes into one pool; the saved lists take their
// members back out of it, and what is left (made after the save) goes without hooks.
void WorldSnapshot::Regather(std::vector<std::unique_ptr<Object>>& gone) const {
  World& w = *world_;
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objectPool;
  std::unordered_map<Component*, std::unique_ptr<Component>> componentPool;
  objectPool.reserve(w.objects_.size() + w.retired_.size());
  componentPool.reserve(components_.size() + w.retired_.size());
  auto poolObject = [&](std::unique_ptr<GameObject> go) {
    for (auto& c : go->components_) componentPool.emplace(c.get(), std::move(c));
    go->components_.clear();
    GameObject* raw = go.get();
    objectPool.emplace(raw, std::move(go));
  };
  for (auto& go : w.objects_) poolObject(std::move(go));
  w.objects_.clear();
  for (auto& o : w.retired_) {
    // The list mixes whole objects with single components. A retired object still carries its
    // components, so it is unpacked like a live one.
    if (auto* go = dynamic_cast<GameObject*>(o.get())) {
      o.release();
      poolObject(std::unique_ptr<GameObject>(go));
    } else {
      auto* c = static_cast<Component*>(o.release());
      componentPool.emplace(c, std::unique_ptr<Component>(c));
    }
  }
  w.retired_.clear();

  for (const ObjectState& o : objects_) {
    GameObject* go = o.object;
    // The hold guarantees that at() finds the object, either from the live list or from the
    // retired one. Erasing what is taken leaves the rest: with A, B saved and A, C live, B returns
    // from retirement and C stays in the pool.
    w.objects_.push_back(std::move(objectPool.at(go)));
    objectPool.erase(go);
    for (Component* c : o.components) {
      // Refills the emptied list in saved order, which puts the Transform first, where Restore
      // looks for it.
      go->components_.push_back(std::move(componentPool.at(c)));
      componentPool.erase(c);
    }
  }
  // A component left over returns to its own object (so that the object's Transform stays with
  // it); the object is unhooked from the hierarchy, whose links the saved Transforms put back.
  for (auto& [c, owned] : componentPool) {
    c->MarkDead();
    GameObject* owner = c->gameObject_;
    // An owner missing from the pool was restored without this component, so the two part. Another
    // snapshot may still hold the component, and then it must be retired, not deleted.
    auto it = owner ? objectPool.find(owner) : objectPool.end();
    if (it != objectPool.end())
      owner->components_.push_back(std::move(owned));
    else
      (c->snapshots_ > 0 ? w.retired_ : gone).push_back(std::move(owned));
  }
  for (auto& [go, owned] : objectPool) {
    go->MarkDead();
    go->destroyed_ = true;
    go->transform_->parent_ = nullptr;
    go->transform_->children_.clear();
    for (auto& c : go->components_) {
      c->MarkDead();
      c->destroyed_ = true;
    }
  }
  for (auto& [go, owned] : objectPool) (go->snapshots_ > 0 ? w.retired_ : gone).push_back(std::move(owned));
}

void WorldSnapshot::Restore() const {
  World& w = *world_;
  // Deleted last: systems restoring themselves may still read what they held of them.
  std::vector<std::unique_ptr<Object>> gone;
  if (!SameMembers()) Regather(gone);
  for (const ObjectState& o : objects_) {
    GameObject* go = o.object;
    go->name_ = o.name;
    go->tag_ = o.tag;
    go->layer_ = o.layer;
    go->activeSelf_ = o.activeSelf;
    go->activeInHierarchy_ = o.activeInHierarchy;
    go->isTemplate_ = o.isTemplate;
    go->destroyed_ = false;
    go->loading_ = o.loading;
    go->persistent_ = o.persistent;
    go->world_ = &w;
    go->transform_ = static_cast<Transform*>(o.components.front());
    go->Revive();
    for (Component* c : o.components) c->Revive();
  }
  // The copies are read, not used up, so the same snapshot can be restored again.
  for (const ComponentState& c : components_) c.live->RestoreState(*c.copy);

  w.behaviours_ = behaviours_;
  // The per-frame hook lists are not saved and may still point at components about to be deleted;
  // the flag has them rebuilt from behaviours_ before the next pass.
  w.hookListsStale_ = true;
  w.pendingStart_ = pendingStart_;
  w.pendingDestroy_ = pendingDestroy_;
  w.timedDestroy_ = timedDestroy_;
  w.invocations_ = invocations_;
  w.routines_ = routines_;
  w.callOrder_ = callOrder_;
  w.deadObjects_ = false;
  w.pendingScene_ = pendingScene_;
  w.activeScene_ = activeScene_;
  w.deltaTime_ = deltaTime_;
  w.unscaledDeltaTime_ = unscaledDeltaTime_;
  w.time_ = time_;
  w.unscaledTime_ = unscaledTime_;
  w.realtime_ = realtime_;
  w.timeScale_ = timeScale_;
  w.fixedAccumulator_ = fixedAccumulator_;
  w.inFixedStep_ = false;
  w.gameClock_ = gameClock_;
  w.frameCount_ = frameCount_;
  w.paused_ = paused_;
  w.quitRequested_ = quitRequested_;
  w.quitDone_ = quitDone_;

  // Systems made after the save did not exist then: they go, and come back fresh on first use.
  while (w.systems_.size() > systemCount_) {
    // New systems are appended, so the later ones sit at the end. Both lists shrink together
    // because SystemOf pairs them by index.
    w.systems_.pop_back();
    w.systemKeys_.pop_back();
  }
  for (size_t i = 0; i < systemCount_; ++i)
    if (systems_[i]) w.systems_[i]->RestoreState(*systems_[i]);
  Random::RestoreState(random_);
  gone.clear();
}

}  // namespace tiptoe
