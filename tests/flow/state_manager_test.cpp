/*
 * Checks how StateManager chooses and switches states by index, enum, name or pointer, and how
 * MultiUIState passes Enter and Exit on to its group. The fixture builds a Hub with children A, B
 * and C, whose RecordingState components write to one shared journal before the UIState behaviour
 * runs. Tests compare the journal's exact order with the current state and the objects' active
 * flags. The journal outlives a test, so SetUp empties it first.
 */
#include "game/states/state_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::string NameOf(ASState* s) { return s ? s->gameObject()->name() : "none"; }

class RecordingState : public UIState {
 public:
  void Enter(ASState* from) override {
    Journal().push_back("enter " + gameObject()->name() + " from " + NameOf(from));
    UIState::Enter(from);
  }
  void Exit(ASState* to) override {
    Journal().push_back("exit " + gameObject()->name() + " to " + NameOf(to));
    UIState::Exit(to);
  }
};

// Values match the positions in the fixture's list and enumerators match the object names, so
// Screen::A, 0 and "A" all mean states[0].
enum class Screen { A = 0, B = 1, C = 2 };

class StateMachine : public SceneFixture {
 protected:
  void SetUp() override {
    Journal().clear();
    GameObject* owner = Make("Hub");
    for (const char* name : {"A", "B", "C"}) {
      GameObject* go = Make(name, owner);
      states.push_back(go->AddComponent<RecordingState>());
    }
    manager = owner->AddComponent<StateManager>();
    // Awake has run with an empty list; fill it the way a scene file would before waking.
    for (auto* s : states) manager->states.emplace_back(s);
    manager->Awake();
  }
  StateManager* manager = nullptr;
  std::vector<RecordingState*> states;
};

TEST_F(StateMachine, FirstSwitchEntersWithoutPreviousThenExitPrecedesEnter) {
  Log::StartCapture();
  manager->SetState(Screen::A);
  manager->SetState(std::string("B"));
  auto lines = Log::StopCapture();
  EXPECT_THAT(Journal(), ElementsAre("enter A from none", "exit A to B", "enter B from A"));
  EXPECT_EQ(manager->GetState(), states[1]);
  EXPECT_FALSE(states[0]->gameObject()->activeSelf());
  // One line per switch; the prefix of the second is the name of the manager's object, not the
  // state's.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "Hub Enter State:[B]");
}

TEST_F(StateMachine, SwitchingToTheCurrentStateExitsAndEntersIt) {
  manager->SetState(2);
  Journal().clear();
  // Choosing the current state again is not skipped. Exit hides the object, so it has to come
  // before Enter for C to end up active.
  manager->SetState(states[2]);
  EXPECT_THAT(Journal(), ElementsAre("exit C to C", "enter C from C"));
  EXPECT_TRUE(states[2]->gameObject()->activeSelf());
}

TEST_F(StateMachine, UnknownNamesNoneAndOutOfRangeIndicesChangeNothing) {
  manager->SetState(0);
  Journal().clear();
  manager->SetState(-1);
  manager->SetState(3);
  manager->SetState(std::string("Z"));
  manager->SetState(static_cast<ASState*>(nullptr));
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(manager->GetState(), states[0]);
  EXPECT_EQ(manager->GetStateByIndex(3), nullptr);
}

TEST_F(StateMachine, AStateOutsideTheListSelectsTheListedStateOfTheSameName) {
  GameObject* stranger = Make("B");
  auto* outside = stranger->AddComponent<RecordingState>();
  // The pointer is not in the list, so its object's name decides: "B" leads to states[1], and the
  // stranger itself never becomes current.
  manager->SetState(outside);
  EXPECT_EQ(manager->GetState(), states[1]);
}

TEST_F(StateMachine, MultiStateShowsItselfFirstThenEntersItsGroupInOrder) {
  GameObject* group = Make("Group", manager->gameObject());
  auto* multi = group->AddComponent<MultiUIState>();
  multi->states = {Ref<ASState>(states[1]), Ref<ASState>(states[2])};
  group->SetActive(false);
  // Called directly, without the manager; the null is handed on to both children, hence "from
  // none".
  multi->Enter(nullptr);
  EXPECT_TRUE(group->activeSelf());
  EXPECT_THAT(Journal(), ElementsAre("enter B from none", "enter C from none"));
  Journal().clear();
  multi->Exit(nullptr);
  EXPECT_FALSE(group->activeSelf());
  EXPECT_THAT(Journal(), ElementsAre("exit B to none", "exit C to none"));
}

TEST_F(StateMachine, DuplicateStateNamesAreReportedOnce) {
  GameObject* owner = Make("Other");
  GameObject* one = Make("Same", owner);
  GameObject* two = Make("Same", owner);
  auto* m = owner->AddComponent<StateManager>();
  m->states = {Ref<ASState>(one->AddComponent<UIState>()), Ref<ASState>(two->AddComponent<UIState>())};
  // Capture starts after AddComponent, so only the Awake that sees both states is counted.
  Log::StartCapture();
  m->Awake();
  auto lines = Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  m->SetState(1);  // reaches the first "Same" by name
  EXPECT_EQ(m->GetState(), m->states[0].get());
}

}  // namespace
}  // namespace tiptoe::testing
