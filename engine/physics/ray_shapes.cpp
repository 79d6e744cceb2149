/*
 * Solves ray entry and sphere contact in a shape's own frame, where the shape is centred on the
 * origin. The ray tests write t and the normal only when they return true. Capsules reuse the
 * sphere's entry test for their caps, and both capsule tests measure distance to the inner
 * segment.
 */
#include "engine/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tiptoe::shapes {

bool RayBox(Vector3 o, Vector3 d, Vector3 h, float maxT, float& t, Vector3& normal) {
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so it misses unless it starts
    // between them; dividing by zero is avoided too.
    if (d[i] == 0.0f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv;
    float t2 = (h[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The box is entered at the last of the three slab entries, and that axis gives the normal.
    // From (-3, 0, 0) along +x with half extents 1, x gives 2 and 4, so t is 2 and the normal -x.
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
      sign = d[i] > 0 ? -1.0f : 1.0f;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  // A negative entry means the ray starts inside the box or the box lies behind it.
  if (axis < 0 || tNear < 0 || tNear > maxT) return false;
  t = tNear;
  normal = Vector3{};
  normal[axis] = sign;
  return true;
}

namespace {
// Entry into a sphere at `c` for a ray that starts outside it (or on its surface).
bool EnterSphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d);
  float cc = Vector3::Dot(m, m) - r * r;
  // Outside and heading away from the centre.
  if (cc > 0 && b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  // The smaller root without cancellation: q = -b + sqrt(disc) > 0 for a ray heading in.
  float q = -b + std::sqrt(disc);
  // Zero here is a start on the surface with the ray leaving or grazing it.
  if (q <= 0) return false;
  t = cc / q;
  if (t < 0) t = 0;  // on the surface, up to rounding
  return true;
}

// Squared distance from p to the capsule's segment. Along the axis only the part beyond an end
// counts: with halfSegment 1, 3 leaves 2 and 0.5 leaves 0.
float SegmentDistanceSq(Vector3 p, float halfSegment, int axis) {
  Vector3 q = p;
  q[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
  q[axis] = p[axis] - q[axis];
  return q.sqrMagnitude();
}
}  // namespace

bool RaySphere(Vector3 o, Vector3 d, float radius, float maxT, float& t, Vector3& normal) {
  if (o.sqrMagnitude() < radius * radius) return false;
  float hit;
  if (!EnterSphere(o, d, Vector3{}, radius, hit) || hit > maxT) return false;
  t = hit;
  normal = (o + d * hit).normalized();
  return true;
}

bool RayCapsule(Vector3 o, Vector3 d, float radius, float halfSegment, int axis, float maxT, float& t,
                Vector3& normal) {
  if (SegmentDistanceSq(o, halfSegment, axis) < radius * radius) return false;
  float best = std::numeric_limits<float>::infinity();
  Vector3 bestNormal;
  // The side wall.
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  float a = d[u] * d[u] + d[v] * d[v];
  float b = o[u] * d[u] + o[v] * d[v];
  float c = o[u] * o[u] + o[v] * o[v] - radius * radius;
  // The wall can only be entered from outside its infinite cylinder while approaching the axis; a
  // ray nearly parallel to the axis is left to the caps.
  if (a > 1e-12f && c >= 0 && b < 0) {
    float disc = b * b - a * c;
    if (disc >= 0) {
      float q = -b + std::sqrt(disc);
      float tw = c / q;
      float along = o[axis] + tw * d[axis];
      // Past the segment's ends the cylinder is not part of the capsule.
      if (along >= -halfSegment && along <= halfSegment) {
        best = tw;
        Vector3 p = o + d * tw;
        p[axis] = 0;
        bestNormal = p / radius;
      }
    }
  }
  // The two caps.
  for (float end : {-halfSegment, halfSegment}) {
    Vector3 centre;
    centre[axis] = end;
    float tc;
    // The capsule is the union of the wall and the caps: it is entered where the first part is.
    if (EnterSphere(o, d, centre, radius, tc) && tc < best) {
      best = tc;
      bestNormal = (o + d * tc - centre).normalized();
    }
  }
  if (!(best <= maxT)) return false;
  t = best;
  normal = bestNormal;
  return true;
}

bool SphereTouchesBox(Vector3 c, float r, Vector3 h) {
  Vector3 q{std::clamp(c.x, -h.x, h.x), std::clamp(c.y, -h.y, h.y), std::clamp(c.z, -h.z, h.z)};
  return (c - q).sqrMagnitude() <= r * r;
}

bool SphereTouchesSphere(Vector3 c, float r, float radius) { return c.sqrMagnitude() <= (r + radius) * (r + radius); }

// Same as testing the sphere's centre against a capsule whose radius is larger by r.
bool SphereTouchesCapsule(Vector3 c, float r, float radius, float halfSegment, int axis) {
  return SegmentDistanceSq(c, halfSegment, axis) <= (r + radius) * (r + radius);
}

}  // namespace tiptoe::shapes
