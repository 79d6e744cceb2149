/*
 * Checks what World::Instantiate copies and which hooks the copy receives. The tests build a tree
 * with Recorder components, copy it, then compare fields, references and poses, and read the hook
 * order from the journal. That journal is shared, so it is cleared before each test and again
 * where the building of the original would add entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/recorder.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

class Instantiate : public SceneFixture {
 protected:
  void SetUp() override { Recorder::Journal().clear(); }
};

TEST_F(Instantiate, CopiesTheHierarchyAndRepointsInnerReferences) {
  GameObject* outside = Make("outside");
  GameObject* root = Make("root");
  root->set_tag("Police");
  root->transform()->set_localPosition({1, 2, 3});
  GameObject* child = Make("child", root);
  child->transform()->set_localPosition({0, 1, 0});
  auto* rootRec = root->AddComponent<Recorder>();
  auto* childRec = child->AddComponent<Recorder>();
  rootRec->value = 42;
  // References that point into the copied tree must follow to the matching object or component of
  // the copy, while one that leads out keeps its target.
  rootRec->other.reset(child);     // inside the copied tree
  rootRec->peer.reset(childRec);   // inside, a component
  childRec->other.reset(outside);  // outside: stays
  Recorder::Journal().clear();

  GameObject* copy = world.Instantiate(*root);
  ASSERT_NE(copy, root);
  EXPECT_EQ(copy->name(), "root");
  EXPECT_EQ(copy->tag(), "Police");
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copyChild = copy->transform()->GetChild(0)->gameObject();
  auto* copyRec = copy->GetComponent<Recorder>();
  auto* copyChildRec = copyChild->GetComponent<Recorder>();
  EXPECT_EQ(copyRec->value, 42);
  EXPECT_EQ(copyRec->other.get(), copyChild);
  EXPECT_EQ(copyRec->peer.get(), copyChildRec);
  EXPECT_EQ(copyChildRec->other.get(), outside);
  // The root's height 2 plus the child's local 1 gives 3, so the local poses were copied and the
  // parent link holds.
  EXPECT_EQ(copyChild->transform()->position().y, 3.0f);
  // The copy gets its hooks object by object; the original is untouched.
  EXPECT_THAT(Recorder::Journal(),
              ::testing::ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
  EXPECT_EQ(rootRec->other.get(), child);
}

TEST_F(Instantiate, PlacesTheCopyUnderAParentAtAPose) {
  GameObject* original = Make("bullet");
  GameObject* holder = Make("holder");
  holder->transform()->set_position({10, 0, 0});
  // The pose is in world space, not relative to the parent. With the holder at x = 10, world x = 1
  // leaves a local x of 1 - 10 = -9.
  GameObject* copy = world.Instantiate(*original, Vector3{1, 0, 0}, Quaternion::identity(), holder->transform());
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 1.0f);
  EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, -9.0f);
}

TEST_F(Instantiate, CopyOfAnInactiveTemplateIsInactiveAndHasNoEnable) {
  GameObject* original = Make("t");
  original->AddComponent<Recorder>();
  original->SetActive(false);
  Recorder::Journal().clear();
  GameObject* copy = world.Instantiate(*original);
  EXPECT_FALSE(copy->activeSelf());
  // The copy is awoken although it is inactive; OnEnable is held back.
  EXPECT_THAT(Recorder::Journal(), ::testing::ElementsAre("t.Awake"));
}

TEST_F(Instantiate, TemplatesAreNeverFoundNorUpdated) {
  GameObject* original = Make("tpl");
  auto* rec = original->AddComponent<Recorder>();
  world.MakeTemplate(original);
  Step(3);
  EXPECT_EQ(world.Find("tpl"), nullptr);
  GameObject* copy = world.Instantiate(*original);
  Step(2);
  // The two updates come from the steps after the copy was made, while the template gets none from
  // all five.
  EXPECT_EQ(copy->GetComponent<Recorder>()->updates, 2);
  EXPECT_EQ(rec->updates, 0);
}

}  // namespace
}  // namespace tiptoe::testing
