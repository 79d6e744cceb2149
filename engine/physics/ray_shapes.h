#pragma once
// Exact tests of a ray (or a sphere) against a box, a sphere and a capsule, each centred on the
// origin of its own frame. The ray is o + t d with d of unit length. A hit gives the entry distance t
// (0 ≤ t ≤ maxT) and the outward surface normal. A ray that starts inside the shape does not hit it;
// one that starts on the surface and points inwards hits it at t = 0.
#include "engine/core/math.h"

namespace tiptoe::shapes {

bool RayBox(Vector3 o, Vector3 d, Vector3 halfExtents, float maxT, float& t, Vector3& normal);
bool RaySphere(Vector3 o, Vector3 d, float radius, float maxT, float& t, Vector3& normal);
// The capsule's segment runs from -halfSegment to +halfSegment along `axis` (0 x, 1 y, 2 z).
bool RayCapsule(Vector3 o, Vector3 d, float radius, float halfSegment, int axis, float maxT, float& t, Vector3& normal);

// Whether a sphere (centre c, radius r) touches or overlaps the shape.
bool SphereTouchesBox(Vector3 c, float r, Vector3 halfExtents);
bool SphereTouchesSphere(Vector3 c, float r, float radius);
bool SphereTouchesCapsule(Vector3 c, float r, float radius, float halfSegment, int axis);

}  // namespace tiptoe::shapes
