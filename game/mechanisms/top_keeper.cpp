#include "game/mechanisms/top_keeper.h"

#include <string>

#include "engine/core/codecs.h"
#include "engine/core/world.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(TopKeeper) {}

void TopKeeper::Awake() { instance_ = Ref<TopKeeper>(this); }

void TopKeeper::CheckWiring(const World& world, std::vector<std::string>& problems) const {
  // The spy lifts one marker only; a second one would stay on the floor unnoticed.
  const auto keepers = world.FindObjectsOfType<TopKeeper>();
  if (keepers.size() > 1 && keepers.front() != this)
    problems.push_back("TopKeeper: the level has " + std::to_string(keepers.size()) +
                       " top markers; the spy moves only one");
}

}  // namespace tiptoe
