#pragma once
// What the spy's gun needs to know of a guard and do to it. The guards are built on the spy, so
// the spy's library cannot call them; the guards' library fills this in for the world its guards
// live in (each guard does so as it is enabled), and a world without guards leaves it empty, so
// the gun finds nobody to aim at.
#include <functional>

#include "engine/core/world.h"

namespace tiptoe {

class Component;
class Police;
class Transform;

class GuardLink : public WorldSystem {
 public:
  explicit GuardLink(World& /*world*/) {}

  bool ready() const { return asComponent && knockedOut && body && rigBody && shock; }

  // The guard as a component, so a reference to it notices when it is gone.
  std::function<Component*(Police&)> asComponent;
  // PoliceState.Death: never aimed at again.
  std::function<bool(const Police&)> knockedOut;
  // The guard's body (`View`), or none; the body of its rigid body (`Rig`), else the body.
  std::function<Transform*(const Police&)> body;
  std::function<Transform*(const Police&)> rigBody;
  // Police.OnBeShock.
  std::function<void(Police&)> shock;
};

}  // namespace tiptoe
