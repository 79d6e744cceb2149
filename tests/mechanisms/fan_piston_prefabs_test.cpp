// The fan and piston prefabs as levels place them: wired to their own parts, and looking like what
// they do (a spinning rotor and an air stream while the fan runs; a head that shoots out and back).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/config/assets/env_config_asset.h"
#include "game/mechanisms/scale_trap.h"
#include "game/mechanisms/scale_trap_switch.h"
#include "game/mechanisms/strike_object.h"
#include "game/mechanisms/wind.h"
#include "game/mechanisms/wind_stream.h"
#include "game/mechanisms/wind_switch.h"
#include "game/mechanisms/wind_trap.h"
#include "tests/support/prefab_fixture.h"

namespace tiptoe::testing {
namespace {

using FanPistonPrefabs = PrefabFixture;

TEST_F(FanPistonPrefabs, TheFanBlowsThroughItsOwnStreamAndItsPlateSwitchesIt) {
  GameObject* go = Load("Fan");
  ASSERT_NE(go, nullptr);
  auto* trap = go->GetComponentInChildren<WindTrap>(true);
  ASSERT_NE(trap, nullptr);
  ASSERT_TRUE(trap->Fengshan);
  ASSERT_TRUE(trap->Wind);
  EXPECT_TRUE(trap->Fengshan->IsChildOf(go->transform()));
  auto* wind = trap->Wind->GetComponentInChildren<Wind>(true);
  ASSERT_NE(wind, nullptr);
  EXPECT_NE(wind->gameObject(), trap->Wind.get());
  EXPECT_TRUE(wind->GetComponent<Collider>()->isTrigger);
  EXPECT_TRUE(wind->TheEnvConfig);
  auto* plate = go->GetComponentInChildren<WindSwitch>(true);
  ASSERT_NE(plate, nullptr);
  ASSERT_EQ(plate->Traps.size(), 1u);
  EXPECT_EQ(plate->Traps[0].get(), trap);
  EXPECT_TRUE(Faults(*trap).empty());
  EXPECT_TRUE(Faults(*wind).empty());
  EXPECT_TRUE(Faults(*plate).empty());

  Step();
  EXPECT_FALSE(trap->IsRunning);
  EXPECT_FALSE(trap->Wind->activeInHierarchy());
  trap->Switch();
  StepSeconds(0.5f);
  // Downwind is along the fan's own x axis, the axis its rotor turns about.
  EXPECT_GT(wind->Direction.x, 0.5f);
  auto* stream = trap->Wind->GetComponentInChildren<ParticleSystem>();
  ASSERT_NE(stream, nullptr);
  EXPECT_GT(stream->particleCount(), 5);
  for (const Particle& p : stream->particles()) EXPECT_GT(p.velocity.z, 0) << "the air leaves the fan";
}

TEST_F(FanPistonPrefabs, TheAirFliesAtTheSpeedTheWindDrivesABodyAndCrossesTheVolume) {
  struct Case {
    float force;
    float factor;
  };
  for (Case c : {Case{3, 1}, Case{3, 2}, Case{6, 1}}) {
    GameObject* go = Load("Fan");
    ASSERT_NE(go, nullptr);
    auto* wind = go->GetComponentInChildren<Wind>(true);
    auto* stream = go->GetComponentInChildren<WindStream>(true);
    ASSERT_NE(stream, nullptr);
    wind->Force = c.force;
    auto tuning = std::make_shared<EnvConfigAsset>();
    tuning->config.WindEffectFactor = c.factor;
    wind->TheEnvConfig = tuning;
    go->GetComponentInChildren<WindTrap>(true)->IsRunning = true;
    Step();
    auto* particles = stream->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // The prefab's downwind point is a metre from the volume: the drive speed is force x factor.
    EXPECT_NEAR(particles->startSpeed, c.force * c.factor, 1e-3f);
    EXPECT_NEAR(particles->startSpeed * particles->startLifetime, stream->Length, 1e-3f);
    world.Destroy(go);
    Step();
  }
}

TEST_F(FanPistonPrefabs, ThePistonHeadShootsOutAlongTheTrapsAxisAndComesBack) {
  GameObject* go = Load("Piston");
  ASSERT_NE(go, nullptr);
  auto* trap = go->GetComponentInChildren<ScaleTrap>(true);
  ASSERT_NE(trap, nullptr);
  ASSERT_TRUE(trap->Rig);
  ASSERT_EQ(trap->StrikeObjects.size(), 1u);
  EXPECT_EQ(trap->StrikeObjects[0]->gameObject(), trap->Rig.get());
  auto* body = trap->Rig->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  ASSERT_NE(trap->Rig->GetComponent<Collider>(), nullptr);
  EXPECT_FALSE(trap->Rig->GetComponent<Collider>()->isTrigger);
  auto* plate = go->GetComponentInChildren<ScaleTrapSwitch>(true);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->Trap.get(), trap);
  EXPECT_TRUE(Faults(*trap).empty());
  EXPECT_TRUE(Faults(*plate).empty());

  Step();
  const Vector3 rest = trap->Rig->transform()->position();
  trap->StartScale();
  float reach = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    reach = std::max(reach, trap->Rig->transform()->position().x - rest.x);
  }
  // A full push carries the head well across a corridor, then home again.
  EXPECT_GT(reach, 1.4f);
  EXPECT_LT(reach, 2.0f);
  EXPECT_FALSE(trap->IsRunning);
  EXPECT_NEAR(trap->Rig->transform()->position().x, rest.x, 1e-3f);
}

}  // namespace
}  // namespace tiptoe::testing
