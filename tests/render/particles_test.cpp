/*
 * Steps particle systems through simulated time and checks how many particles are alive, when
 * emission ends and how particles move. Systems come from MakeSystem() with neutral settings, and
 * a test then changes the fields it is about before playing or stepping.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe {
namespace {

class ParticlesTest : public testing::SceneFixture {
 protected:
  ParticleSystem* MakeSystem(bool playOnAwake) {
    GameObject* go = world.CreateLoading("Effect");
    auto* ps = go->AddComponent<ParticleSystem>();
    // The fields are set before AwakeLoaded(), so playOnAwake has its value when the system wakes.
    // The long lifetime keeps counts equal to what was emitted, and the zero rate leaves emission
    // to bursts.
    ps->playOnAwake = playOnAwake;
    ps->startLifetime = 10;
    ps->rateOverTime = 0;
    world.AwakeLoaded({go});
    return ps;
  }
};

TEST_F(ParticlesTest, RateOverTimeEmitsThatManyPerSecond) {
  ParticleSystem* ps = MakeSystem(true);
  ps->rateOverTime = 30;
  EXPECT_TRUE(ps->isPlaying());
  StepSeconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  StepSeconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 60, 1);
}

TEST_F(ParticlesTest, BurstsFireOncePerCycleAndMaxParticlesCaps) {
  ParticleSystem* ps = MakeSystem(false);
  ps->duration = 1;
  ps->bursts = {{0, 5}, {0.5f, 7}};
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 5);  // the burst at 0 is there at once
  StepSeconds(0.6f);
  EXPECT_EQ(ps->particleCount(), 12);
  StepSeconds(0.5f);  // into the second cycle
  // At 1.1 s the second cycle has repeated its first burst: 12 + 5 = 17.
  EXPECT_EQ(ps->particleCount(), 17);
  ps->maxParticles = 20;
  StepSeconds(1.0f);
  // By 2.1 s the bursts of 7 and 5 would bring the total to 29, so the cap of 20 holds.
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticlesTest, StopEndsEmissionAndParticlesDieAfterTheirLifetime) {
  ParticleSystem* ps = MakeSystem(false);
  ps->startLifetime = 0.5f;
  ps->rateOverTime = 20;
  ps->Play();
  StepSeconds(0.25f);
  int alive = ps->particleCount();
  EXPECT_GT(alive, 0);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  Step();
  EXPECT_LE(ps->particleCount(), alive);
  StepSeconds(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  // Play again starts a new cycle.
  ps->Play();
  StepSeconds(0.25f);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, AOneShotStopsPlayingWhenItsLastParticleDies) {
  ParticleSystem* ps = MakeSystem(false);
  ps->looping = false;
  ps->duration = 0.2f;
  ps->startLifetime = 0.3f;
  ps->bursts = {{0, 10}};
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 10);
  StepSeconds(0.25f);
  EXPECT_TRUE(ps->isPlaying());
  // At 0.25 s the 0.2 s duration is over but the particles live until 0.3 s, so the system still
  // counts as playing.
  EXPECT_FALSE(ps->isEmitting());
  StepSeconds(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticlesTest, ParticlesMoveAlongTheConeWithTheirStartSpeedAndSize) {
  ParticleSystem* ps = MakeSystem(false);
  ps->shapeAngle = 0;
  ps->shapeRadius = 0;
  ps->startSpeed = 2;
  ps->startSize = 0.4f;
  ps->Emit(3);
  StepSeconds(0.5f);
  ASSERT_EQ(ps->particleCount(), 3);
  for (const Particle& p : ps->particles()) {
    EXPECT_NEAR(p.position.z, 2 * p.age, 1e-3);
    EXPECT_FLOAT_EQ(p.size, 0.4f);
  }
}

}  // namespace
}  // namespace tiptoe
