#pragma once
// Typed events of one world. The owner of a fact publishes it (the progress record its gold, the
// game manager the end of a level); whoever cares subscribes, with a component's operation or a
// free function, and never has to be known by the publisher. Each event type has its own
// notification list with the usual rules: subscription order, a copy raised so that a handler
// may unsubscribe itself, a destroyed component skipped.
//
// The events belong to a World, so two worlds in one process (as tests build them) never hear
// each other. Publishing an event nobody listens to, or with no world running, does nothing.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/notification.h"
#include "engine/core/world.h"

namespace tiptoe {

class WorldEvents : public WorldSystem {
 public:
  explicit WorldEvents(World& /*world*/) {}

  // The events of the running world; none when no world runs.
  static WorldEvents* Current() {
    World* world = World::Current();
    return world ? &world->GetSystem<WorldEvents>() : nullptr;
  }

  // The subscribers of one event type (created on first use).
  template <class Event>
  Notification<const Event&>& Of() {
    auto [it, added] = lists_.try_emplace(typeid(Event));
    if (added) it->second = std::make_unique<List<Event>>();
    return static_cast<List<Event>&>(*it->second).subscribers;
  }

  template <class Event>
  void Publish(const Event& event) const {
    auto it = lists_.find(typeid(Event));
    if (it != lists_.end()) static_cast<const List<Event>&>(*it->second).subscribers.Raise(event);
  }

  // Publishes on the running world; does nothing without one.
  template <class Event>
  static void PublishCurrent(const Event& event) {
    if (World* world = World::Current()) {
      if (WorldEvents* events = world->FindSystem<WorldEvents>()) events->Publish(event);
    }
  }

  // The subscribers of every event type.
  std::unique_ptr<SystemState> SaveState() override {
    auto state = std::make_unique<KeptState<Lists>>(Lists{});
    for (const auto& [type, list] : lists_) state->value.emplace(type, list->Clone());
    return state;
  }
  void RestoreState(const SystemState& state) override {
    // Lists made after the save stay, emptied: a Notification reference handed out may be kept.
    for (auto& [type, list] : lists_) list->Clear();
    for (const auto& [type, list] : static_cast<const KeptState<Lists>&>(state).value) {
      auto [it, added] = lists_.try_emplace(type);
      if (added)
        it->second = list->Clone();
      else
        it->second->AssignFrom(*list);
    }
  }

 private:
  struct AnyList {
    virtual ~AnyList() = default;
    virtual std::unique_ptr<AnyList> Clone() const = 0;
    virtual void AssignFrom(const AnyList& other) = 0;
    virtual void Clear() = 0;
  };
  template <class Event>
  struct List : AnyList {
    Notification<const Event&> subscribers;
    std::unique_ptr<AnyList> Clone() const override { return std::make_unique<List>(*this); }
    void AssignFrom(const AnyList& other) override { subscribers = static_cast<const List&>(other).subscribers; }
    void Clear() override { subscribers.Clear(); }
  };
  using Lists = std::unordered_map<std::type_index, std::unique_ptr<AnyList>>;
  Lists lists_;
};

}  // namespace tiptoe
