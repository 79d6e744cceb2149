#pragma once
// Components give game objects their behaviour. The engine calls the hooks below; a component
// overrides those it needs.
//
// Order for a loaded scene: for every object in scene order, each component gets Awake ("on
// creation") and then, if its object is active in the hierarchy and the component is enabled,
// OnEnable. Start runs once, at the start of the first frame in which the component is active and
// enabled, before its first Update. Deactivating an object runs OnDisable on the active components
// below it; reactivating runs OnEnable again. Destroy (at the end of the frame) runs OnDisable, if
// the component was active and enabled, and then OnDestroy.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace tiptoe {

class GameObject;
class Transform;
class Collider;
class Collision;
class World;

class Component : public Object {
 public:
  using DeclaredClass = Component;
  Component() = default;
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }
  // A detached copy of every member (world snapshots), and the state of such a copy put back.
  virtual std::unique_ptr<Component> CopyState() const;
  virtual void RestoreState(const Component& saved);
  // Which per-frame hooks the object's class overrides, so that the frame passes over the others.
  // TIPTOE_COMPONENT answers for a declared class; an undeclared one is taken to override them all.
  static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;
  virtual unsigned FrameHooks() const { return kUpdateHook | kLateUpdateHook | kFixedUpdateHook; }

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Active in the hierarchy and enabled: the component's hooks run.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Delayed calls by operation name. They run in game time, also while the object is inactive, and
  // are dropped when the component is destroyed. An operation the class does not declare is an
  // error line at the time of the call.
  void Invoke(std::string_view operation, float delaySeconds);
  // First call after `delaySeconds`, then every `intervalSeconds`; an interval of 0 or less repeats
  // once a frame.
  void InvokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;
  bool IsInvoking() const;

  // A timed routine: `then` runs once after `seconds` of game time, unless the component is
  // disabled, deactivated or destroyed first (as a routine stops with its behaviour).
  void WaitThen(float seconds, std::function<void()> then);
  void StopAllRoutines();

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics contacts (see engine/physics).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Engine bookkeeping.
  bool started() const { return started_; }
  World* world() const;

 protected:
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;

 private:
  friend class GameObject;
  friend class World;
  friend class WorldSnapshot;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
};

namespace detail {
// Whether T declares its own type information (TIPTOE_COMPONENT), so that its TypeInfo answers
// what a dynamic_cast would: every component class names its true base there.
template <class T, class = void>
struct DeclaresOwnType : std::false_type {};
template <class T>
struct DeclaresOwnType<T, std::void_t<typename T::DeclaredClass>> : std::is_same<typename T::DeclaredClass, T> {};
}  // namespace detail

// The component as a T, or none. Look-ups by type run many times a frame, and a dynamic_cast
// compares type names on every miss; the type information of declared classes gives the same
// answer by comparing addresses. Other types (interfaces) still take the dynamic_cast.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (detail::DeclaresOwnType<T>::value)
    return c->Type().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

}  // namespace tiptoe

#include "engine/core/game_object.h"

namespace tiptoe {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
}  // namespace tiptoe
