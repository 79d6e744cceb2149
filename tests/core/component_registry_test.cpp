#include "engine/core/component_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/codecs.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {

// Joins its world's registry while enabled, as cameras, canvases and renderers do.
class Listed : public Component {
  TIPTOE_COMPONENT(Listed, Component)

 public:
  void OnEnable() override { RegistryOf<Listed>(*world()).Add(this); }
  void OnDisable() override { RegistryOf<Listed>(*world()).Remove(this); }
};
TIPTOE_DEFINE_COMPONENT(Listed) {}

// Only ever declared: a lower module may keep the registry of a higher module's components.
class NeverDefined;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ComponentRegistryTest : public SceneFixture {
 protected:
  Listed* MakeListed(const std::string& name, GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<Listed>();
  }
  const std::vector<Listed*>& listed() { return RegistryOf<Listed>(world).items(); }
};

TEST_F(ComponentRegistryTest, ListsEnabledComponentsInEnableOrderAndDropsDisabledOnes) {
  Listed* a = MakeListed("a");
  Listed* b = MakeListed("b");
  Listed* c = MakeListed("c");
  EXPECT_THAT(listed(), ElementsAre(a, b, c));

  b->set_enabled(false);
  EXPECT_THAT(listed(), ElementsAre(a, c));
  // Back at the end, not at its old place.
  b->set_enabled(true);
  EXPECT_THAT(listed(), ElementsAre(a, c, b));

  // Enabling what is already enabled keeps one entry where it is.
  a->set_enabled(true);
  EXPECT_THAT(listed(), ElementsAre(a, c, b));
}

TEST_F(ComponentRegistryTest, DeactivatingAnAncestorRemovesEverythingBelowAndReactivatingAppendsInHierarchyOrder) {
  Listed* root = MakeListed("root");
  Listed* child = MakeListed("child", root->gameObject());
  Listed* other = MakeListed("other");
  root->gameObject()->SetActive(false);
  EXPECT_THAT(listed(), ElementsAre(other));
  root->gameObject()->SetActive(true);
  EXPECT_THAT(listed(), ElementsAre(other, root, child));

  // An enabled component under an inactive object stays out until the object is active.
  child->gameObject()->SetActive(false);
  child->set_enabled(false);
  child->set_enabled(true);
  EXPECT_THAT(listed(), ElementsAre(other, root));
}

TEST_F(ComponentRegistryTest, DestroyedComponentsLeaveAtTheEndOfTheFrame) {
  Listed* a = MakeListed("a");
  Listed* b = MakeListed("b", a->gameObject());
  Listed* c = MakeListed("c");
  Listed* d = MakeListed("d");
  Step();

  world.Destroy(a->gameObject());  // with its child b
  world.Destroy(d);                // the component alone
  // Destroy is deferred: the frame still sees them.
  EXPECT_THAT(listed(), ElementsAre(a, b, c, d));
  Step();
  EXPECT_THAT(listed(), ElementsAre(c));
  EXPECT_NE(world.Find("d"), nullptr);

  world.DestroyImmediate(c->gameObject());
  EXPECT_THAT(listed(), IsEmpty());
}

TEST_F(ComponentRegistryTest, ComponentsOfLoadingObjectsJoinWhenTheyAreAwoken) {
  GameObject* loading = world.CreateLoading("loading");
  auto* late = loading->AddComponent<Listed>();
  Listed* now = MakeListed("now");
  EXPECT_THAT(listed(), ElementsAre(now));
  world.AwakeLoaded({loading});
  EXPECT_THAT(listed(), ElementsAre(now, late));
}

TEST_F(ComponentRegistryTest, EachWorldSeesOnlyItsOwnComponents) {
  Listed* here = MakeListed("here");
  {
    World other;
    Listed* there = other.CreateGameObject("there")->AddComponent<Listed>();
    EXPECT_THAT(RegistryOf<Listed>(other).items(), ElementsAre(there));
    EXPECT_THAT(listed(), ElementsAre(here));
    Listed* second = MakeListed("second");  // made while the other world is current
    EXPECT_THAT(listed(), ElementsAre(here, second));
    EXPECT_THAT(RegistryOf<Listed>(other).items(), ElementsAre(there));
  }
  // The other world is gone, its components with it; this one's are untouched.
  EXPECT_EQ(listed().size(), 2u);
  EXPECT_EQ(listed().front(), here);
}

TEST_F(ComponentRegistryTest, AcceptsAKindThatIsOnlyDeclared) {
  auto& registry = RegistryOf<NeverDefined>(world);
  EXPECT_THAT(registry.items(), IsEmpty());
  auto* token = reinterpret_cast<NeverDefined*>(&registry);  // never dereferenced
  registry.Add(token);
  registry.Add(token);
  EXPECT_EQ(registry.items().size(), 1u);
  registry.Remove(token);
  EXPECT_THAT(registry.items(), IsEmpty());
  EXPECT_EQ(&RegistryOf<NeverDefined>(world), &registry);
}

// Components first enabled inside a fixed step create their registries there, while the world
// walks its systems; enough of them that the list of systems must grow.
template <int N>
class Kind;

struct SpawnsInFixedStep : WorldSystem {
  explicit SpawnsInFixedStep(World& w) : world(w) {}
  void FixedStep(float) override {
    if (spawned) return;
    spawned = true;
    world.CreateGameObject("late")->AddComponent<Listed>();
    [this]<int... N>(std::integer_sequence<int, N...>) { (RegistryOf<Kind<N>>(world), ...); }
    (std::make_integer_sequence<int, 64>{});
  }
  World& world;
  bool spawned = false;
};

TEST_F(ComponentRegistryTest, RegistriesCreatedDuringAFixedStepDoNotDisturbTheStep) {
  world.GetSystem<SpawnsInFixedStep>();
  RegistryOf<Kind<-1>>(world);  // a system after it in the walk
  for (int i = 0; i < 4; ++i) Step();
  ASSERT_TRUE(world.GetSystem<SpawnsInFixedStep>().spawned);
  EXPECT_EQ(listed().size(), 1u);
  EXPECT_NE(world.FindSystem<ComponentRegistry<Kind<63>>>(), nullptr);
}

}  // namespace
}  // namespace tiptoe::testing
