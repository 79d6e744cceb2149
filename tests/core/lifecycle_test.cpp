/*
 * Checks the order in which objects and components receive their hooks as they are created,
 * activated, disabled, destroyed or loaded with a scene, and how lookups and messages treat them.
 * Recorder writes each hook to a shared journal as "name.Hook", and the tests compare the entries
 * in exact order. Step runs whole frames, which matters because Start, destruction and requested
 * scene loads wait for a frame, while activation hooks run at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/core/recorder.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public SceneFixture {
 protected:
  void SetUp() override { Recorder::Journal().clear(); }
  // Returns a reference, so clearing it here empties the journal the recorders write to.
  std::vector<std::string>& journal() { return Recorder::Journal(); }

  // A loader that builds "a" (active, child "b" inactive) for any scene name.
  void InstallLoader() {
    // Only the top object goes into roots; the child is reached through its parent. Objects made
    // with CreateLoading get their hooks when the load completes, so the loader can finish the
    // tree first.
    world.SetSceneLoader([](World& w, std::string_view scene, std::vector<GameObject*>& roots, std::string* error) {
      if (scene == "Missing") {
        *error = "no such scene";
        return false;
      }
      GameObject* a = w.CreateLoading(std::string(scene) + "A");
      a->AddComponent<Recorder>();
      GameObject* b = w.CreateLoading(std::string(scene) + "B");
      b->AddComponent<Recorder>();
      b->SetActive(false);
      b->transform()->SetParent(a->transform(), false);
      roots.push_back(a);
      return true;
    });
  }
};

TEST_F(Lifecycle, LoadedSceneRunsAwakeAndEnablePerComponentThenStartOnFirstFrame) {
  InstallLoader();
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("S", &error)) << error;
  // The inactive child is awoken but not enabled, and for that reason it has no Start in the next
  // frame either.
  EXPECT_THAT(journal(), ElementsAre("SA.Awake", "SA.OnEnable", "SB.Awake"));
  journal().clear();
  Step();
  EXPECT_THAT(journal(), ElementsAre("SA.Start"));
  EXPECT_EQ(world.activeSceneName(), "S");
}

TEST_F(Lifecycle, StartComesOnceBeforeTheFirstUpdateOfTheFrameAfterActivation) {
  GameObject* go = Make("x");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->logUpdates = true;
  Step();
  // Awake does not wait for activation: it has run although the object was inactive when the
  // component was added.
  EXPECT_THAT(journal(), ElementsAre("x.Awake"));
  go->SetActive(true);
  EXPECT_THAT(journal(), ElementsAre("x.Awake", "x.OnEnable"));
  Step(2);
  EXPECT_THAT(journal(), ElementsAre("x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.Update"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesActiveComponentsBelowAndReactivatingEnablesThem) {
  GameObject* parent = Make("p");
  GameObject* child = Make("c", parent);
  GameObject* hidden = Make("h", parent);
  parent->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>();
  journal().clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // The hidden child was not enabled to begin with, so it gets no OnDisable. Parents come before
  // their children in both directions.
  EXPECT_THAT(journal(), ElementsAre("p.OnDisable", "c.OnDisable"));
  journal().clear();
  parent->SetActive(true);
  EXPECT_THAT(journal(), ElementsAre("p.OnEnable", "c.OnEnable"));
  EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndReenablingRunsOnEnable) {
  auto* r = Make("x")->AddComponent<Recorder>();
  Step();
  r->set_enabled(false);
  Step(3);
  // The one update is from the first step; the three frames while disabled add none.
  EXPECT_EQ(r->updates, 1);
  r->set_enabled(true);
  Step();
  EXPECT_EQ(r->updates, 2);
  // Enabling again brings a second OnEnable but no second Start.
  EXPECT_THAT(journal(), ElementsAre("x.Awake", "x.OnEnable", "x.Start", "x.OnDisable", "x.OnEnable"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndRefsTurnToNone) {
  GameObject* parent = Make("p");
  GameObject* child = Make("c", parent);
  parent->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  Ref<GameObject> ref(child);
  Step();
  journal().clear();
  world.Destroy(parent);
  EXPECT_TRUE(ref);
  EXPECT_EQ(world.Find("c"), child);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.Find("c"), nullptr);
  // The whole tree is disabled before any of it is destroyed, so an OnDisable hook still finds the
  // other objects' components undestroyed.
  EXPECT_THAT(journal(), ElementsAre("p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"));
}

TEST_F(Lifecycle, FixedStepsFollowGameTimeAtFiftyAHertz) {
  auto* r = Make("x")->AddComponent<Recorder>();
  Step();  // Start
  // Drops the fixed steps of the starting frame, so the count below covers exactly sixty frames.
  r->fixedUpdates = 0;
  Step(60);  // one second at 60 frames a second
  EXPECT_EQ(r->fixedUpdates, 50);
  world.set_timeScale(0.5f);
  r->fixedUpdates = 0;
  Step(60);
  // At half speed, sixty frames are half a second of game time: 0.5 / 0.02 = 25 steps.
  EXPECT_EQ(r->fixedUpdates, 25);
  world.set_timeScale(0.0f);
  Step(10);
  EXPECT_EQ(r->fixedUpdates, 25);
  // Real time ignores the scale. 1 + 60 + 60 + 10 = 131 frames at 60 a second make about 2.18
  // seconds, although game time stood still for the last ten.
  EXPECT_GT(world.realtimeSinceStartup(), 2.1f);
}

TEST_F(Lifecycle, SceneLoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
  InstallLoader();
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("One", &error));
  GameObject* keeper = Make("keeper");
  auto* kept = keeper->AddComponent<Recorder>();
  kept->value = 7;
  world.DontDestroyOnLoad(keeper);
  Step();
  journal().clear();

  world.RequestSceneLoad("Two");
  // The request only notes the scene; the old one stays in place until the frame ends.
  EXPECT_NE(world.Find("OneA"), nullptr);
  Step();
  EXPECT_EQ(world.Find("OneA"), nullptr);
  EXPECT_NE(world.Find("TwoA"), nullptr);
  EXPECT_EQ(world.Find("keeper"), keeper);
  EXPECT_EQ(kept->value, 7);
  EXPECT_EQ(world.activeSceneName(), "Two");
  // The old scene is torn down completely before the new one wakes. OneB was inactive and so has
  // no OnDisable, and the survivor has no entries at all.
  EXPECT_THAT(journal(), ElementsAre("OneA.OnDisable", "OneA.OnDestroy", "OneB.OnDestroy", "TwoA.Awake",
                                     "TwoA.OnEnable", "TwoB.Awake"));
}

TEST_F(Lifecycle, AFailedLoadKeepsTheCurrentScene) {
  InstallLoader();
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("One", &error));
  // The loader fails before building anything, and its message reaches the caller unchanged.
  EXPECT_FALSE(world.LoadSceneNow("Missing", &error));
  EXPECT_EQ(error, "no such scene");
  EXPECT_NE(world.Find("OneA"), nullptr);
  EXPECT_EQ(world.activeSceneName(), "One");
}

TEST_F(Lifecycle, FindSkipsInactiveObjectsAndFindsByTag) {
  GameObject* a = Make("a");
  a->set_tag("Player");
  GameObject* b = Make("b");
  b->set_tag("Player");
  b->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Player"), a);
  // The inactive object carries the tag as well but is left out, so the count is 1.
  EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(world.Find("b"), nullptr);
  EXPECT_EQ(a->transform()->Find("nothing"), nullptr);
}

TEST_F(Lifecycle, ComponentsAreFoundOnChildrenAndParents) {
  GameObject* root = Make("root");
  GameObject* mid = Make("mid", root);
  GameObject* leaf = Make("leaf", mid);
  auto* r = mid->AddComponent<Recorder>();
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  // Passing true includes inactive objects, which the default search skips. The path lookup below
  // also still finds the leaf under the inactive object.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}

TEST_F(Lifecycle, SendMessageCallsEveryDeclaringComponentAndReportsNoReceiver) {
  GameObject* go = Make("x");
  go->AddComponent<Recorder>();
  go->AddComponent<Recorder>();
  journal().clear();
  // The result is the number of components that took the message. Two recorders on one object both
  // answer, and the argument 3 ends up in their entries.
  EXPECT_EQ(go->SendMessage("Count", Arg{int64_t{3}}), 2);
  EXPECT_THAT(journal(), ElementsAre("x.Count3", "x.Count3"));
  Log::StartCapture();
  // No receiver is not fatal: the call returns 0 and logs one error line that names the message.
  EXPECT_EQ(go->SendMessage("Nope"), 0);
  auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_NE(lines[0].text.find("Nope"), std::string::npos);
}

}  // namespace
}  // namespace tiptoe::testing
