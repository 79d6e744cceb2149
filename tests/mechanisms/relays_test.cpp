// The trigger relays: which bodies each one answers, the kill zone, the drop relay and the scene
// event that releases a waiting guard.
#include <gtest/gtest.h>

#include "engine/core/codecs.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "game/mechanisms/collision_trigger.h"
#include "game/mechanisms/death_area.h"
#include "game/mechanisms/force_drop_trigger.h"
#include "game/mechanisms/fractured_link.h"
#include "game/mechanisms/mechanisms_types.h"
#include "game/mechanisms/scene_event_trigger.h"
#include "game/mechanisms/strike_object.h"
#include "game/mechanisms/time_trigger.h"
#include "game/mechanisms/view_trigger.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {

// Counts the level-bound calls it receives.
class CallCounter : public Component {
  TIPTOE_COMPONENT(CallCounter, Component)

 public:
  // A single counter can listen to several events, and then holds the sum of their raises.
  int hits = 0;
  void Hit() { ++hits; }
};
// Registers the method under the text "Hit", the name that the tests pass to AddListener.
TIPTOE_DEFINE_COMPONENT(CallCounter) { t.Method("Hit", &CallCounter::Hit); }

namespace {

using Relays = MechanismWorld;

// One row of the tag table: the tag of the touching body and what the relay should do about it.
// The two answers are separate because guards and other characters break the link without raising
// the events.
struct TagCase {
  const char* tag;
  bool raisesSpyEvents;
  bool breaksLink;
};

class CollisionTriggerTags : public MechanismWorld, public ::testing::WithParamInterface<TagCase> {};

// Calls the four handlers directly instead of moving bodies, so the result depends on the tag
// alone and not on which contacts the physics step reports.
TEST_P(CollisionTriggerTags, OnlyTheSpyRaisesEventsAndEveryCharacterBreaksTheLink) {
  const TagCase& c = GetParam();
  auto* counter = Make("Listener")->AddComponent<CallCounter>();
  GameObject* crate = Make("Crate");
  GameObject* pieces = Make("Pieces");
  // The pieces start hidden, so finding them active at the end can be put down to the link
  // breaking.
  pieces->SetActive(false);
  auto* link = crate->AddComponent<FracturedLink>();
  link->FracturedObject = pieces;
  auto* relay = Make("Relay")->AddComponent<CollisionTrigger>();
  for (LevelEvent* e : {&relay->enterEvent, &relay->exitEvent, &relay->CollisionEnterEvent, &relay->CollisionExitEvent})
    e->AddListener(counter, "Hit");
  relay->FracturedLinkObject = link;
  GameObject* body = TaggedBody("Body", c.tag);

  relay->OnTriggerEnter(ColliderOf(body));
  relay->OnTriggerExit(ColliderOf(body));
  // Both the collider and the object are filled in, so the contact names the same body whichever
  // field is read.
  Collision contact;
  contact.collider = ColliderOf(body);
  contact.gameObject = body;
  relay->OnCollisionEnter(contact);
  relay->OnCollisionExit(contact);

  // Each of the four calls has its own event and they share one counter, so the spy gives 4 and
  // any other tag must give 0.
  EXPECT_EQ(counter->hits, c.raisesSpyEvents ? 4 : 0);
  EXPECT_EQ(pieces->activeSelf(), c.breaksLink);
}

// The rows split into three groups: the spy does both, the three other characters just break the
// link, and the last two tags do nothing. The tag doubles as the test name, so it must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Tags, CollisionTriggerTags,
                         ::testing::Values(TagCase{"Player", true, true}, TagCase{"Police", false, true},
                                           TagCase{"NPC", false, true}, TagCase{"ToolMan", false, true},
                                           TagCase{"Fragment", false, false}, TagCase{"Untagged", false, false}),
                         [](const auto& test) { return std::string(test.param.tag); });

TEST_F(Relays, AGuardRunningIntoACrateBreaksItOnceThroughTheRelayAddedOnTheFirstFrame) {
  GameObject* crate = Make("Crate");
  GameObject* intact = Make("Intact", crate);
  intact->transform()->set_position({0, 0, 0});
  auto* shell = intact->AddComponent<BoxCollider>();
  GameObject* pieces = Make("Pieces", crate);
  pieces->SetActive(false);
  auto* link = crate->AddComponent<FracturedLink>();
  link->Trigger = shell;
  link->FracturedObject = pieces;
  Guard guard = MakeGuard("Guard", {-2, 0, 0});
  // MakeGuard builds a kinematic body. It is made dynamic here so that its velocity carries it
  // into the crate, and gravity is off so that it stays level with the crate on the way.
  guard.body->GetComponent<Rigidbody>()->isKinematic = false;
  guard.body->GetComponent<Rigidbody>()->useGravity = false;
  Begin();
  // Nothing in the test adds this relay. The link puts it on the object of its Trigger collider
  // during the first frame, and the next line checks that the relay points back to that link.
  ASSERT_NE(intact->GetComponent<CollisionTrigger>(), nullptr);
  EXPECT_EQ(intact->GetComponent<CollisionTrigger>()->FracturedLinkObject.get(), link);

  // At 3 units a second the guard covers the 2 units to the crate's centre in about 0.67 seconds,
  // inside the one second that is run.
  guard.body->GetComponent<Rigidbody>()->set_velocity({3, 0, 0});
  StepSeconds(1.0f);
  EXPECT_FALSE(intact->activeSelf());
  EXPECT_TRUE(pieces->activeSelf());
  link->OnFracturedEffect();  // a second break changes nothing
  EXPECT_FALSE(intact->activeSelf());
  EXPECT_TRUE(pieces->activeSelf());
}

TEST_F(Relays, AFracturedLinkMissingOneHalfStillDoesTheOtherHalf) {
  // No intact collider: nothing gets a relay, and a break bound elsewhere still shows the pieces.
  GameObject* pieces = Make("Pieces");
  pieces->SetActive(false);
  auto* noTrigger = Make("Crate")->AddComponent<FracturedLink>();
  noTrigger->FracturedObject = pieces;
  // No pieces (destroyed by the level): the intact object still goes.
  GameObject* intact = Make("Intact");
  auto* noPieces = Make("Vase")->AddComponent<FracturedLink>();
  noPieces->Trigger = intact->AddComponent<BoxCollider>();
  // The links add their relays on the first frame, so looking for a relay before this step would
  // prove nothing.
  Step();
  // Walking the whole world catches a relay placed on a wrong object, such as the crate root or
  // the pieces. The one object with a collider wired as Trigger is left out and checked
  // afterwards.
  for (const auto& object : world.objects()) {
    if (object.get() != intact) {
      EXPECT_EQ(object->GetComponent<CollisionTrigger>(), nullptr) << object->name();
    }
  }
  ASSERT_NE(intact->GetComponent<CollisionTrigger>(), nullptr);

  // The effect is called directly because this link has no relay to call it.
  noTrigger->OnFracturedEffect();
  EXPECT_TRUE(pieces->activeSelf());
  noPieces->OnFracturedEffect();
  EXPECT_FALSE(intact->activeSelf());
}

// One timer setup with the time it is run and the raises expected in that time. The name becomes
// the test's name, so it has to be unique.
struct TimerCase {
  const char* name;
  float delay;
  bool repeat;
  float interval;
  float runSeconds;
  int expectedRaises;
};

class TimeTriggerRuns : public MechanismWorld, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimeTriggerRuns, RaisesAfterItsDelayAndThenEveryInterval) {
  const TimerCase& c = GetParam();
  auto* counter = Make("Listener")->AddComponent<CallCounter>();
  auto* timer = Make("Timer")->AddComponent<TimeTrigger>();
  timer->delay = c.delay;
  timer->repeat = c.repeat;
  timer->interval = c.interval;
  timer->triggerEvent.AddListener(counter, "Hit");
  // This frame lets the timer start before the measured run, so the run times in the table should
  // keep more than a frame's distance from the next raise.
  Step();
  StepSeconds(c.runSeconds);
  EXPECT_EQ(counter->hits, c.expectedRaises);
}

// The repeating row raises at 0.5, 0.75, 1.0, 1.25 and 1.5 seconds, five times by 1.55, with the
// next one due at 1.75. The first row stops at 0.4, short of its delay. An interval of zero or
// less gives one raise even with repeat set, rather than one every frame.
INSTANTIATE_TEST_SUITE_P(Timers, TimeTriggerRuns,
                         ::testing::Values(TimerCase{"Once", 0.5f, false, 0.2f, 0.4f, 0},
                                           TimerCase{"OnceDue", 0.5f, false, 0.2f, 2.0f, 1},
                                           TimerCase{"Repeating", 0.5f, true, 0.25f, 1.55f, 5},
                                           TimerCase{"RepeatWithoutInterval", 0.1f, true, 0.0f, 1.0f, 1},
                                           TimerCase{"RepeatNegativeInterval", 0.1f, true, -1.0f, 1.0f, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Relays, TimeTriggerRunsWhateverTheGameState) {
  auto* counter = Make("Listener")->AddComponent<CallCounter>();
  auto* timer = Make("Timer")->AddComponent<TimeTrigger>();
  timer->delay = 0.1f;
  timer->triggerEvent.AddListener(counter, "Hit");
  Step();  // the level is not started
  StepSeconds(0.3f);
  // Confirms that the level really is not running, without which the count below would not show
  // that the timer ignores the game state.
  EXPECT_NE(manager->gameState, GameState::Running);
  EXPECT_EQ(counter->hits, 1);
}

TEST_F(Relays, ViewTriggerHidesItsObjectWhileTheSpyIsInsideEachTimeAndIgnoresGuards) {
  GameObject* roof = Make("Roof");
  GameObject* room = Volume("Room", {0, 0, 0}, {4, 2, 4});
  room->AddComponent<ViewTrigger>()->HideObject = roof;
  Guard guard = MakeGuard("Guard");
  Begin();
  // The second round shows that the object comes back properly and can be hidden again, which a
  // one-shot trigger would fail.
  for (int round = 0; round < 2; ++round) {
    guard.body->transform()->set_position({0, 0, 0});
    // Moving a transform tells nobody anything by itself. The frames that follow let physics
    // notice the overlap and call the trigger.
    Step(2);
    EXPECT_TRUE(roof->activeSelf()) << "a guard inside, round " << round;
    // The guard is moved away before the spy arrives, so the hidden roof can be put down to the
    // spy alone.
    guard.body->transform()->set_position({0, 0, 50});
    PlaceSpy({0, 0, 0});
    Step(2);
    EXPECT_FALSE(roof->activeSelf()) << "spy inside, round " << round;
    PlaceSpy({0, 0, -50});
    Step(2);
    EXPECT_TRUE(roof->activeSelf()) << "spy outside, round " << round;
  }
}

TEST_F(Relays, SceneEventReleasesAWaitingGuardByMessageOnEveryEntry) {
  Guard waiting = MakeGuard("Waiting");
  // The state is set by hand before the first frame, and the check after Begin shows that starting
  // the level does not release the guard.
  waiting.police->State = PoliceState::WaitEvent;
  Guard patrolling = MakeGuard("Patrolling");
  GameObject* plate = Volume("Plate", {0, 0, 0});
  auto* relay = plate->AddComponent<SceneEventTrigger>();
  relay->GameEventType = GameEventType::StopWait;
  // The receivers are the guards' root objects, which carry Police, and not the tagged bodies
  // beneath them.
  relay->Reseivers = {Ref<GameObject>(waiting.police->gameObject()), Ref<GameObject>(patrolling.police->gameObject())};
  Begin();
  EXPECT_EQ(waiting.police->State, PoliceState::WaitEvent);

  PlaceSpy({0, 0, 0});
  Step(2);
  EXPECT_EQ(waiting.police->State, PoliceState::Normal);
  EXPECT_EQ(patrolling.police->State, PoliceState::Normal);

  // Out and in again: the event goes out a second time and still changes nothing for a guard
  // that is not waiting.
  waiting.police->State = PoliceState::WaitEvent;
  // The guard's awaited type and the relay's type are changed together so that they match. The
  // guard then ends in Puzzle where StopWait had led to Normal, so the type sent decides the state
  // that follows.
  waiting.police->WaitEventType = GameEventType::StartPuzzle;
  relay->GameEventType = GameEventType::StartPuzzle;
  // The spy has to leave before it can enter again, since standing inside the plate is not a new
  // entry.
  PlaceSpy({0, 0, -50});
  Step(2);
  PlaceSpy({0, 0, 0});
  Step(2);
  EXPECT_EQ(waiting.police->State, PoliceState::Puzzle);
  EXPECT_EQ(patrolling.police->State, PoliceState::Normal);
}

TEST_F(Relays, SceneEventAnswersTheSpyAndToolManButNotAGuard) {
  Guard waiting = MakeGuard("Waiting");
  auto* relay = Make("Relay")->AddComponent<SceneEventTrigger>();
  relay->GameEventType = GameEventType::StopWait;
  relay->Reseivers = {Ref<GameObject>(waiting.police->gameObject())};
  Begin();
  struct {
    const char* tag;
    bool sends;
  } cases[] = {{"Player", true}, {"ToolMan", true}, {"Police", false}, {"NPC", false}};
  for (auto& c : cases) {
    // The guard is set waiting again for each row, because a row that sends would leave it
    // released and make the next row pass or fail for the wrong reason.
    waiting.police->State = PoliceState::WaitEvent;
    relay->OnTriggerEnter(ColliderOf(TaggedBody(std::string("Body") + c.tag, c.tag)));
    EXPECT_EQ(waiting.police->State == PoliceState::Normal, c.sends) << c.tag;
  }
  // Running into the relay's body counts only for the spy's own object.
  waiting.police->State = PoliceState::WaitEvent;
  Collision contact;
  // The decoy carries the Player tag, which was enough for the trigger above. Its refusal here
  // shows that the collision path looks at the object and not just at the tag.
  contact.gameObject = TaggedBody("Decoy", "Player");
  relay->OnCollisionEnter(contact);
  EXPECT_EQ(waiting.police->State, PoliceState::WaitEvent);
  contact.gameObject = spyObject;
  relay->OnCollisionEnter(contact);
  EXPECT_EQ(waiting.police->State, PoliceState::Normal);
}

TEST_F(Relays, SceneEventReceiverWithoutTheOperationIsReportedAndTheOthersStillHearIt) {
  Guard waiting = MakeGuard("Waiting");
  waiting.police->State = PoliceState::WaitEvent;
  auto* relay = Make("Relay")->AddComponent<SceneEventTrigger>();
  relay->GameEventType = GameEventType::StopWait;
  // The working guard comes last, behind an object without the operation and an empty entry, so it
  // hears the message only if the loop gets past both.
  relay->Reseivers = {Ref<GameObject>(Make("Lamp")), nullptr, Ref<GameObject>(waiting.police->gameObject())};
  Begin();
  // Capture starts after Begin, so the lines collected come from the send itself and not from
  // starting the level.
  Log::StartCapture();
  relay->SendMessage();
  auto lines = Log::StopCapture();
  EXPECT_EQ(waiting.police->State, PoliceState::Normal);
  bool reported = false;
  // A line counts when it is an error and also names the object, so an unrelated error or a plain
  // mention of the lamp does not pass.
  for (auto& line : lines) reported |= line.error && line.text.find("Lamp") != std::string::npos;
  EXPECT_TRUE(reported);
}

class KillZone : public MechanismWorld {
 protected:
  void SetUp() override {
    // The box is 2 high around y -20, so it spans -21 to -19, well below the bodies the fixture
    // places at height 0.
    zone = Volume("KillZone", {0, -20, 0}, {40, 2, 40});
    hole = Make("WhiteHole");
    // The hole lies far outside the zone, which reaches 20 units to each side, so a parked body
    // does not touch the zone again.
    hole->transform()->set_position({100, -100, 100});
    zone->AddComponent<DeathArea>()->WhiteHole = hole->transform();
    TypeRegistry::Add<StrikeObject>();
  }
  // Puts the body straight into the middle of the zone instead of letting it drop, then runs two
  // frames so the trigger is reported. Call it after Begin when the outcome depends on the running
  // level.
  void Fall(GameObject* body) {
    body->transform()->set_position({0, -20, 0});
    Step(2);
  }
  GameObject* zone = nullptr;
  GameObject* hole = nullptr;
};

TEST_F(KillZone, ParksTheSpyAndLosesTheLevel) {
  Begin();
  Fall(spyObject);
  // The match is exact: the spy is put on the hole's position and, with its gravity off, stays
  // there for the rest of the frames.
  EXPECT_EQ(spyObject->transform()->position(), hole->transform()->position());
  EXPECT_EQ(manager->gameState, GameState::Finished);
  EXPECT_FALSE(manager->gameResult);
  EXPECT_EQ(manager->lossCause, LossCause::Fell);
}

TEST_F(KillZone, ParksAnUntaggedCrateAndAGuardsBodyWithoutEndingTheLevel) {
  GameObject* crate = TaggedBody("Crate", "Untagged");
  Guard guard = MakeGuard("Guard");
  // Drop is chosen before the fall so that the last checks can tell an untouched state from one
  // that was reset.
  guard.police->State = PoliceState::Drop;
  Begin();
  Fall(crate);
  Fall(guard.body);
  EXPECT_EQ(crate->transform()->position(), hole->transform()->position());
  EXPECT_EQ(guard.body->transform()->position(), hole->transform()->position());
  // Only the touched body moves, and the guard keeps its state.
  EXPECT_EQ(guard.police->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(guard.police->State, PoliceState::Drop);
  EXPECT_EQ(manager->gameState, GameState::Running);
}

TEST_F(KillZone, LeavesAStrikeObjectAloneAndATaggedBodyWithoutRigidBodyIsStillParked) {
  GameObject* block = TaggedBody("Block", "Untagged");
  block->AddComponent<StrikeObject>();
  GameObject* npc = Make("Npc");
  npc->set_tag("NPC");
  npc->AddComponent<SphereCollider>();
  Begin();
  Fall(block);
  // The block is kinematic, so nothing but the zone could have moved it from where Fall put it.
  EXPECT_EQ(block->transform()->position(), Vector3(0, -20, 0));
  // The handler is called directly with the collider, so the body needs no Rigidbody and no
  // physics frame to reach it.
  zone->GetComponent<DeathArea>()->TryFakeClear(ColliderOf(npc));
  EXPECT_EQ(npc->transform()->position(), hole->transform()->position());
}

TEST_F(KillZone, ASpyFallingAfterTheLevelWasWonDoesNotTurnItIntoALoss) {
  Begin();
  manager->OnGameWin();
  Fall(spyObject);
  EXPECT_TRUE(manager->gameResult);
  // The cause is still Unexplained, so the late fall wrote no reason for a loss over the finished
  // level.
  EXPECT_EQ(manager->lossCause, LossCause::Unexplained);
}

TEST_F(Relays, DropRelayDropsGuardsAndTheSpyThatEnterButNotADizzyGuard) {
  GameObject* trapdoor = Volume("Trapdoor", {0, 0, 0});
  trapdoor->AddComponent<ForceDropTrigger>();
  Guard walker = MakeGuard("Walker");
  Guard dizzy = MakeGuard("Dizzy");
  GameObject* orphan = TaggedBody("Orphan", "Police");  // no guard above it
  Begin();
  dizzy.police->ChangeState(PoliceState::Dizziness);
  // The bodies enter together in the same frames. The orphan has no expectation of its own: it is
  // there so that the relay meets a tagged body without a guard and still handles the others.
  for (GameObject* body : {walker.body, dizzy.body, orphan}) body->transform()->set_position({0, 0, 0});
  PlaceSpy({0, 0, 0});
  Step(2);
  EXPECT_EQ(walker.police->State, PoliceState::Drop);
  EXPECT_EQ(dizzy.police->State, PoliceState::Dizziness);
  EXPECT_EQ(spy->State, PlayerState::Drop);
  // The spy's layer changes along with its state, and the layer is what physics uses to decide
  // which colliders still hold it.
  EXPECT_EQ(spyObject->layer(), PhysicsSettings::Project().NameToLayer("ForceDrop"));
}

TEST_F(Relays, DropRelaySwitchedOnAroundAStandingSpyDropsIt) {
  GameObject* trapdoor = Volume("Trapdoor", {0, 0, 0});
  trapdoor->AddComponent<ForceDropTrigger>();
  // The relay is off while the spy already stands inside, which is how a closed trapdoor begins.
  trapdoor->SetActive(false);
  PlaceSpy({0, 0, 0});
  Begin();
  Step(3);
  EXPECT_EQ(spy->State, PlayerState::Normal);
  // Switching the object on around a body that has not moved must count as an entry. If it did
  // not, a spy waiting on the trapdoor would stay up when it opened.
  trapdoor->SetActive(true);
  Step(2);
  EXPECT_EQ(spy->State, PlayerState::Drop);
}

TEST(MechanismTypes, EveryComponentIsKnownByItsName) {
  // Registration has to come before the lookups, which go by the component's name as text. The
  // null check then comes before CanCreate, which is called through the pointer found.
  RegisterMechanismTypes();
  for (const char* name :
       {"CollisionTrigger", "FracturedLink", "TimeTrigger", "SceneEventTrigger", "ViewTrigger", "DeathArea",
        "ForceDropTrigger", "SwitchDoor", "DoorSwitch", "Key", "KeyDoor", "Uniform", "GiftBox", "Stair"}) {
    const TypeInfo* type = TypeRegistry::Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->CanCreate()) << name;
  }
}

}  // namespace
}  // namespace tiptoe::testing
