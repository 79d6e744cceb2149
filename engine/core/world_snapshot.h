#pragma once
// An in-memory save of a running World, and its restore: the world goes back to exactly the state
// it had when saved, so that a search can go on from a saved moment many times without playing
// the way there again.
//
// How. Pointers between objects (references in fields, tweens' targets, closures of delayed
// calls and routines, physics records) are everywhere, so a restore keeps every object at its
// address and puts its state back in place, rather than building a copy of the world:
//   - components: every member, through the class's own copy operations, which the compiler
//     writes member by member (TIPTOE_COMPONENT declares CopyState and RestoreState). A new
//     member, or a new component class, is kept without anyone listing it; a member that cannot
//     be copied stops the build. This is why the snapshot does not ask each class to declare its
//     runtime state beside its fields: a list kept by hand is the one that forgets something.
//   - game objects: name, tag, layer, active flags and their list of components;
//   - the world: its object list, the behaviours in update order, pending starts and destroys,
//     delayed calls, routines (their closures are copied; what they point at keeps its address),
//     the clocks, the time scale and the pending scene load;
//   - systems (physics, tweens, registries, events, input ...): each saves and restores itself
//     through WorldSystem::SaveState and RestoreState;
//   - the game's random generator.
// Objects and components destroyed after the save are not deleted while a snapshot holds them
// (the world keeps them aside), so the restore brings them back with every Ref to them reading
// as them again; objects created after the save leave without hooks, and Refs to them read none.
//
// A snapshot is taken and restored between frames (never inside Tick), must not outlive its
// World, and can be restored any number of times, into a world that went on in any way since.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace tiptoe {

class WorldSnapshot {
 public:
  explicit WorldSnapshot(World& world);
  ~WorldSnapshot();
  WorldSnapshot(WorldSnapshot&& other) noexcept;
  WorldSnapshot& operator=(WorldSnapshot&&) = delete;
  WorldSnapshot(const WorldSnapshot&) = delete;
  WorldSnapshot& operator=(const WorldSnapshot&) = delete;

  // Puts the world saved from back as it was.
  void Restore() const;

  // Component classes this snapshot could not copy (a class below a declared one that does not
  // declare itself); their own members are not kept. Empty when everything is kept.
  const std::vector<std::string>& uncopied() const { return uncopied_; }

 private:
  struct ObjectState {
    GameObject* object;
    std::string name, tag;
    int layer;
    bool activeSelf, activeInHierarchy, isTemplate, loading, persistent;
    std::vector<Component*> components;
  };
  struct ComponentState {
    Component* live;
    std::unique_ptr<Component> copy;
  };

  void Hold(Object* object);
  bool SameMembers() const;
  void Regather(std::vector<std::unique_ptr<Object>>& gone) const;

  World* world_;
  std::vector<ObjectState> objects_;
  std::vector<ComponentState> components_;
  std::vector<std::string> uncopied_;

  // The world's own bookkeeping, as World keeps it.
  std::vector<Component*> behaviours_, pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<World::TimedDestroy> timedDestroy_;
  std::vector<World::Invocation> invocations_;
  std::vector<World::Routine> routines_;
  uint64_t callOrder_;
  std::string pendingScene_, activeScene_;
  float deltaTime_, unscaledDeltaTime_, time_, unscaledTime_, realtime_, timeScale_, fixedAccumulator_;
  double gameClock_;
  int64_t frameCount_;
  bool paused_, quitRequested_, quitDone_;

  size_t systemCount_;
  std::vector<std::unique_ptr<SystemState>> systems_;
  std::mt19937 random_;
};

}  // namespace tiptoe
