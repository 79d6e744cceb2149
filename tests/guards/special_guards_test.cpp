// The sleeping guard, the boss and the prison on small scenes: who wakes the guard, when the
// level is lost and when it is not, the boss's move, and the card the prison hands out once.
#include <gmock/gmock.h>

#include "engine/core/world.h"
#include "game/guards/boss.h"
#include "game/guards/prison.h"
#include "game/guards/sleep_police.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

// Builds a sleeping guard inside a trigger volume, with a figure, a sleep effect, a warning mark
// and a loose crate, and starts the level from the constructor. Each test then wakes the guard by
// moving the crate or the spy into the volume and steps time past the turn and the jump.
class SleepingGuard : public MechanismWorld {
 protected:
  SleepingGuard() {
    guardObject = Volume("SleepPolice", {0, 0, 0}, {3, 2, 3});
    figure = Make("Figure", guardObject);
    // Starts half a unit low so that the rise is measurable: after the wake-up the figure's local
    // height is expected to be 0.
    figure->transform()->set_localPosition({0, -0.5f, 0});
    sleeper = guardObject->AddComponent<SleepPolice>();
    sleeper->PoliceActionRoot = figure;
    sleeper->SleepEffect = Make("Zzz", guardObject);
    sleeper->warning = Make("warning", figure);
    crate = TaggedBody("Crate", "Untagged");
    // Comes last, so the level starts with the guard fully wired.
    Begin();
  }
  // Steps past the whole wake-up (turn and jump) and a little more.
  void PastWakeUp() { StepSeconds(SleepPolice::kTurnSeconds + SleepPolice::kJumpSeconds + 0.1f); }
  // A false gameResult counts as a loss only once the state is Finished; a level still running is
  // not lost.
  bool Lost() const { return manager->gameState == GameState::Finished && !manager->gameResult; }
  float WarningScale() const { return sleeper->warning->transform()->localScale().x; }

  GameObject* guardObject = nullptr;
  GameObject* figure = nullptr;
  SleepPolice* sleeper = nullptr;
  GameObject* crate = nullptr;
};

TEST_F(SleepingGuard, APushedCrateWakesItAndTheCatchableSpyLosesWhereverItIs) {
  Step(5);
  EXPECT_TRUE(sleeper->IsRunning);
  // The spy is not placed here, so the crate alone must wake the guard, and the loss does not
  // depend on the spy standing in the volume.
  crate->transform()->set_position({0, 0, 0.5f});
  Step(2);
  EXPECT_FALSE(sleeper->IsRunning);
  EXPECT_FALSE(sleeper->SleepEffect->activeSelf());
  // These 0.8 s have to end inside the wake-up: late enough for the mark to have grown, early
  // enough that the jump is not over.
  StepSeconds(0.8f);
  EXPECT_FALSE(Lost()) << "the level is lost at the end of the jump, not before";
  EXPECT_GT(WarningScale(), 0.0f);
  PastWakeUp();
  EXPECT_TRUE(Lost());
  EXPECT_EQ(LevelOutcome(world), "caught");
  EXPECT_NEAR(figure->transform()->localEulerAngles().y, 90, 0.5f);
  EXPECT_NEAR(figure->transform()->localPosition().y, 0, 1e-3f);
}

// Entering still wakes the guard, as IsRunning shows, but a spy that cannot be caught brings
// neither the mark nor the loss.
TEST_F(SleepingGuard, WokenWhileTheSpyIsInvisibleShowsNoMarkAndLosesNothing) {
  spy->IsInvisiable = true;
  PlaceSpy({0, 0, 0});
  Step(2);
  EXPECT_FALSE(sleeper->IsRunning);
  PastWakeUp();
  EXPECT_FLOAT_EQ(WarningScale(), 0.0f);
  EXPECT_EQ(manager->gameState, GameState::Running);
}

// The disguise comes 0.7 s into the wake-up, when the mark is already growing. The level must
// still be running afterwards, so it is the spy's state at the end of the jump that decides, not
// its state on entry.
TEST_F(SleepingGuard, TheSpyDisguisedDuringTheWakeUpEscapesThoughTheMarkShowed) {
  PlaceSpy({0, 0, 0});
  Step(2);
  EXPECT_FALSE(sleeper->IsRunning);
  StepSeconds(0.7f);
  spy->HasUniform = true;
  PastWakeUp();
  EXPECT_GT(WarningScale(), 0.0f);
  EXPECT_EQ(manager->gameState, GameState::Running);
}

// The uniform lets the first wake-up pass without a loss. It is then taken off, so a second
// wake-up set off by the crate would find a catchable spy and finish the level; a state still
// Running proves that none started.
TEST_F(SleepingGuard, ASecondEntryIntoTheAwakeGuardStartsNothing) {
  spy->HasUniform = true;
  PlaceSpy({0, 0, 0});
  Step(2);
  PastWakeUp();
  spy->HasUniform = false;
  PlaceSpy({0, 0, -50});
  Step(3);
  crate->transform()->set_position({0, 0, 0.5f});
  Step(3);
  PastWakeUp();
  EXPECT_EQ(manager->gameState, GameState::Running);
}

TEST_F(SleepingGuard, ALevelWonDuringTheWakeUpStaysWon) {
  PlaceSpy({0, 0, 0});
  Step(2);
  // The win arrives between waking and the end of the jump, and the loss due at that end must not
  // overwrite it.
  manager->OnGameWin();
  PastWakeUp();
  EXPECT_TRUE(manager->gameResult);
}

class BossMove : public MechanismWorld {
 protected:
  BossMove() {
    bossObject = Volume("Boss", {4, 0, 0});
    boss = bossObject->AddComponent<Boss>();
    Begin();
  }
  GameObject* bossObject = nullptr;
  Boss* boss = nullptr;
};

// The crate stands in the volume for five frames first, and the exact position check shows that it
// moves nothing. The spy is taken out again right after its entry, so the move has to run to its
// end without it.
TEST_F(BossMove, TheSpyMakesItStepForwardAndSinkAwayOthersDoNot) {
  TaggedBody("Crate", "Untagged", {4, 0, 0});
  Step(5);
  EXPECT_EQ(bossObject->transform()->position(), Vector3(4, 0, 0));
  PlaceSpy({4, 0, 0});
  Step(2);
  PlaceSpy({0, 0, -50});
  // The 1.5 frames taken off allow for those already stepped since the spy entered. The sample
  // thus falls close to the end of the step forward, where z is near 2, and not well into the
  // sink.
  StepSeconds(Boss::kStepSeconds - 1.5f * kFrame);
  EXPECT_NEAR(bossObject->transform()->position().z, 2, 0.1f);
  // The sink goes from where the move started, so the step forward is taken back on the way down.
  StepSeconds(Boss::kStepSeconds + 0.1f);
  EXPECT_NEAR(bossObject->transform()->position().y, -10, 1e-3f);
  EXPECT_NEAR(bossObject->transform()->position().z, 0, 1e-3f);
  EXPECT_EQ(manager->gameState, GameState::Running);
}

class PrisonCell : public MechanismWorld {
 protected:
  // Does not call Begin, unlike the other fixtures: the tests first change the player's record or
  // the card, which the cell must find in place when the level starts.
  PrisonCell() {
    cell = Volume("Prison", {0, 0, 5})->AddComponent<Prison>();
    cell->ItemView = Make("Card", cell->gameObject());
  }
  PlayerData& record() { return *manager->PlayerData; }
  Prison* cell = nullptr;
};

// The guard's body enters first and unlocks nothing. The spy then enters, leaves and enters again,
// and the count stays at 1.
TEST_F(PrisonCell, TheSpyGetsOneLockedCardOnceAndOtherBodiesGetNothing) {
  Begin();
  TaggedBody("Guard", "Police", {0, 0, 5});
  Step(3);
  EXPECT_FALSE(record().ItemIsUnlock(ItemType::GUN));
  PlaceSpy({0, 0, 5});
  Step(2);
  EXPECT_TRUE(record().ItemIsUnlock(ItemType::GUN));
  EXPECT_EQ(record().GetItemCount(ItemType::GUN), 1);
  EXPECT_FALSE(cell->ItemView->activeSelf());
  PlaceSpy({0, 0, -50});
  Step(3);
  PlaceSpy({0, 0, 5});
  Step(3);
  EXPECT_EQ(record().GetItemCount(ItemType::GUN), 1);
}

TEST_F(PrisonCell, ACardAlreadyUnlockedIsNotHandedOutAgainAndTheCellStandsEmpty) {
  record().AddItem(ItemType::GUN);
  // Using up the card leaves it unlocked with a count of 0, so a cell that looked at the count
  // instead of the unlocking would hand out another.
  record().UseItem(ItemType::GUN);
  ASSERT_EQ(record().GetItemCount(ItemType::GUN), 0);
  Begin();
  EXPECT_FALSE(cell->ItemView->activeSelf());
  PlaceSpy({0, 0, 5});
  Step(3);
  EXPECT_EQ(record().GetItemCount(ItemType::GUN), 0);
}

TEST_F(PrisonCell, TheCardItHoldsIsTheOneItGives) {
  // Replaces the default, which the first test shows to be GUN; the last check makes sure that the
  // default is not given as well.
  cell->GainItem = ItemType::STEALTH_POTION;
  Begin();
  PlaceSpy({0, 0, 5});
  Step(2);
  EXPECT_EQ(record().GetItemCount(ItemType::STEALTH_POTION), 1);
  EXPECT_FALSE(record().ItemIsUnlock(ItemType::GUN));
}

// What a level designer gets wrong, as the level checker reports it.
class SpecialWiring : public MechanismWorld {};

// ElementsAre fixes the wording, the number and the order of the messages, so a new or reordered
// check in a component shows up here.
TEST_F(SpecialWiring, EachMistakeIsNamedAndAGoodSetupHasNone) {
  GameObject* solid = Make("Solid");
  // A collider that is not a trigger, so having some collider is not enough to satisfy the check.
  solid->AddComponent<BoxCollider>();
  auto* deaf = solid->AddComponent<SleepPolice>();
  deaf->IsRunning = false;
  EXPECT_THAT(
      Faults(*deaf),
      ::testing::ElementsAre("SleepPolice: no trigger collider on its object, so nothing ever wakes the guard",
                             "SleepPolice: SleepEffect is not set, so the guard does not show that it sleeps",
                             "SleepPolice: IsRunning is false, so the guard is awake from the start and never wakes"));
  EXPECT_THAT(Faults(*solid->AddComponent<Boss>()),
              ::testing::ElementsAre("Boss: no trigger collider on its object, so the spy never sets it moving"));
  EXPECT_THAT(Faults(*solid->AddComponent<Prison>()),
              ::testing::ElementsAre("Prison: no trigger collider on its object, so the spy never gets its card",
                                     "Prison: ItemView is not set, so the cell does not show the card it holds"));

  // One trigger volume serves all three components. The sleeper's warning is not assigned here,
  // and that counts as no mistake.
  GameObject* good = Volume("Good", {0, 0, 0});
  auto* sleeper = good->AddComponent<SleepPolice>();
  sleeper->PoliceActionRoot = Make("Figure", good);
  sleeper->SleepEffect = Make("Zzz", good);
  auto* prison = good->AddComponent<Prison>();
  prison->ItemView = Make("Card", good);
  EXPECT_THAT(Faults(*sleeper), ::testing::IsEmpty());
  EXPECT_THAT(Faults(*good->AddComponent<Boss>()), ::testing::IsEmpty());
  EXPECT_THAT(Faults(*prison), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tiptoe::testing
