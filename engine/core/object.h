#pragma once
// The base of everything that lives in a scene (game objects and components) and of shared assets.
// A destroyed object is gone for everyone at once: every Ref to it reads as none from then on,
// which is how references held by other objects, tweens and notifications learn of the loss.
#include <memory>
#include <string>
#include <type_traits>

namespace tiptoe {

class Object {
 public:
  Object() : alive_(std::make_shared<Object*>(this)) {}
  virtual ~Object() { *alive_ = nullptr; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // The token Refs share; it points back here until the object is destroyed.
  const std::shared_ptr<Object*>& aliveToken() const { return alive_; }

 protected:
  friend class World;
  friend class WorldSnapshot;
  // Copies exist for world snapshots only (see engine/core/world_snapshot.h): a copy is a new
  // object with its own identity, and assigning one object's state to another keeps the identity
  // of the one assigned to. Every class below gets its member-by-member copy from the compiler,
  // which is what lets a snapshot keep every member of every component without a list of them.
  Object(const Object& other) : name_(other.name_), alive_(std::make_shared<Object*>(this)) {}
  Object& operator=(const Object& other) {
    name_ = other.name_;
    return *this;
  }
  // Refs to a destroyed object that a restore brings back read as the object again.
  void Revive() { *alive_ = this; }
  // Snapshots that hold this object; one that leaves the world is kept while any does.
  int snapshots_ = 0;
  // Turns every Ref to this object into none ahead of its deletion (destroyed objects stay in
  // memory until the end of the frame).
  void MarkDead() { *alive_ = nullptr; }
  std::string name_;

 private:
  std::shared_ptr<Object*> alive_;
};

// A reference to an Object that turns into none when the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { reset(object); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : token_(other.token()), ptr_(other.get()) {}

  void reset(T* object = nullptr) {
    ptr_ = object;
    token_ = object ? static_cast<const Object*>(object)->aliveToken() : nullptr;
  }
  T* get() const { return token_ && *token_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  const std::shared_ptr<Object*>& token() const { return token_; }

 private:
  std::shared_ptr<Object*> token_;
  T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return a.get() == b.get();
}

}  // namespace tiptoe
