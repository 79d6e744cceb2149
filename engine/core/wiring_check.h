#pragma once
// A component whose setup can be wrong in ways its fields alone cannot say (a switch with no traps,
// a trap volume nothing triggers) reports them here. The level checker asks every component that
// implements it, so a new mechanism brings its own rules without touching the checker.
#include <string>
#include <vector>

namespace tiptoe {

class World;

class WiringCheck {
 public:
  virtual ~WiringCheck() = default;
  // Appends one line per fault, each a sentence naming the field or part at fault ("ElecSwitch:
  // ElecTraps is empty, so the switch fires nothing"). `world` holds the whole loaded scene, for
  // rules that look at other objects.
  virtual void CheckWiring(const World& world, std::vector<std::string>& problems) const = 0;
};

}  // namespace tiptoe
