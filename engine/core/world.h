#pragma once
// The running game: every object, the scene being played, time, delayed calls, and the systems
// (physics, tweens, rendering) that modules plug into the frame. One World runs at a time and is
// reachable through World::Current(); tests create their own.
//
// One frame (Tick):
//   1. Start for components that became active since the last frame;
//   2. physics steps: as many fixed steps of 0.02 s of game time as have accumulated; each runs every
//      FixedUpdate, then each system's FixedStep (the simulation and its contact callbacks);
//   3. Update, then LateUpdate;
//   4. systems' AfterUpdate (tweens), then delayed calls and timed routines that are due;
//   5. deferred destroys, then the pending scene load;
//   6. (windowed front ends render after Tick returns).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"

namespace tiptoe {

// What a system keeps of itself in a world snapshot (engine/core/world_snapshot.h).
struct SystemState {
  virtual ~SystemState() = default;
};
template <class T>
struct KeptState final : SystemState {
  explicit KeptState(T v) : value(std::move(v)) {}
  T value;
};

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // A system whose state lasts from one frame to the next returns it here and takes it back in
  // RestoreState (given only what its own SaveState returned); none: it keeps nothing. Saving may
  // settle caches, so that the world goes on from a save exactly as it does from a restore.
  virtual std::unique_ptr<SystemState> SaveState() { return nullptr; }
  virtual void RestoreState(const SystemState& /*state*/) {}
  virtual void FixedStep(float /*dt*/) {}
  // After the frame's Update hooks; `dt` scaled, `unscaledDt` not.
  virtual void AfterUpdate(float /*dt*/, float /*unscaledDt*/) {}
  // Before deferred destroys run at the end of the frame.
  virtual void EndOfFrame() {}
};

// Reads a scene by name: creates its objects with World::CreateLoading and returns their roots
// in scene order, or nothing with the reason in `error` (having created nothing that survives).
using SceneLoader =
    std::function<bool(World& world, std::string_view scene, std::vector<GameObject*>& roots, std::string* error)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // --- objects ---------------------------------------------------------------------------------
  // A new active object at the root; its components get their hooks as they are added.
  GameObject* CreateGameObject(std::string name = "GameObject");
  // An object whose components get no hooks until AwakeLoaded (scene and prefab loaders use it).
  GameObject* CreateLoading(std::string name);
  // Runs Awake and OnEnable for loaded objects, object by object in depth-first scene order.
  void AwakeLoaded(const std::vector<GameObject*>& roots);
  // Keeps `root` aside as a prefab template: never found, never updated, never destroyed by loads.
  void MakeTemplate(GameObject* root);

  // Destroys at the end of the frame (a game object with its children, or one component).
  void Destroy(Object* object);
  void Destroy(Object* object, float delaySeconds);
  // Destroys now, with the usual hooks; for loaders undoing a half-made scene and for shutdown.
  void DestroyImmediate(Object* object);

  // Deep copy of `original` and its children, components and field values; references inside the
  // copy point into the copy, references outside stay. The copy is placed under `parent` (none:
  // scene root) keeping its local pose, and gets its hooks.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

  // Active objects only.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (auto& go : objects_)
      if (go->activeInHierarchy() && !go->isTemplate() && !go->destroyed_)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& go : objects_)
      if (go->activeInHierarchy() && !go->isTemplate() && !go->destroyed_)
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
  }
  // Root objects of the scene (and the surviving ones), in order.
  std::vector<GameObject*> RootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Keeps the object's root (with everything below it) through scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // --- scenes ----------------------------------------------------------------------------------
  void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
  // At the end of this frame, replaces the scene (any scene the loader can read).
  void RequestSceneLoad(std::string name) { pendingScene_ = std::move(name); }
  // Replaces the scene now. False, with the reason, when the loader cannot read it; the current
  // scene then stays.
  bool LoadSceneNow(std::string_view name, std::string* error);
  const std::string& activeSceneName() const { return activeScene_; }

  // --- the frame ------------------------------------------------------------------------------
  // Runs one frame that took `realSeconds` of real time.
  void Tick(float realSeconds);
  // Application pause and resume (focus loss, minimising) and quit.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // --- presentation ---------------------------------------------------------------------------
  // Whether anything draws this world's frames: a window that shows them says so when it opens.
  // Until then (headless runs, tests, the solver) work that only shapes the picture, such as a
  // mesh rebuilt every frame for its looks, may be left undone. Nothing that decides how the game
  // goes may ask: a run must end the same drawn or not.
  bool drawn() const { return drawn_; }
  void set_drawn(bool drawn) { drawn_ = drawn; }

  // --- time ----------------------------------------------------------------------------------
  float deltaTime() const { return inFixedStep_ ? Time_fixedDelta() : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return time_; }
  float unscaledTime() const { return unscaledTime_; }
  float realtimeSinceStartup() const { return realtime_; }
  float timeScale() const { return timeScale_; }
  void set_timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  int64_t frameCount() const { return frameCount_; }

  // --- systems -------------------------------------------------------------------------------
  // The system of type T, created on first use.
  template <class T>
  T& GetSystem() {
    if (WorldSystem* found = SystemOf(&kSystemKey<T>)) return static_cast<T&>(*found);
    systems_.push_back(std::make_unique<T>(*this));
    systemKeys_.push_back(&kSystemKey<T>);
    return static_cast<T&>(*systems_.back());
  }
  template <class T>
  T* FindSystem() const {
    return static_cast<T*>(SystemOf(&kSystemKey<T>));
  }

  // --- engine internals used by GameObject and Component ---------------------------------------
  void ComponentAttached(Component* c);
  void ObjectActivationChanged(GameObject* root);
  void ComponentEnabledChanged(Component* c);
  void ScheduleInvoke(Component* c, std::string_view operation, float delay, float interval, bool repeating);
  void CancelInvokes(const Component* c, std::string_view operation, bool all);
  bool HasInvoke(const Component* c, std::string_view operation, bool any) const;
  void ScheduleRoutine(Component* c, float seconds, std::function<void()> then);
  void CancelRoutines(const Component* c);

 private:
  friend class WorldSnapshot;
  static float Time_fixedDelta();
  struct Invocation {
    Ref<Component> target;
    std::string operation;
    double due;
    float interval;
    bool repeating;
    uint64_t order;
  };
  struct Routine {
    Ref<Component> target;
    double due;
    std::function<void()> then;
    uint64_t order;
  };
  struct TimedDestroy {
    Ref<Object> target;
    double due;
  };

  void RunStarts();
  void RunFixedSteps(float dt);
  void RunUpdates();
  // The components of behaviours_ (in its order) whose class overrides each per-frame hook; made
  // again before a pass after behaviours_ changed.
  void RefreshHookLists();
  void RunDelayedCalls();
  void FlushDestroys();
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void RemoveDead();
  void ReplaceScene(std::vector<GameObject*> newRoots, std::string name);
  template <class F>
  void ForEachLive(F&& f);
  // By index: a system may create another on first use (a registry its component needs), which
  // grows systems_ under the loop. A system created during the pass runs from the next one.
  template <class F>
  void ForEachSystem(F&& f) {
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) f(*systems_[i]);
  }

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
  bool hookListsStale_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<TimedDestroy> timedDestroy_;
  std::vector<Invocation> invocations_;
  std::vector<Routine> routines_;
  uint64_t callOrder_ = 0;
  bool deadObjects_ = false;

  // While snapshots exist, objects and components that leave the world wait here (not deleted,
  // no hooks) so that a restore can bring them back at the address every pointer to them holds.
  std::vector<std::unique_ptr<Object>> retired_;
  int liveSnapshots_ = 0;
  void ReleaseRetired();

  // Physics queries ask for their system once per ray, so the look-up is a short scan comparing
  // addresses: a few systems exist, and hashing or comparing type names cost more than the rays.
  template <class T>
  static constexpr char kSystemKey = 0;
  WorldSystem* SystemOf(const void* key) const {
    for (size_t i = 0; i < systemKeys_.size(); ++i)
      if (systemKeys_[i] == key) return systems_[i].get();
    return nullptr;
  }
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<const void*> systemKeys_;  // one per system, in the same order

  SceneLoader sceneLoader_;
  std::string pendingScene_;
  std::string activeScene_;

  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  float time_ = 0, unscaledTime_ = 0, realtime_ = 0;
  double gameClock_ = 0;  // game time in double for delayed calls
  float timeScale_ = 1;
  float fixedAccumulator_ = 0;
  bool inFixedStep_ = false;
  int64_t frameCount_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitDone_ = false;
  bool drawn_ = false;
  World* previous_ = nullptr;
};

}  // namespace tiptoe
