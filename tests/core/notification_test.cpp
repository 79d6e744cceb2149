/*
 * Checks which object-and-method pairs a Notification calls, in what order, and what it keeps
 * after a removal or a destroyed target. Listeners append their name and the raised value to one
 * vector per test, so a single comparison covers both the calls and their order.
 */
#include "engine/core/notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

struct Listener {
  std::vector<std::string>* out;
  std::string name;
  // Must be set before OnValueThenLeave runs, which dereferences it; listeners that use OnValue
  // can leave it null.
  Notification<int>* list = nullptr;
  void OnValue(int v) { out->push_back(name + std::to_string(v)); }
  void OnValueThenLeave(int v) {
    out->push_back(name + std::to_string(v));
    list->Unsubscribe(this, &Listener::OnValueThenLeave);
  }
};

TEST(Notifications, RaiseCallsPairsInSubscriptionOrderAndEmptyDoesNothing) {
  std::vector<std::string> out;
  Notification<int> n;
  n.Raise(1);
  Listener a{&out, "a"}, b{&out, "b"};
  n.Subscribe(&a, &Listener::OnValue);
  n.Subscribe(&b, &Listener::OnValue);
  n.Raise(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2"}));
}

TEST(Notifications, DoubleSubscriptionCallsTwiceAndUnsubscribeRemovesTheLastOne) {
  std::vector<std::string> out;
  Notification<int> n;
  Listener a{&out, "a"}, b{&out, "b"};
  n.Subscribe(&a, &Listener::OnValue);
  n.Subscribe(&b, &Listener::OnValue);
  n.Subscribe(&a, &Listener::OnValue);
  n.Raise(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1"}));
  out.clear();
  // Removing the last pair of a, b, a leaves a, b; removing the first would give b2 before a2.
  n.Unsubscribe(&a, &Listener::OnValue);
  n.Raise(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2"}));
  n.Unsubscribe(&b, &Listener::OnValueThenLeave);  // a pair that is not there: nothing
  EXPECT_EQ(n.size(), 2u);
}

TEST(Notifications, AHandlerMayUnsubscribeItselfDuringRaise) {
  std::vector<std::string> out;
  Notification<int> n;
  Listener a{&out, "a", &n}, b{&out, "b"};
  n.Subscribe(&a, &Listener::OnValueThenLeave);
  n.Subscribe(&b, &Listener::OnValue);
  n.Raise(1);
  // b was still reached in the first raise although a left during it; now b is alone.
  n.Raise(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "b2"}));
}

class Target : public Component {
 public:
  void Hit() { ++hits; }
  int hits = 0;
};

class NotificationTargets : public SceneFixture {};

TEST_F(NotificationTargets, DestroyedTargetsAreSkipped) {
  Notification<> n;
  auto* t = Make("t")->AddComponent<Target>();
  n.Subscribe(t, &Target::Hit);
  n.Raise();
  EXPECT_EQ(t->hits, 1);
  world.Destroy(t->gameObject());
  Step();
  n.Raise();  // must not touch the freed component
  // Skipping a destroyed target leaves its pair in the list, so the count stays 1.
  EXPECT_EQ(n.size(), 1u);
}

}  // namespace
}  // namespace tiptoe::testing
