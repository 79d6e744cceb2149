#pragma once
// Static multicast notifications: ordered lists of (target, operation) pairs.
// Subscribe appends a pair; Unsubscribe removes the last pair equal to the one given; Raise calls the
// pairs in subscription order on a copy of the list, so a handler may subscribe or unsubscribe
// (itself or others) while the list is raised; raising an empty list does nothing. A target that is
// an engine Object and has been destroyed is skipped.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"

namespace tiptoe {

template <class... Args>
class Notification {
 public:
  template <class T>
  void Subscribe(T* target, void (T::*operation)(Args...)) {
    entries_.push_back(MakeEntry(target, operation));
  }
  template <class T>
  void Unsubscribe(T* target, void (T::*operation)(Args...)) {
    Entry probe = MakeEntry(target, operation);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->Same(probe)) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  // A free function or static operation (no target).
  void Subscribe(void (*operation)(Args...)) { entries_.push_back(MakeFree(operation)); }
  void Unsubscribe(void (*operation)(Args...)) {
    Entry probe = MakeFree(operation);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->Same(probe)) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  void Raise(Args... args) const {
    if (entries_.empty()) return;
    std::vector<Entry> copy = entries_;
    for (const Entry& e : copy) {
      if (e.guarded && !(e.alive && *e.alive)) continue;
      e.call(args...);
    }
  }

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    const void* target = nullptr;
    std::type_index opType = typeid(void);
    unsigned char op[2 * sizeof(void*)] = {};
    bool guarded = false;
    std::shared_ptr<Object*> alive;
    std::function<void(Args...)> call;
    bool Same(const Entry& o) const {
      return target == o.target && opType == o.opType && std::memcmp(op, o.op, sizeof op) == 0;
    }
  };

  template <class T, class M>
  static Entry MakeEntry(T* target, M operation) {
    static_assert(sizeof(M) <= sizeof(Entry::op), "operation pointer too large");
    Entry e;
    e.target = target;
    e.opType = typeid(M);
    std::memcpy(e.op, &operation, sizeof(M));
    if constexpr (std::is_base_of_v<Object, T>) {
      e.guarded = true;
      e.alive = static_cast<const Object*>(target)->aliveToken();
    }
    e.call = [target, operation](Args... args) { (target->*operation)(args...); };
    return e;
  }
  static Entry MakeFree(void (*operation)(Args...)) {
    Entry e;
    e.opType = typeid(operation);
    std::memcpy(e.op, &operation, sizeof operation);
    e.call = operation;
    return e;
  }

  std::vector<Entry> entries_;
};

}  // namespace tiptoe
