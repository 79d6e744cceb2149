/*
 * Turns a fan of raycasts into a flat-coloured mesh on an object of its own. Each Update casts the
 * rays, collects a rim of hit points or full-radius points, and passes them to CreateMesh, which
 * refills one shared mesh. While the bound guard is catching the spy the casting stops and only
 * the material colour changes. Awake must run first, since it makes the mesh and the ray mask that
 * drawing uses.
 */
#include "game/guards/draw_sector_solid.h"

#include <algorithm>
#include <array>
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
}  // namespace

void DrawSectorSolid::Awake() {
  // Guards' own bodies and the marks over them must not cut their sector short.
  int skipped = 0;
  for (const char* name : {"IgnoreIndicatorRaycast", "Police"}) {
    const int layer = LayerMask::NameToLayer(name);
    // An unknown layer name gives a negative index, which must not be used as a shift.
    if (layer >= 0) skipped |= 1 << layer;
  }
  RayMask = ~skipped;
  _mesh = std::make_shared<Mesh>();
  fallbackShader_ = Shader::Find("Unlit/Transparent");
}

void DrawSectorSolid::Update() {
  const bool catching = BindPolice && BindPolice->State == PoliceState::CatchPlayer;
  if (!catching) ToDrawSectorSolid(transform(), transform()->position(), Angle, Radius);
  // The mesh object exists only after a first draw, so there may be nothing to place yet.
  if (!go) return;
  if (BindObject) {
    go->SetActive(BindObject->activeInHierarchy());
    Transform* mesh = go->transform();
    const Vector3 at = mesh->position();
    // The vertices already hold world x and z, so only the height of the mesh object follows
    // BindObject.
    mesh->set_position(Vector3(at.x, BindObject->transform()->position().y + OffsetY, at.z));
  }
  if (catching && mr) {
    // The shape stays as last drawn; only the colour pulses, so the alarm reads at a glance.
    const float wave = 0.5f + 0.5f * std::sin(Time::time() * (6.2831853f / kCatchPulsePeriod));
    mr->material()->set_color(tiptoe::Color::Lerp(Color, CatchColor, wave));
  }
}

void DrawSectorSolid::ToDrawSectorSolid(Transform* t, Vector3 center, float angle, float radius) {
  if (!t) return;
  const Vector3 forward = t->forward();
  const Vector3 origin = t->position() + Vector3(0, 1, 0);
  // With an angle of 120 the step is 1.2 degrees, and the 98 rays run from -60 to 56.4.
  const float step = angle / 100.0f;

  std::array<Vector3, kRayCount> rims;
  std::array<Vector3, kRayCount> directions;
  for (int i = 0; i < kRayCount; ++i) {
    const float yaw = step * static_cast<float>(i) - angle / 2.0f;
    rims[i] = center + (Quaternion::AngleAxis(yaw, Vector3::up()) * forward) * radius;
    // The rays start 1 above the guard and slope down to the rim. At radius 7.5 the rim lies about
    // 7.57 away, so a ray of length 7.5 ends just above the rim's height.
    directions[i] = (rims[i] - origin).normalized();
  }
  hits_.clear();
  Physics::RaycastFan(origin, directions, hits_, radius, RayMask);

  vertices_.clear();
  vertices_.push_back(center);
  for (int i = 0; i < kRayCount; ++i) {
    // A ray without a result or without a collider keeps its full-radius rim point.
    const bool hit = static_cast<size_t>(i) < hits_.size() && hits_[static_cast<size_t>(i)].collider;
    vertices_.push_back(hit ? hits_[static_cast<size_t>(i)].point : rims[i]);
  }
  CreateMesh(vertices_);
}

GameObject* DrawSectorSolid::CreateMesh(const std::vector<Vector3>& vertices) {
  const int n = static_cast<int>(vertices.size());
  if (n < 3) return go.get();
  // One centre and 98 rim points make 99 vertices, so 291 indices for 97 triangles.
  if (triangles.empty()) triangles.assign(static_cast<size_t>(3 * n - 6), 0);
  // The list keeps the size of the first draw; a later draw fills what fits.
  const int fan = std::min(n - 2, static_cast<int>(triangles.size() / 3));
  for (int k = 0; k < fan; ++k) {
    // Each triangle joins the centre to two neighbouring rim points: 0, 1, 2, then 0, 2, 3.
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
  }
  _mesh->SetVertices(vertices);
  _mesh->SetTriangles(triangles);
  if (mf && mf->sharedMesh() != _mesh) mf->set_mesh(_mesh);
  if (mr) {
    const std::shared_ptr<Material>& material = mr->material();
    material->set_shader(shader ? shader : fallbackShader_);
    // Also takes the sector back to its plain colour on the first draw after a catch pulse.
    material->set_color(Color);
  }
  return go.get();
}

}  // namespace tiptoe
