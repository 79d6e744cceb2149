/*
 * Checks that a published event runs the handlers subscribed to its type, in one world only,
 * before Publish returns. Handlers append to the fixture's log through a file-wide pointer, so the
 * log shows who heard what and in which order.
 */
#include "engine/core/world_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {
namespace {

struct Scored {
  int points;
};
struct Spoken {
  std::string text;
};

// Set only while a test runs; a handler called outside one would write through null.
std::vector<std::string>* heard = nullptr;

class Ear : public Component {
  TIPTOE_COMPONENT(Ear, Component)

 public:
  void OnScored(const Scored& e) { heard->push_back(gameObject()->name() + ":" + std::to_string(e.points)); }
};

}  // namespace
TIPTOE_DEFINE_COMPONENT(Ear) {}
namespace {

void NoteSpoken(const Spoken& e) { heard->push_back("free:" + e.text); }

class WorldEventsTest : public SceneFixture {
 protected:
  void SetUp() override { heard = &log; }
  void TearDown() override { heard = nullptr; }
  std::vector<std::string> log;
};

TEST_F(WorldEventsTest, EachTypeReachesItsOwnSubscribersInOrderAndSkipsDestroyedOnes) {
  WorldEvents& events = world.GetSystem<WorldEvents>();
  Ear* first = Make("first")->AddComponent<Ear>();
  Ear* second = Make("second")->AddComponent<Ear>();
  events.Of<Scored>().Subscribe(first, &Ear::OnScored);
  events.Of<Scored>().Subscribe(second, &Ear::OnScored);
  events.Of<Spoken>().Subscribe(&NoteSpoken);

  events.Publish(Scored{3});
  events.Publish(Spoken{"hi"});
  EXPECT_EQ(log, (std::vector<std::string>{"first:3", "second:3", "free:hi"}));

  log.clear();
  world.Destroy(first->gameObject());
  // Destroy takes effect at the end of a frame, so the subscriber is gone only after this step.
  Step();
  events.Publish(Scored{4});
  EXPECT_EQ(log, (std::vector<std::string>{"second:4"}));
}

TEST_F(WorldEventsTest, TwoWorldsNeverHearEachOtherAndAnUnheardEventDoesNothing) {
  WorldEvents& mine = world.GetSystem<WorldEvents>();
  mine.Of<Spoken>().Subscribe(&NoteSpoken);
  {
    World other;  // now the running world
    WorldEvents::PublishCurrent(Spoken{"elsewhere"});
    // Scored has no subscriber in either world, so this must pass silently.
    other.GetSystem<WorldEvents>().Publish(Scored{1});
    EXPECT_TRUE(log.empty());
  }
  // With the inner world gone, this one is current again.
  WorldEvents::PublishCurrent(Spoken{"here"});
  EXPECT_EQ(log, (std::vector<std::string>{"free:here"}));
}

}  // namespace
}  // namespace tiptoe::testing
