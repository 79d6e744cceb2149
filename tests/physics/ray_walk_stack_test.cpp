// The ray walk's stack: last in, first out, across the spill from its own room to the heap.
#include "engine/physics/ray_walk_stack.h"

#include <gtest/gtest.h>

#include <vector>

namespace tiptoe::testing {
namespace {

struct Node {
  int id;
};

TEST(RayWalkStack, KeepsOrderAcrossTheSpillAndAfterClear) {
  std::vector<Node> nodes(20);
  for (int i = 0; i < 20; ++i) nodes[static_cast<size_t>(i)].id = i;
  RayWalkStack<Node, 3> stack;  // room for 3: pushing 20 spills twice
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(stack.empty());
    // Pushes and pops interleaved, as a walk does, so the spill happens with boxes still pending.
    for (int i = 0; i < 10; ++i) stack.push(&nodes[static_cast<size_t>(i)], static_cast<float>(i));
    auto top = stack.pop();
    EXPECT_EQ(top.node->id, 9);
    for (int i = 10; i < 20; ++i) stack.push(&nodes[static_cast<size_t>(i)], static_cast<float>(i));
    EXPECT_EQ(stack.size(), 19u);
    for (int i = 19; i >= 0; --i) {
      if (i == 9) continue;
      ASSERT_FALSE(stack.empty());
      auto item = stack.pop();
      EXPECT_EQ(item.node->id, i);
      EXPECT_EQ(item.t, static_cast<float>(i));
    }
    EXPECT_TRUE(stack.empty());
    stack.push(&nodes[0], 0);
    stack.clear();
  }
}

}  // namespace
}  // namespace tiptoe::testing
