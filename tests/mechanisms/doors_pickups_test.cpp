// Keys, key doors, the uniform and the gift box, played with the spy's own body.
#include <gtest/gtest.h>

#include "game/mechanisms/key_door.h"
#include "game/mechanisms/pickups.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

// Plays a key door and pickups by putting the spy's body where it touches them and stepping the
// world. Touching a key sets HasKey on the spy, and the door uses up that flag when the spy enters
// its volume. Some tests set the flag or call OnTriggerEnter themselves to reach a state without
// walking. Gift boxes also go through the player record, which outlives a single box.
class KeyDoors : public MechanismWorld {
 protected:
  void SetUp() override {
    GameObject* root = Make("KeyDoor");
    doorVolume = root->AddComponent<BoxCollider>();
    doorVolume->isTrigger = true;
    // The volume reaches z = -1.5 while the leaf's near face is at z = -0.25, so a spy coming from
    // negative z is inside the volume before the leaf stops it.
    doorVolume->size = {4, 2, 3};
    door = root->AddComponent<KeyDoor>();
    gate = Make("GatePost", root);
    GameObject* leaf = Make("Leaf", root);
    auto* blocker = leaf->AddComponent<BoxCollider>();
    blocker->size = {4, 2, 0.5f};
    hint = Make("Hint", root);
    hint->SetActive(false);
    door->GatePost = gate;
    door->WaitOpenEffect = hint;
    door->Colliders = {Ref<Collider>(blocker)};
    key = AddKey("Key", {10, 0, -5});
  }
  GameObject* AddKey(const std::string& name, Vector3 at) {
    GameObject* k = Volume(name, at, {1, 1, 1});
    k->AddComponent<Key>();
    return k;
  }
  void Walk(Vector3 from, Vector3 velocity, float seconds) {
    PlaceSpy(from);
    spyBody->set_velocity(velocity);
    StepSeconds(seconds);
    // Stops the spy, so it does not drift on during steps that follow the walk.
    spyBody->set_velocity({});
  }
  BoxCollider* doorVolume = nullptr;
  KeyDoor* door = nullptr;
  GameObject* gate = nullptr;
  GameObject* hint = nullptr;
  GameObject* key = nullptr;
};

TEST_F(KeyDoors, WithoutAKeyTheSpyIsBlockedAndNoHintShows) {
  Begin();
  // Unhindered, 4 s at 2 m/s would carry the spy from z = -5 to z = 3.
  Walk({0, 0, -5}, {0, 0, 2}, 4.0f);
  EXPECT_LT(spyObject->transform()->position().z, -0.4f);
  EXPECT_FALSE(door->IsOpened);
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(KeyDoors, TheKeyShowsTheHintAndWalkingInOpensTheDoorAndUsesTheKey) {
  Begin();
  PlaceSpy(key->transform()->position());
  Step(3);
  EXPECT_TRUE(spy->HasKey);
  EXPECT_FALSE(key->activeSelf());
  EXPECT_TRUE(hint->activeSelf());

  Walk({0, 0, -5}, {0, 0, 2}, 0.5f);
  EXPECT_FALSE(door->IsOpened) << "not yet in the volume";
  // The first leg ended near z = -4. Another 1.5 s brings the spy to about z = -1, inside the
  // volume but short of the leaf.
  Walk(spyObject->transform()->position(), {0, 0, 2}, 1.5f);
  EXPECT_TRUE(door->IsOpened);
  EXPECT_FALSE(spy->HasKey);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(door->Colliders[0]->enabled());
  StepSeconds(0.6f);
  EXPECT_NEAR(gate->transform()->localPosition().z, -4.5f, 1e-4f);

  // Through the open door the spy walks on.
  Walk(spyObject->transform()->position(), {0, 0, 2}, 2.0f);
  EXPECT_GT(spyObject->transform()->position().z, 1.0f);
}

TEST_F(KeyDoors, AnOpenedDoorDoesNotTakeTheKeyForTheNextDoor) {
  Begin();
  // The flag and the direct call open the door without the spy standing in its volume, so the
  // later placement at the origin is a fresh entry.
  spy->HasKey = true;
  door->OnTriggerEnter(spyCollider);
  ASSERT_TRUE(door->IsOpened);
  GameObject* second = AddKey("SecondKey", {-10, 0, -5});
  PlaceSpy(second->transform()->position());
  Step(3);
  ASSERT_TRUE(spy->HasKey);
  PlaceSpy({0, 0, 0});
  Step(3);
  EXPECT_TRUE(spy->HasKey);
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(KeyDoors, OnlyTheSpyPicksUpAKeyAndADoorWithoutHintStillOpens) {
  Guard guard = MakeGuard("Guard");
  door->WaitOpenEffect = nullptr;
  Begin();
  guard.body->transform()->set_position(key->transform()->position());
  Step(3);
  EXPECT_TRUE(key->activeSelf());
  EXPECT_FALSE(spy->HasKey);
  // With the key in hand, the guard's refusal below comes from who entered, not from a missing
  // key.
  spy->HasKey = true;
  door->OnTriggerEnter(ColliderOf(guard.body));
  EXPECT_FALSE(door->IsOpened);
  door->OnTriggerEnter(spyCollider);
  EXPECT_TRUE(door->IsOpened);
}

using Pickups = MechanismWorld;

TEST_F(Pickups, TheUniformDisguisesTheSpyAndDisappears) {
  GameObject* uniform = Volume("Uniform", {0, 0, 0}, {1, 1, 1});
  uniform->AddComponent<Uniform>();
  Begin();
  PlaceSpy({0, 0, 0});
  Step(3);
  EXPECT_TRUE(spy->HasUniform);
  EXPECT_FALSE(spy->CanBeCatched());
  EXPECT_FALSE(uniform->activeSelf());
}

TEST_F(Pickups, AGiftBoxGivesOneChanceAndIsGoneOnTheRetryOfTheSameLevel) {
  GameObject* box = Volume("GiftBox", {0, 0, 0}, {1, 1, 1});
  box->AddComponent<GiftBox>();
  PlayerData& record = *manager->PlayerData;
  const int chancesBefore = record.chance;
  Begin();
  ASSERT_TRUE(box->activeSelf());
  PlaceSpy({0, 0, 0});
  Step(3);
  EXPECT_EQ(spy->GiftCount, 1);
  EXPECT_EQ(record.chance, chancesBefore + 1);
  EXPECT_FALSE(box->activeSelf());

  // The retried level builds its gift box again; the record still says this level's chance is won.
  GameObject* again = Volume("GiftBoxAgain", {5, 0, 0}, {1, 1, 1});
  again->AddComponent<GiftBox>();
  // The spy is not touching this box: the record alone hides it.
  Step();
  EXPECT_FALSE(again->activeSelf());

  // The next level offers one again.
  record.LevelReset();
  // Built after the reset, so the box finds this level's chance not yet won.
  GameObject* next = Volume("GiftBoxNext", {5, 0, 5}, {1, 1, 1});
  next->AddComponent<GiftBox>();
  Step();
  EXPECT_TRUE(next->activeSelf());
}

}  // namespace
}  // namespace tiptoe::testing
