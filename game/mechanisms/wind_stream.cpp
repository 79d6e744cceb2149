#include "game/mechanisms/wind_stream.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/mechanisms/wind.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(WindStream) {
  t.Field("Source", &WindStream::Source).Required();
  t.Field("Length", &WindStream::Length).Min(0.1);
}

namespace {
// A stream too slow to see still drifts, rather than hanging in the air for ever.
constexpr float kSlowestStream = 0.3f;
}  // namespace

float WindStream::DriveSpeed() const {
  const Wind* wind = Source.get();
  if (!wind || !wind->WindDirection) return 0.0f;
  // The wind works out its own direction on its first frame, which may come after this one.
  Vector3 reach = wind->WindDirection->position() - wind->transform()->position();
  reach.y = 0;
  return reach.magnitude() * wind->EffectiveForce();
}

void WindStream::Start() {
  auto* particles = gameObject()->GetComponent<ParticleSystem>();
  if (!particles) return;
  const float speed = std::max(DriveSpeed(), kSlowestStream);
  particles->startSpeed = speed;
  particles->startLifetime = Length / speed;
}

void WindStream::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  if (!gameObject()->GetComponent<ParticleSystem>())
    problems.push_back("WindStream: no ParticleSystem on its object, so no air shows");
}

}  // namespace tiptoe
