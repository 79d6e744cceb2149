#pragma once
// Draws a guard's vision sector on the floor: a fan of rays from the guard as long as the guard's
// range, each cut short where the guard's sight ends (guard_sight.h), turned into one mesh that is
// rebuilt every frame. While its guard is catching the spy the sector stays as last drawn, so the
// jump does not shake it. In a world nobody draws (World::drawn) it is shaped once only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tiptoe {

class GameObject;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Police;
class Shader;
class Transform;

class DrawSectorSolid : public Component {
  TIPTOE_COMPONENT(DrawSectorSolid, Component)

 public:
  // Rays cast per draw, spread evenly from -Angle/2 to +Angle/2.
  static constexpr int kRayCount = 98;

  void Awake() override;
  void Update() override;

  void ToDrawSectorSolid(Transform* t, Vector3 center, float angle, float radius);
  GameObject* CreateMesh(const std::vector<Vector3>& vertices);

  Ref<GameObject> go;
  Ref<MeshFilter> mf;
  Ref<MeshRenderer> mr;
  std::shared_ptr<Shader> shader;
  float Angle = 120.0f;
  // The length of a fan no guard owns; a guard's fan is as long as its range.
  static constexpr float kDefaultRadius = 7.5f;
  float Radius = kDefaultRadius;
  Ref<GameObject> BindObject;
  float OffsetY = 3.7f;
  int32_t RayMask = 0;
  Ref<Police> BindPolice;
  tiptoe::Color Color{0, 0, 0, 0};
  std::shared_ptr<Mesh> _mesh;
  std::vector<int32_t> triangles;
  // Colour while the guard catches the spy; the sector pulses between it and `Color`.
  tiptoe::Color CatchColor{1.0f, 0.15f, 0.1f, 0.55f};

 private:
  // The guard whose sight the fan shows: BindPolice, else the guard the sector hangs below.
  const Police* Guard() const;
  // How far the rays reach: the guard's range (CheckDistance); `Radius` only for a sector no
  // guard owns.
  float Reach() const;

  // Reused from draw to draw, so a frame allocates nothing.
  std::vector<Vector3> vertices_;
  std::shared_ptr<Shader> fallbackShader_;
};

}  // namespace tiptoe
