#pragma once
// Simple particle effects: particles are born at the system (in a cone along its forward, or a
// sphere), move with their start speed under gravity and die after their lifetime. Emission is a
// rate per second plus bursts at given times of each cycle of `duration` seconds. Drawn, when the
// object also has a ParticleSystemRenderer, as camera-facing quads (or quads stretched along the
// velocity) with the renderer's material. Particles live and count in headless runs too.
#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace tiptoe {

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 1;
  bool operator==(const ParticleBurst&) const = default;
};

// {"time": 0, "count": 30}
template <>
struct FieldCodec<ParticleBurst> {
  static bool Load(ParticleBurst& out, const Json& v, FieldContext& ctx);
  static Json Save(const ParticleBurst& v, FieldContext& ctx);
};

enum class ParticleShape { Cone, Sphere };
enum class ParticleSimulationSpace { Local, World };

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  Color color;
};

class ParticleSystem : public Component {
  TIPTOE_COMPONENT(ParticleSystem, Component)
 public:
  // Scene fields (the main, emission and shape settings).
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::white();
  // Colour multiplier at the end of a particle's life (fades when alpha is 0).
  Color endColor = Color::white();
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.0f;  // cone half-angle, degrees
  float shapeRadius = 1.0f;
  uint32_t randomSeed = 0;  // 0: seeded from the object's creation order

  void Play();
  // Stops emitting; living particles fade out as usual.
  void Stop();
  // Stops and removes every particle.
  void StopAndClear();
  void Clear() { particles_.clear(); }
  void Pause() { paused_ = true; }
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);
  // Advances the system as if `seconds` had passed.
  void Simulate(float seconds);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && !paused_ && (looping || cycleTime_ < duration); }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isPaused() const { return paused_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds since Play, within the current cycle.
  float time() const { return cycleTime_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static constexpr int kMaxParticlesLimit = 100000;

 private:
  void Step(float dt);
  void EmitOne();
  float NextRandom();  // 0..1
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool playedOnAwake_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 0;
};

enum class ParticleRenderMode { Billboard, Stretch };

class ParticleSystemRenderer : public Renderer {
  TIPTOE_COMPONENT(ParticleSystemRenderer, Renderer)
 public:
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  // Stretched particles: length = size * lengthScale + speed * velocityScale.
  float lengthScale = 2.0f;
  float velocityScale = 0.0f;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::ParticleShape, {tiptoe::ParticleShape::Cone, "Cone"},
                  {tiptoe::ParticleShape::Sphere, "Sphere"});
TIPTOE_ENUM_NAMES(tiptoe::ParticleSimulationSpace, {tiptoe::ParticleSimulationSpace::Local, "Local"},
                  {tiptoe::ParticleSimulationSpace::World, "World"});
TIPTOE_ENUM_NAMES(tiptoe::ParticleRenderMode, {tiptoe::ParticleRenderMode::Billboard, "Billboard"},
                  {tiptoe::ParticleRenderMode::Stretch, "Stretch"});
