#pragma once
// The enabled components of one kind, in the order they were enabled: how systems find cameras,
// lights, canvases, guards or triggers without walking every object of the world. A component
// joins in OnEnable and leaves in OnDisable (destroy runs OnDisable first), so the list holds
// exactly the enabled, active ones:
//
//   void Camera::OnEnable() { World::Current()->GetSystem<ComponentRegistry<Camera>>().Add(this); }
//   void Camera::OnDisable() { World::Current()->GetSystem<ComponentRegistry<Camera>>().Remove(this); }
//
// T may be a class that is only declared here, so a lower module can list a higher module's
// components without linking it.
#include <algorithm>
#include <vector>

#include "engine/core/world.h"

namespace tiptoe {

template <class T>
class ComponentRegistry : public WorldSystem {
 public:
  explicit ComponentRegistry(World& /*world*/) {}

  // Appends; a component already listed keeps its place.
  void Add(T* component) {
    if (std::find(items_.begin(), items_.end(), component) == items_.end()) items_.push_back(component);
  }
  // Removes, keeping the order of the others.
  void Remove(T* component) {
    auto it = std::find(items_.begin(), items_.end(), component);
    if (it != items_.end()) items_.erase(it);
  }
  const std::vector<T*>& items() const { return items_; }

  std::unique_ptr<SystemState> SaveState() override { return std::make_unique<KeptState<std::vector<T*>>>(items_); }
  void RestoreState(const SystemState& state) override {
    items_ = static_cast<const KeptState<std::vector<T*>>&>(state).value;
  }

 private:
  std::vector<T*> items_;
};

// The registry of T in `world`, made on first use.
template <class T>
ComponentRegistry<T>& RegistryOf(World& world) {
  return world.GetSystem<ComponentRegistry<T>>();
}

}  // namespace tiptoe
