#pragma once
// Scene order of components: their objects' order in the world, then their order on the object,
// which is the order World::FindObjectsOfType lists them in. Registries list components in enable
// order instead, so a pass whose ties are documented as scene order (canvases of equal sorting
// order, cameras of equal depth, blended surfaces at equal distance) breaks those ties here.
//
// Objects keep their relative order for as long as they live (new ones are appended), so a rank,
// once known, stays comparable with every other known rank. The world's objects are walked only
// when a component of kind T is asked about that was not ranked yet, never on steady frames.
#include <cstddef>
#include <limits>
#include <memory>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace tiptoe {

template <class T>
class SceneOrder : public WorldSystem {
 public:
  explicit SceneOrder(World& world) : world_(world) {}

  // True when `a` comes before `b` in scene order.
  bool Before(const T* a, const T* b) {
    // Both ranks from the same walk: a walk for one of them renumbers the other.
    if (!Known(a) || !Known(b)) Rerank();
    return RankOf(a) < RankOf(b);
  }

 private:
  size_t RankOf(const T* component) {
    if (const size_t* rank = Known(component)) return *rank;
    Rerank();
    if (const size_t* rank = Known(component)) return *rank;
    // Not in this world: last, and remembered so that it costs no further walks.
    ranks_[component] = {component->aliveToken(), kUnranked};
    return kUnranked;
  }

  static constexpr size_t kUnranked = std::numeric_limits<size_t>::max();
  struct Entry {
    // The component's life token: a new component at a freed one's address has another.
    std::shared_ptr<Object*> token;
    size_t rank;
  };

  const size_t* Known(const T* component) const {
    auto it = ranks_.find(component);
    return it != ranks_.end() && it->second.token == component->aliveToken() ? &it->second.rank : nullptr;
  }

  void Rerank() {
    // Starting afresh also drops the entries of destroyed components.
    ranks_.clear();
    size_t next = 0;
    for (const auto& object : world_.objects())
      for (const auto& component : object->components())
        if (const T* t = dynamic_cast<const T*>(component.get())) ranks_[t] = {t->aliveToken(), next++};
  }

  World& world_;
  std::unordered_map<const T*, Entry> ranks_;
};

}  // namespace tiptoe
