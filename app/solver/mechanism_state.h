#pragma once
// What the level's mechanisms are doing, as a search tells one state of a level from another:
// switches on or off, traps live, trapdoors open, beams and fans running, pickups taken, doors
// open. Nothing here names a mechanism. Every component of the level's own objects is read
// through the fields its class declares for scene files (type_info.h), keeping those that hold a
// yes/no or a whole number, and every such object counts as present and active or not. Bodies
// the figures can push (a crate to shove onto a plate) count by the half-metre square they stand
// on. A new
// mechanism whose state lives in a declared field, or in its object coming and going, is told
// apart without the solver knowing of it. The spy, the guards and the screens are left out: the
// search reads what matters of them itself, and their many changing fields would split one state
// of the level into thousands.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tiptoe {

class World;
class Component;
class GameObject;
struct FieldInfo;

class MechanismState {
 public:
  // Notes what to read in `world` as it stands (a level just opened), and its state as the start.
  void Watch(const World& world);
  // Reads the state as it is now.
  void Update();
  // A compact signature of the state last read: equal states give equal signatures.
  uint64_t signature() const { return signature_; }
  // How many of the things read differ from the start: the level's mechanisms used.
  int changes() const { return changes_; }
  // Where the bodies the figures can push stand now, into `out`.
  void MovablePositions(std::vector<Vector3>& out) const;
  // Things read (for tests and figures).
  size_t size() const { return fields_.size() + objects_.size() + 2 * movable_.size(); }

 private:
  struct Field {
    Ref<Component> component;
    const FieldInfo* info;
  };
  int64_t Read(size_t i) const;

  std::vector<Field> fields_;
  std::vector<Ref<GameObject>> objects_;
  std::vector<Ref<GameObject>> movable_;  // each read as two values, its square's x and z
  std::vector<int64_t> start_;
  uint64_t signature_ = 0;
  int changes_ = 0;
};

}  // namespace tiptoe
