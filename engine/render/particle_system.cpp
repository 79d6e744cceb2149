/*
 * Simulates particles on the CPU and maps their settings and bursts to and from scene JSON. Update
 * passes the frame's delta time to Step, and Simulate passes it small slices. Step first moves and
 * removes living particles, then turns the time into births through Emit and EmitOne. Play resets
 * the cycle clock, the emission carry and the start delay that Step goes on to use up. Births draw
 * from one random state, so the order of NextRandom calls decides what a seed produces.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace tiptoe {

bool FieldCodec<ParticleBurst>::Load(ParticleBurst& out, const Json& v, FieldContext& ctx) {
  if (!v.is_object()) return ctx.Fail("expected a burst {\"time\": seconds, \"count\": particles}"), false;
  // Starting from the defaults means a missing key leaves time 0 or count 1, whatever `out` held
  // before.
  out = {};
  for (auto& [key, value] : v.items()) {
    if (key == "time") {
      if (!FieldCodec<float>::Load(out.time, value, ctx)) return false;
      if (out.time < 0) return ctx.Fail("burst time must not be negative"), false;
    } else if (key == "count") {
      if (!FieldCodec<int>::Load(out.count, value, ctx)) return false;
      if (out.count < 0 || out.count > ParticleSystem::kMaxParticlesLimit)
        return ctx.Fail("burst count must be 0 to " + std::to_string(ParticleSystem::kMaxParticlesLimit)), false;
    } else {
      return ctx.Fail("unknown burst key \"" + key + "\""), false;
    }
  }
  return true;
}

Json FieldCodec<ParticleBurst>::Save(const ParticleBurst& v, FieldContext&) {
  return Json{{"time", v.time}, {"count", v.count}};
}

// The field names are keys in scene files, so renaming one breaks scenes that use it. Step and
// EmitOne still clamp several of these values, since the fields are public and code can set them
// directly.
TIPTOE_DEFINE_COMPONENT(ParticleSystem) {
  t.Field("duration", &ParticleSystem::duration).Min(0);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("startDelay", &ParticleSystem::startDelay).Min(0);
  t.Field("startLifetime", &ParticleSystem::startLifetime).Min(0);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize).Min(0);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("endColor", &ParticleSystem::endColor);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier);
  t.Field("maxParticles", &ParticleSystem::maxParticles).Min(0);
  t.Field("simulationSpace", &ParticleSystem::simulationSpace);
  t.Field("rateOverTime", &ParticleSystem::rateOverTime).Min(0);
  t.Field("bursts", &ParticleSystem::bursts);
  t.Field("shape", &ParticleSystem::shape);
  t.Field("shapeAngle", &ParticleSystem::shapeAngle).Range(0, 90);
  t.Field("shapeRadius", &ParticleSystem::shapeRadius).Min(0);
  t.Field("randomSeed", &ParticleSystem::randomSeed);
  t.Method("Play", &ParticleSystem::Play);
  t.Method("Stop", &ParticleSystem::Stop);
  t.Method("Clear", &ParticleSystem::Clear);
}

TIPTOE_DEFINE_COMPONENT(ParticleSystemRenderer) {
  t.Field("renderMode", &ParticleSystemRenderer::renderMode);
  t.Field("lengthScale", &ParticleSystemRenderer::lengthScale);
  t.Field("velocityScale", &ParticleSystemRenderer::velocityScale);
}

void ParticleSystem::Awake() {
  // A private stream: effects must not disturb the game's shared random sequence.
  rng_ = randomSeed != 0 ? randomSeed : 0x9E3779B9u;
}

void ParticleSystem::OnEnable() {
  // The flag lets this start the system once; enabling the component again later does not restart
  // it.
  if (playOnAwake && !playedOnAwake_) {
    playedOnAwake_ = true;
    Play();
  }
}

void ParticleSystem::Play() {
  paused_ = false;
  // On a system that is already playing, Play only lifts a pause; the clock, carry and delay stay
  // as they are.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  delayLeft_ = std::max(0.0f, startDelay);
  // Bursts at time 0 go out at once, so that a burst played this frame is visible this frame.
  if (delayLeft_ <= 0)
    for (const auto& b : bursts)
      if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop() {
  playing_ = false;
  paused_ = false;
}

void ParticleSystem::StopAndClear() {
  Stop();
  particles_.clear();
}

float ParticleSystem::NextRandom() {
  // xorshift32
  if (rng_ == 0) rng_ = 0x9E3779B9u;
  // The shifts would keep a zero state at zero, hence the check before them. Dividing the top 24
  // bits by 2^24 is exact in a float, so the result can be 0 but never reaches 1.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// At the cap a birth is dropped, not postponed, and no random numbers are drawn for it.
void ParticleSystem::EmitOne() {
  const int cap = std::clamp(maxParticles, 0, kMaxParticlesLimit);
  if (static_cast<int>(particles_.size()) >= cap) return;
  Particle p;
  Vector3 direction;
  if (shape == ParticleShape::Sphere) {
    // An even z in -1..1 with an even angle spreads directions evenly over the sphere. The cube
    // root does the same for the volume: a draw of 0.125 gives half the radius, which encloses an
    // eighth of the volume. Particles fly straight out from the centre.
    float z = NextRandom() * 2.0f - 1.0f;
    float a = NextRandom() * 2.0f * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = {r * std::cos(a), r * std::sin(a), z};
    p.position = direction * (shapeRadius * std::cbrt(NextRandom()));
  } else {
    // The cone opens along local z. Square roots keep births from crowding the axis and the disc's
    // centre: with a 25 degree angle, a draw of 0.25 tilts by 12.5 degrees. The same angle `a`
    // serves tilt and position, so particles lean away from the axis.
    float half = Mathf::Clamp(shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad;
    float theta = half * std::sqrt(NextRandom());
    float a = NextRandom() * 2.0f * Mathf::PI;
    direction = {std::sin(theta) * std::cos(a), std::sin(theta) * std::sin(a), std::cos(theta)};
    float r = shapeRadius * std::sqrt(NextRandom());
    p.position = {r * std::cos(a), r * std::sin(a), 0};
  }
  p.velocity = direction * startSpeed;
  // World particles are converted once, at birth, so moving the object later does not drag them
  // along.
  if (simulationSpace == ParticleSimulationSpace::World) {
    const Transform* t = transform();
    p.position = t->TransformPoint(p.position);
    p.velocity = t->TransformDirection(p.velocity);
  }
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0) return;
  // Age and move the living particles.
  Vector3 gravity{0, -9.81f * gravityModifier, 0};
  // Local particles turn with the object, so world-down is rotated into its space to keep them
  // falling downwards in the world.
  if (simulationSpace == ParticleSimulationSpace::Local)
    gravity = Quaternion::Inverse(transform()->rotation()) * gravity;
  // This runs before the playing check, so particles go on moving and dying after Stop. Velocity
  // changes first, and the move uses the new velocity.
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());

  if (!playing_ || paused_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // The part of the step beyond the delay counts as emission time: with 0.1 s left and a 0.25 s
    // step, 0.15 s remains to emit in.
    dt = -delayLeft_;
    delayLeft_ = 0;
    for (const auto& b : bursts)
      if (b.time <= 0) Emit(b.count);
  }
  const float length = std::max(duration, 0.05f);
  float remaining = dt;
  // Each pass stops at the end of a cycle. With a duration of 5, a clock at 4.9 and a step of 0.3,
  // it covers 0.1 s, wraps, then covers 0.2 s.
  while (remaining > 0) {
    const float from = cycleTime_;
    const float step = std::min(remaining, length - from);
    const float to = from + step;
    // The carry keeps fractions of a particle between steps: at rate 10 and steps of 0.0625 s, the
    // first adds 0.625 and emits none, the second reaches 1.25, emits one and keeps 0.25.
    emitCarry_ += std::max(rateOverTime, 0.0f) * step;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    // Excluding `from` and including `to` keeps a burst on a step boundary from firing twice. Time
    // 0 is therefore never matched here and is handled where a cycle starts.
    for (const auto& b : bursts)
      if (b.time > from && b.time <= to) Emit(b.count);
    remaining -= step;
    cycleTime_ = to;
    if (cycleTime_ >= length - 1e-6f) {
      if (!looping) {
        // Emission is over; the system stays "playing" until its last particle dies.
        cycleTime_ = length;
        if (particles_.empty()) playing_ = false;
        return;
      }
      cycleTime_ = 0;
      for (const auto& b : bursts)
        if (b.time <= 0) Emit(b.count);
    }
    // The step is not positive when the clock already stood at or past the cycle's end, as after
    // shortening `duration`; the loop must not go on from there.
    if (step <= 0) break;
  }
}

void ParticleSystem::Simulate(float seconds) {
  // Long simulations go in small steps so that particles age and move as they would per frame.
  while (seconds > 0) {
    float dt = std::min(seconds, 1.0f / 30.0f);
    Step(dt);
    seconds -= dt;
  }
}

void ParticleSystem::Update() {
  if (!world()) return;
  Step(world()->deltaTime());
  // The same end test as in Step, also reached when Step returned early, as with a zero delta
  // time.
  if (playing_ && !looping && cycleTime_ >= std::max(duration, 0.05f) && particles_.empty()) playing_ = false;
}

}  // namespace tiptoe
