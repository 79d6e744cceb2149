#include "game/guards/draw_sector_solid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/guards/guard_sight.h"
#include "game/guards/police.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(DrawSectorSolid) {
  t.Field("shader", &DrawSectorSolid::shader);
  t.Field("Angle", &DrawSectorSolid::Angle).Range(0, 360);
  t.Field("Radius", &DrawSectorSolid::Radius).Min(0);
  t.Field("BindObject", &DrawSectorSolid::BindObject);
  t.Field("BindPolice", &DrawSectorSolid::BindPolice);
  t.Field("Color", &DrawSectorSolid::Color);
  t.Field("CatchColor", &DrawSectorSolid::CatchColor);
}

namespace {
// Seconds per pulse of the sector while its guard catches the spy.
constexpr float kCatchPulsePeriod = 0.5f;
// After the building's surfaces (2000), before the figures' (2200, see the Guard and Spy materials).
constexpr int kSectorQueue = 2100;
}  // namespace

void DrawSectorSolid::Awake() {
  RayMask = kGuardSightLayers;
  _mesh = std::make_shared<Mesh>();
  fallbackShader_ = Shader::Find("Unlit/Transparent");
}

void DrawSectorSolid::Update() {
  const bool catching = BindPolice && BindPolice->State == PoliceState::CatchPlayer;
  // The fan's rays only shape the picture. Undrawn, the first draw still makes the mesh object, so
  // that a run holds the same objects drawn or not; the rays of later frames are left out, but
  // not the query preparation their first ray would have made at this point of the frame.
  if (!catching && (!go || world()->drawn()))
    ToDrawSectorSolid(transform(), transform()->position(), Angle, Reach());
  else if (!catching && Reach() > 0)
    Physics::PrepareQueries();
  if (!go) return;
  if (BindObject) {
    go->SetActive(BindObject->activeInHierarchy());
    // The bound object rides on the jumping guard; the frozen fan stays on the floor.
    if (!catching) {
      Transform* mesh = go->transform();
      const Vector3 at = mesh->position();
      mesh->set_position(Vector3(at.x, BindObject->transform()->position().y + OffsetY, at.z));
    }
  }
  if (!mr) return;
  if (catching) {
    // The shape stays as last drawn; only the colour pulses, so the alarm reads at a glance.
    const float wave = 0.5f + 0.5f * std::sin(Time::time() * (6.2831853f / kCatchPulsePeriod));
    mr->material()->set_color(tiptoe::Color::Lerp(Color, CatchColor, wave));
  } else if (BindPolice && BindPolice->Alertness > 0) {
    // The spy at the edge of the guard's sight: the fan reddens before the catch.
    mr->material()->set_color(tiptoe::Color::Lerp(Color, CatchColor, BindPolice->Alertness));
  }
}

void DrawSectorSolid::ToDrawSectorSolid(Transform* t, Vector3 center, float angle, float radius) {
  if (!t) return;
  // The fan lies flat on the floor: a guard tipped forward or back still watches along the floor.
  Vector3 forward = t->forward();
  forward.y = 0;
  forward = forward.sqrMagnitude() > 1e-8f ? forward.normalized() : Vector3(0, 0, 1);
  // The rays run level at the height the guard looks from, as its vision test does, so the fan
  // ends where the guard stops seeing and every rim point lies on the floor: a smooth rim, not one
  // notched by whatever low thing a ray dipping to the floor would meet.
  const Police* guard = Guard();
  const float eyeHeight = guard && guard->View ? guard->View->transform()->position().y : t->position().y + 1.0f;
  const Vector3 eye(center.x, eyeHeight, center.z);
  const Transform* guardRoot = guard ? guard->transform() : nullptr;
  // Spread over the whole opening, so the fan reaches as far to one side as to the other.
  const float step = angle / static_cast<float>(kRayCount - 1);

  vertices_.clear();
  vertices_.push_back(center);
  for (int i = 0; i < kRayCount; ++i) {
    const float yaw = step * static_cast<float>(i) - angle / 2.0f;
    const Vector3 direction = Quaternion::AngleAxis(yaw, Vector3::up()) * forward;
    vertices_.push_back(center + direction * SightReach(eye, direction, radius, guardRoot));
  }
  CreateMesh(vertices_);
}

float DrawSectorSolid::Reach() const {
  // The fan shows the guard's sight, so its length is the guard's range, stated once on the guard.
  const Police* guard = Guard();
  return guard ? guard->CheckDistance : Radius;
}

const Police* DrawSectorSolid::Guard() const {
  if (BindPolice) return BindPolice.get();
  return gameObject()->GetComponentInParent<Police>();
}

GameObject* DrawSectorSolid::CreateMesh(const std::vector<Vector3>& vertices) {
  const int n = static_cast<int>(vertices.size());
  if (n < 3) return go.get();
  if (triangles.empty()) triangles.assign(static_cast<size_t>(3 * n - 6), 0);
  // The list keeps the size of the first draw; a later draw fills what fits.
  const int fan = std::min(n - 2, static_cast<int>(triangles.size() / 3));
  for (int k = 0; k < fan; ++k) {
    triangles[static_cast<size_t>(3 * k)] = 0;
    triangles[static_cast<size_t>(3 * k + 1)] = k + 1;
    triangles[static_cast<size_t>(3 * k + 2)] = k + 2;
  }
  if (!go) {
    GameObject* created = world()->CreateGameObject("mesh");
    created->transform()->set_position(Vector3(0, 0.1f, 0));
    go = created;
    mf = created->AddComponent<MeshFilter>();
    mr = created->AddComponent<MeshRenderer>();
    // Drawn right after the building and over it, so door frames and walls in front never hide
    // the floor the guard watches; the figures (queued later) still stand on top of it.
    const std::shared_ptr<Material>& material = mr->material();
    material->SetFloat("_ZTest", Material::kZTestAlways);
    material->set_renderQueue(kSectorQueue);
  }
  _mesh->SetVertices(vertices);
  _mesh->SetTriangles(triangles);
  if (mf && mf->sharedMesh() != _mesh) mf->set_mesh(_mesh);
  if (mr) {
    const std::shared_ptr<Material>& material = mr->material();
    material->set_shader(shader ? shader : fallbackShader_);
    material->set_color(Color);
  }
  return go.get();
}

}  // namespace tiptoe
