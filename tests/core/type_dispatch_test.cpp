// Look-ups by type and the per-frame passes go by the classes' declared type information: a
// component is found as each class it derives from, and gets exactly the hooks its class (or a
// base) overrides, in behaviour order, also after destroys and snapshot restores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world_snapshot.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Ticker : public Component {
  TIPTOE_COMPONENT(Ticker, Component)

 public:
  void Update() override { Calls().push_back(gameObject()->name() + ".Update"); }
};

// Overrides nothing itself: its Update is Ticker's.
class QuietTicker : public Ticker {
  TIPTOE_COMPONENT(QuietTicker, Ticker)
};

class Follower : public Component {
  TIPTOE_COMPONENT(Follower, Component)

 public:
  void LateUpdate() override { Calls().push_back(gameObject()->name() + ".LateUpdate"); }
  void FixedUpdate() override { Calls().push_back(gameObject()->name() + ".FixedUpdate"); }
};

// Not declared: it may override anything, and is still found as a Ticker.
class UndeclaredTicker : public Ticker {
 public:
  void LateUpdate() override { Calls().push_back(gameObject()->name() + ".LateUpdate"); }
};

class Inert : public Component {
  TIPTOE_COMPONENT(Inert, Component)
};

// An interface, found through the language's own cast.
struct Pressable {
  virtual ~Pressable() = default;
};
class Button : public Inert, public Pressable {
  TIPTOE_COMPONENT(Button, Inert)
};

TIPTOE_DEFINE_COMPONENT(Ticker) {}
TIPTOE_DEFINE_COMPONENT(QuietTicker) {}
TIPTOE_DEFINE_COMPONENT(Follower) {}
TIPTOE_DEFINE_COMPONENT(Inert) {}
TIPTOE_DEFINE_COMPONENT(Button) {}

class TypeDispatch : public SceneFixture {
 protected:
  void SetUp() override { Calls().clear(); }
  // One frame of exactly one fixed step.
  std::vector<std::string> Frame() {
    Calls().clear();
    world.Tick(Time::fixedDeltaTime);
    return Calls();
  }
};

TEST_F(TypeDispatch, ComponentsAreFoundAsEveryClassTheyDeriveFrom) {
  GameObject* go = Make("A");
  go->AddComponent<Inert>();
  auto* quiet = go->AddComponent<QuietTicker>();
  auto* button = go->AddComponent<Button>();
  auto* undeclared = go->AddComponent<UndeclaredTicker>();
  EXPECT_EQ(go->GetComponent<Ticker>(), quiet);
  EXPECT_EQ(go->GetComponent<QuietTicker>(), quiet);
  EXPECT_EQ(go->GetComponent<Button>(), button);
  EXPECT_EQ(go->GetComponent<UndeclaredTicker>(), undeclared);
  EXPECT_EQ(go->GetComponents<Ticker>(), (std::vector<Ticker*>{quiet, undeclared}));
  EXPECT_EQ(go->GetComponents<Inert>().size(), 2u);
  EXPECT_EQ(go->GetComponent<Pressable>(), static_cast<Pressable*>(button));
  EXPECT_EQ(go->GetComponent<Follower>(), nullptr);
  GameObject* child = Make("B", go);
  EXPECT_EQ(child->GetComponentInParent<Ticker>(), quiet);
}

TEST_F(TypeDispatch, EachHookRunsForTheClassesThatOverrideItInBehaviourOrder) {
  EXPECT_EQ(Inert().FrameHooks(), 0u);
  EXPECT_EQ(QuietTicker().FrameHooks(), Component::kUpdateHook);
  EXPECT_EQ(Follower().FrameHooks(), Component::kLateUpdateHook | Component::kFixedUpdateHook);

  Make("A")->AddComponent<Follower>();
  Make("B")->AddComponent<QuietTicker>();
  Make("C")->AddComponent<UndeclaredTicker>();
  Make("D")->AddComponent<Inert>();
  Frame();  // Start
  EXPECT_EQ(Frame(),
            (std::vector<std::string>{"A.FixedUpdate", "B.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
}

TEST_F(TypeDispatch, PassesFollowDestroysAdditionsAndRestores) {
  GameObject* a = Make("A");
  a->AddComponent<Ticker>();
  Make("B")->AddComponent<Follower>();
  Frame();
  WorldSnapshot saved(world);

  world.Destroy(a);
  Make("C")->AddComponent<Ticker>();
  Frame();  // A goes at the end of this frame, C starts in the next
  EXPECT_EQ(Frame(), (std::vector<std::string>{"B.FixedUpdate", "C.Update", "B.LateUpdate"}));

  saved.Restore();
  EXPECT_EQ(Frame(), (std::vector<std::string>{"B.FixedUpdate", "A.Update", "B.LateUpdate"}));
}

}  // namespace
}  // namespace tiptoe::testing
