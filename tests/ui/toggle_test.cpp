/*
 * Drives toggles through clicks and setters and checks their states, the values their listeners
 * receive and the group's rule that one member stays on. The fixture puts three toggles in one
 * group and gives each its own log. The group tests first call Step once, because that frame is
 * when the group switches its first member on. The last test runs a toggle with no group and no
 * canvas.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/toggle_group.h"
#include "tests/ui/ui_fixture.h"

namespace tiptoe::testing {
namespace {

// Keeps the reported values in order, so a test can see how often an event came as well as its
// last value.
struct ChangeLog {
  std::vector<bool> values;
  void Changed(bool on) { values.push_back(on); }
};

class ToggleGroups : public UIFixture {
 protected:
  void SetUp() override {
    // Runs first because it sets the 1080 by 1920 screen that At counts on.
    UIFixture::SetUp();
    canvas = MakeCanvas();
    group = Make("Group", canvas->gameObject())->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      RectTransform* rt =
          MakeBox("Skin" + std::to_string(i), canvas->gameObject(), {-300.0f + 300.0f * i, 0}, {200, 200});
      rt->gameObject()->AddComponent<Image>();
      Toggle* t = rt->gameObject()->AddComponent<Toggle>();
      RectTransform* check = MakeBox("Check", rt->gameObject(), {0, 0}, {50, 50});
      t->graphic = check->gameObject()->AddComponent<Image>();
      t->set_group(group);
      t->valueChanged.Subscribe(&logs[i], &ChangeLog::Changed);
      toggles.push_back(t);
    }
  }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (Toggle* t : toggles) s.push_back(t->isOn());
    return s;
  }
  // The screen's middle is (540, 960), so toggles 0, 1 and 2 are centred at x 240, 540 and 840.
  // The offsets must stay equal to those in SetUp, or clicks miss.
  Vector2 At(int i) const { return {540.0f - 300.0f + 300.0f * i, 960}; }

  Canvas* canvas = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  ChangeLog logs[3];
};

TEST_F(ToggleGroups, TheGroupStartsWithOneOnAndSwitchingOneOnSwitchesTheOthersOff) {
  Step();  // the group's first frame
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  toggles[2]->set_isOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The true came from the first frame, the false from toggle 2 taking over.
  EXPECT_EQ(logs[0].values, (std::vector<bool>{true, false}));
  EXPECT_EQ(logs[2].values, (std::vector<bool>{true}));
  EXPECT_EQ(toggles[0]->graphic->tint().a, 0.0f);  // checkmarks follow
  EXPECT_EQ(toggles[2]->graphic->tint().a, 1.0f);
}

TEST_F(ToggleGroups, ClicksSwitchOnButNeverLeaveAGroupWithoutOne) {
  Step();
  Click(At(1));
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  Click(At(1));  // clicking the one that is on changes nothing
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  toggles[1]->set_isOn(false);  // nor does code switching the last one off
  EXPECT_TRUE(toggles[1]->isOn());

  // Lifts the rule, so the same click that changed nothing above now switches the last one off.
  group->allowSwitchOff = true;
  Click(At(1));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroups, NonInteractableTogglesIgnoreClicksButNotCode) {
  Step();
  toggles[2]->interactable = false;
  Click(At(2));
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  toggles[2]->set_isOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleGroups, QuietChangesAndExplicitGroupNotices) {
  Step();
  // Drops the true that the first frame left in logs[0].
  for (auto& l : logs) l.values.clear();
  toggles[1]->SetIsOnWithoutNotify(true);
  // The group's rule still holds for a quiet change: toggle 0 went off, and it too stayed silent.
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  for (auto& l : logs) EXPECT_TRUE(l.values.empty());

  // The shop's way: switch one on, then tell the group (which has nothing left to do).
  toggles[0]->set_isOn(true);
  group->NotifyToggleOn(toggles[0]);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  // One entry in each log shows that NotifyToggleOn raised no second event.
  EXPECT_EQ(logs[1].values, (std::vector<bool>{false}));
  EXPECT_EQ(logs[0].values, (std::vector<bool>{true}));

  // Empties the group although allowSwitchOff is at its default, under which set_isOn(false) on
  // the last one is refused.
  group->SetAllTogglesOff();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
}

TEST_F(ToggleGroups, ADisabledMemberLeavesTheGroup) {
  Step();
  toggles[0]->gameObject()->SetActive(false);
  EXPECT_EQ(group->toggles().size(), 2u);
  toggles[1]->set_isOn(true);
  EXPECT_TRUE(toggles[0]->isOn());            // no longer a member: untouched
  toggles[0]->gameObject()->SetActive(true);  // rejoining while on switches the others off
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST(ToggleAlone, FlipsOnEveryClickAndTellsBothListeners) {
  World world;
  Toggle* t = world.CreateGameObject("T")->AddComponent<Toggle>();
  ChangeLog log;
  t->valueChanged.Subscribe(&log, &ChangeLog::Changed);
  // Called directly, so no canvas or event system is needed. With no group to keep it on, the
  // second call switches it off.
  t->OnPointerClick();
  t->OnPointerClick();
  EXPECT_EQ(log.values, (std::vector<bool>{true, false}));
  t->set_isOn(false);  // unchanged: no event
  EXPECT_EQ(log.values.size(), 2u);
}

}  // namespace
}  // namespace tiptoe::testing
