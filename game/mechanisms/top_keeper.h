#pragma once
// The scene's top marker: the spy moves it to its head height when it first lands on a floor.
// `Instance` is the marker of the scene created last.
#include <string>
#include <vector>

#include "engine/core/wiring_check.h"
#include "game/player/top_keeper_base.h"

namespace tiptoe {

class TopKeeper : public TopKeeperBase, public WiringCheck {
  TIPTOE_COMPONENT(TopKeeper, TopKeeperBase)

 public:
  void Awake() override;
  void CheckWiring(const World& world, std::vector<std::string>& problems) const override;

  static TopKeeper* Instance() { return instance_.get(); }

 private:
  // A weak reference: the marker of an unloaded scene reads as none.
  static inline Ref<TopKeeper> instance_;
};

}  // namespace tiptoe
