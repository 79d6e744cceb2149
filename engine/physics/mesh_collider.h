#pragma once
// A collider made of triangles, given as vertices (object space) and a triangle index list. A convex
// mesh collider uses the convex hull of its vertices; a non-convex one is an exact triangle surface
// and can only be static or kinematic (on a dynamic rigid body it is used as its convex hull, with
// an error line). Rays are tested by Bullet: they cross triangles from their back side without a
// hit, so a ray that starts inside a closed non-convex mesh leaves it unseen; a ray that starts
// inside a convex mesh collider may hit it at distance 0. Bad data (an index out of
// range, a count that is not a multiple of three) gives an error line naming the object, and the
// collider takes no part until the data is fixed.
#include <vector>

#include "engine/physics/collider.h"

namespace tiptoe {

class MeshCollider : public Collider {
  TIPTOE_COMPONENT(MeshCollider, Collider)

 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  bool convex = false;

  ColliderGeometry geometry() const override;
  // Call after changing vertices or triangles at run time, so that the shape is rebuilt.
  void MarkMeshChanged() { ++meshVersion_; }
  int meshVersion() const { return meshVersion_; }
  // Empty when the data is usable, else what is wrong.
  std::string Validate() const;

 private:
  int meshVersion_ = 0;
};

}  // namespace tiptoe
