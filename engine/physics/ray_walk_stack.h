#pragma once
// The boxes a ray walk has still to visit, with the distance at which the ray enters each. The
// broadphase trees are kept nearly balanced and the walk keeps at most about one box per level, so
// the first kInline boxes live in the object itself and a walk allocates nothing; a deeper tree
// spills to the heap. Every walk has a stack of its own, so a visitor may start a query of its own.
#include <cstddef>
#include <vector>

namespace tiptoe {

template <class Node, std::size_t kInline = 64>
class RayWalkStack {
 public:
  struct Item {
    const Node* node;
    float t;
  };

  RayWalkStack() = default;
  RayWalkStack(const RayWalkStack&) = delete;  // items_ may point into the object itself
  RayWalkStack& operator=(const RayWalkStack&) = delete;

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }
  void push(const Node* node, float t) {
    if (size_ == capacity_) Grow();
    items_[size_++] = Item{node, t};
  }
  // The last box pushed; the stack must not be empty.
  Item pop() { return items_[--size_]; }

 private:
  [[gnu::noinline]] void Grow() {
    if (items_ == inline_) spill_.assign(inline_, inline_ + size_);
    spill_.resize(capacity_ * 2);
    items_ = spill_.data();
    capacity_ = spill_.size();
  }

  Item inline_[kInline];
  std::vector<Item> spill_;
  Item* items_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = kInline;
};

}  // namespace tiptoe
