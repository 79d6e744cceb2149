// The spy's gun: one shot per arming at the last guard in the list that is awake, in range and in
// a clear line; the bullet's flight, its shock on arrival, and a target that is gone or knocked
// out before the bullet gets there.
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/player/bullet.h"
#include "tests/mechanisms/mechanism_world.h"

namespace tiptoe::testing {
namespace {

// Adds a gun, a bullet and a muzzle to the spy of the base world. This happens in the constructor,
// so spyObject and spy have to exist once the base constructor is done. Gun and bullet start
// inactive, so a test that finds them active knows that arming or firing switched them on.
class Gun : public MechanismWorld {
 protected:
  Gun() {
    PlaceSpy({0, 0, 0});
    gun = Make("Gun", spyObject);
    gun->SetActive(false);
    GameObject* bulletObject = Make("Bullet", spyObject);
    GameObject* muzzle = Make("Muzzle", spyObject);
    muzzle->transform()->set_localPosition({0, 0.8f, 0.4f});
    bullet = bulletObject->AddComponent<Bullet>();
    bullet->ResetTransform = muzzle->transform();
    bullet->Tail = bulletObject->AddComponent<TrailRenderer>();
    bulletObject->SetActive(false);
    spy->ViewGun = gun;
    spy->Bullet = bullet;
  }
  Police* GuardAt(const std::string& name, Vector3 at) { return MakeGuard(name, at).police; }
  GameObject* Wall(Vector3 at, bool trigger = false) {
    GameObject* wall = Make("Wall");
    wall->transform()->set_position(at);
    auto* box = wall->AddComponent<BoxCollider>();
    box->size = {4, 4, 0.5f};
    box->isTrigger = trigger;
    return wall;
  }
  // Arms the spy and runs the frame in which it looks for a target.
  void ArmAndLook() {
    spy->OnUseItemCard(ItemType::GUN);
    Step();
  }

  GameObject* gun = nullptr;
  Bullet* bullet = nullptr;
};

// Pins the edge of the search: at 15 no shot is fired, at 14.9 it is. IsPoliceInMyGunRange on its
// own accepts 15, as the last test shows. Waiting ten more frames does not use up the arming.
TEST_F(Gun, WithNobodyInRangeTheSpyStaysArmedAndFiresTheFirstFrameAGuardQualifies) {
  Police* guard = GuardAt("Guard", {0, 3, 15});  // exactly at the range, height aside
  Begin();
  ArmAndLook();
  Step(10);
  EXPECT_TRUE(spy->IsEquipGun);
  EXPECT_TRUE(gun->activeSelf());
  EXPECT_FALSE(bullet->IsRunning);
  guard->View->transform()->set_position({0, 3, 14.9f});
  Step();
  EXPECT_FALSE(spy->IsEquipGun);
  EXPECT_TRUE(bullet->IsRunning);
  EXPECT_TRUE(bullet->gameObject()->activeSelf());
  EXPECT_EQ(bullet->Target(), static_cast<GunTarget*>(guard));
  EXPECT_TRUE(joy->BulletInFlight);
}

TEST_F(Gun, TheGuardIsShockedHalfASecondAfterTheShotAndTheGunHidesASecondAfter) {
  Police* guard = GuardAt("Guard", {6, 0, 0});
  Begin();
  ArmAndLook();
  ASSERT_TRUE(bullet->IsRunning);
  EXPECT_NEAR(spy->transform()->forward().x, 1, 1e-3f) << "the spy turns to its target";
  const Vector3 start = bullet->PosBegin;
  // Half of the half-second flight, so x should be midway between start and target: from a start
  // at 0 it would be 3.
  StepSeconds(0.25f);
  EXPECT_NEAR(bullet->transform()->position().x, (start.x + 6) / 2, 0.15f);
  EXPECT_NEAR(bullet->transform()->position().y, start.y, 1e-4f) << "the bullet flies level";
  EXPECT_EQ(guard->State, PoliceState::Normal);
  // Now 0.55 s after the shot, just past the arrival; the next step brings it to 1.05 s, just past
  // the hiding of the gun.
  StepSeconds(0.3f);
  EXPECT_FALSE(bullet->IsRunning);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_EQ(guard->State, PoliceState::Shock);
  EXPECT_FALSE(joy->BulletInFlight);
  EXPECT_TRUE(gun->activeSelf());
  StepSeconds(0.5f);
  EXPECT_FALSE(gun->activeSelf());
}

TEST_F(Gun, OneShotPerArmingHoweverOftenTheCardIsUsedBeforeIt) {
  Police* first = GuardAt("First", {5, 0, 0});
  Begin();
  spy->OnUseItemCard(ItemType::GUN);
  spy->OnEquipGun();
  Step();
  ASSERT_EQ(bullet->Target(), static_cast<GunTarget*>(first));
  // Long enough for the first bullet to land and the gun to hide, so neither can be what keeps the
  // second guard from being shot.
  StepSeconds(1.0f);
  Police* second = GuardAt("Second", {-5, 0, 0});
  StepSeconds(1.0f);
  EXPECT_EQ(second->State, PoliceState::Normal);
  EXPECT_FALSE(spy->IsEquipGun);
}

TEST_F(Gun, WallsBlockTheLineButTriggersGuardsAndFragmentsDoNot) {
  struct Case {
    const char* what;
    bool trigger;
    const char* tag;
    bool fires;
  };
  for (const Case& c : {Case{"wall", false, "Untagged", false}, Case{"trigger volume", true, "Untagged", true},
                        Case{"fragment", false, "Fragment", true}}) {
    SCOPED_TRACE(c.what);
    Police* guard = GuardAt("Guard", {0, 0, 8});
    // The box is 0.5 deep, so it fills z from 3.75 to 4.25, between the spy at 0 and the guard at
    // 8. Its centre is at the muzzle's height of 0.8.
    GameObject* between = Wall({0, 0.8f, 4}, c.trigger);
    between->set_tag(c.tag);
    Step();
    manager->SetState(GameState::Running);
    ArmAndLook();
    EXPECT_EQ(bullet->IsRunning, c.fires);
    world.Destroy(guard->gameObject());
    world.Destroy(between);
    // The wall case fires nothing and leaves the spy armed, which would carry over into the next
    // case. The wait below outlasts a flight, so IsRunning cannot still be true from an earlier
    // shot.
    spy->IsEquipGun = false;
    StepSeconds(0.6f);
  }
}

// Distance does not rank the targets: Far, made after Near, wins at 10 against 2. Out was made
// last and is in range, but its Death state rules it out.
TEST_F(Gun, TheLaterQualifyingGuardInTheListIsShotNeverAKnockedOutOne) {
  Police* near = GuardAt("Near", {0, 0, 2});
  Police* far = GuardAt("Far", {0, 0, 10});  // behind Near, which does not block the line
  Police* out = GuardAt("Out", {3, 0, 0});
  out->State = PoliceState::Death;
  Begin();
  ArmAndLook();
  EXPECT_EQ(bullet->Target(), static_cast<GunTarget*>(far));
  EXPECT_NE(bullet->Target(), static_cast<GunTarget*>(near));
}

TEST_F(Gun, ATargetKnockedOutInFlightStaysKnockedOut) {
  Police* guard = GuardAt("Guard", {0, 0, 6});
  Begin();
  ArmAndLook();
  ASSERT_TRUE(bullet->IsRunning);
  // The state changes while the bullet is under way. Its arrival must not replace Death with
  // Shock, though the flight still ends and the bullet is hidden.
  guard->ChangeState(PoliceState::Death);
  StepSeconds(0.6f);
  EXPECT_FALSE(bullet->IsRunning);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_EQ(guard->State, PoliceState::Death);
}

TEST_F(Gun, ATargetGoneInFlightEndsTheFlightQuietly) {
  Police* guard = GuardAt("Guard", {0, 0, 6});
  Begin();
  ArmAndLook();
  ASSERT_TRUE(bullet->IsRunning);
  // From here on the guard pointer must not be read; the test looks only at the bullet and the
  // spy. Losing the target does not arm the spy again.
  world.Destroy(guard->gameObject());
  StepSeconds(0.6f);
  EXPECT_FALSE(bullet->IsRunning);
  EXPECT_FALSE(bullet->gameObject()->activeSelf());
  EXPECT_FALSE(spy->IsEquipGun);
}

TEST_F(Gun, RangeIsMeasuredOnTheFloorPlanFromTheAvatar) {
  // 9 and 12 give the square root of 225, which is 15. With the height of 20 counted in, it would
  // be 25 and out of range.
  Police* guard = GuardAt("Guard", {9, 20, 12});  // 15 away on the floor plan
  Begin();
  EXPECT_TRUE(spy->IsPoliceInMyGunRange(guard));
  spy->GunDistance = 14.9f;
  EXPECT_FALSE(spy->IsPoliceInMyGunRange(guard));
  EXPECT_FALSE(spy->IsPoliceInMyGunRange(nullptr));
}

}  // namespace
}  // namespace tiptoe::testing
