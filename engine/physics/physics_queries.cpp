// Raycasts and overlaps: Bullet's broadphase tree finds the candidates, exact tests decide.
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_internal.h"
#include "engine/physics/ray_shapes.h"

namespace tiptoe {

namespace {

constexpr float kLongestRay = 1e6f;

#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
__m128 kXyzMask() { return _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)); }
#endif

Vector3 ToLocal(const Entry& e, Vector3 v) {
  const float* m = e.rot;
  return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
          m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

Vector3 ToWorld(const Entry& e, Vector3 v) {
  const float* m = e.rot;
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
          m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

bool RayEntry(const Entry& e, Vector3 o, Vector3 d, float maxT, float& t, Vector3& normal) {
  if (e.kind == ColliderShape::Mesh) {
    btVector3 from = ToBt(o), to = ToBt(o + d * maxT);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, e.object->object.get(), e.shape.get(), e.worldPose, cb);
    if (!cb.hasHit()) return false;
    t = static_cast<float>(cb.m_closestHitFraction) * maxT;
    normal = FromBt(cb.m_hitNormalWorld).normalized();
    return true;
  }
  Vector3 lo = ToLocal(e, o - e.center);
  Vector3 ld = ToLocal(e, d);
  // Start the exact test just outside the shape's bounding sphere: far origins lose precision in
  // the quadratics. The entry cannot lie before that point, and the origin is outside the shape.
  float shift = std::max(0.0f, -Vector3::Dot(lo, ld) - e.bound * 1.01f - 1e-3f);
  if (shift > maxT) return false;
  lo += ld * shift;
  Vector3 ln;
  bool hit = false;
  float limit = maxT - shift;
  switch (e.kind) {
    case ColliderShape::Box: hit = shapes::RayBox(lo, ld, e.halfExtents, limit, t, ln); break;
    case ColliderShape::Sphere: hit = shapes::RaySphere(lo, ld, e.radius, limit, t, ln); break;
    case ColliderShape::Capsule: hit = shapes::RayCapsule(lo, ld, e.radius, e.halfSegment, e.axis, limit, t, ln); break;
    case ColliderShape::Mesh: break;
  }
  if (!hit) return false;
  t += shift;
  if (t > maxT) return false;
  normal = ToWorld(e, ln);
  return true;
}

bool HitsTriggers(QueryTriggerInteraction q, const PhysicsSettings& s) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && s.queriesHitTriggers);
}

bool ValidRay(Vector3 origin, Vector3 direction, float& maxDistance, Vector3& d) {
  auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) || maxDistance < 0) return false;
  float len = direction.magnitude();
  if (!(len > 1e-12f)) return false;
  d = direction / len;
  maxDistance = std::min(maxDistance, kLongestRay);
  return true;
}

}  // namespace

// Walks Bullet's broadphase trees (moving and fixed proxies) nearest box first, skipping boxes that
// start beyond `reach`, which the visitor may shorten as it finds hits.
template <class F>
void PhysicsWorld::Impl::ForEachEntryOnRay(Vector3 o, Vector3 d, float& reach, F&& f) {
  auto inverse = [](float v) { return 1.0f / (v != 0.0f ? v : 1e-30f); };
  const float ix = inverse(d.x), iy = inverse(d.y), iz = inverse(d.z);
  // The boxes are tested a little longer than the ray: the shapes decide at the far end.
  const float slack = 1e-3f;
#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
  // Four lanes at once; the fourth lane is made harmless (0 - 0) * 0 and left out of the reductions.
  const __m128 o4 = _mm_set_ps(0, o.z, o.y, o.x);
  const __m128 inv4 = _mm_set_ps(0, iz, iy, ix);
  auto enter = [&](const btDbvtNode* n, float& t) {
    __m128 lo = _mm_and_ps(_mm_loadu_ps(n->volume.Mins().m_floats), kXyzMask());
    __m128 hi = _mm_and_ps(_mm_loadu_ps(n->volume.Maxs().m_floats), kXyzMask());
    __m128 a = _mm_mul_ps(_mm_sub_ps(lo, o4), inv4);
    __m128 b = _mm_mul_ps(_mm_sub_ps(hi, o4), inv4);
    __m128 mn = _mm_min_ps(a, b), mx = _mm_max_ps(a, b);
    __m128 mnY = _mm_shuffle_ps(mn, mn, _MM_SHUFFLE(1, 1, 1, 1)), mnZ = _mm_shuffle_ps(mn, mn, _MM_SHUFFLE(2, 2, 2, 2));
    __m128 mxY = _mm_shuffle_ps(mx, mx, _MM_SHUFFLE(1, 1, 1, 1)), mxZ = _mm_shuffle_ps(mx, mx, _MM_SHUFFLE(2, 2, 2, 2));
    float near = _mm_cvtss_f32(_mm_max_ss(_mm_max_ss(mn, mnY), _mm_max_ss(mnZ, _mm_setzero_ps())));
    float far = _mm_cvtss_f32(_mm_min_ss(_mm_min_ss(mx, mxY), mxZ));
    t = near;
    return near <= far + slack && near <= reach + slack;
  };
#else
  auto enter = [&](const btDbvtNode* n, float& t) {
    const btVector3& lo = n->volume.Mins();
    const btVector3& hi = n->volume.Maxs();
    float ax = (static_cast<float>(lo.x()) - o.x) * ix, bx = (static_cast<float>(hi.x()) - o.x) * ix;
    float ay = (static_cast<float>(lo.y()) - o.y) * iy, by = (static_cast<float>(hi.y()) - o.y) * iy;
    float az = (static_cast<float>(lo.z()) - o.z) * iz, bz = (static_cast<float>(hi.z()) - o.z) * iz;
    float near = std::max({std::min(ax, bx), std::min(ay, by), std::min(az, bz), 0.0f});
    float far = std::min({std::max(ax, bx), std::max(ay, by), std::max(az, bz)});
    t = near;
    return near <= far + slack && near <= reach + slack;
  };
#endif
  for (const btDbvt* tree : {&broadphase.m_sets[0], &broadphase.m_sets[1]}) {
    if (!tree->m_root) continue;
    rayStack.clear();
    float t;
    if (enter(tree->m_root, t)) rayStack.emplace_back(tree->m_root, t);
    while (!rayStack.empty()) {
      auto [node, tEnter] = rayStack.back();
      rayStack.pop_back();
      if (tEnter > reach + slack) continue;
      if (node->isleaf()) {
        auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
        if (ObjectRec* rec = RecOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
          for (Entry* e : rec->entries) f(*e);
        continue;
      }
      float t0, t1;
      bool h0 = enter(node->childs[0], t0), h1 = enter(node->childs[1], t1);
      // Nearer child on top of the stack.
      if (h0 && h1) {
        if (t0 <= t1) {
          rayStack.emplace_back(node->childs[1], t1);
          rayStack.emplace_back(node->childs[0], t0);
        } else {
          rayStack.emplace_back(node->childs[0], t0);
          rayStack.emplace_back(node->childs[1], t1);
        }
      } else if (h0) {
        rayStack.emplace_back(node->childs[0], t0);
      } else if (h1) {
        rayStack.emplace_back(node->childs[1], t1);
      }
    }
  }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  Vector3 d;
  if (!ValidRay(origin, direction, maxDistance, d)) return false;
  impl_->RefreshForQueries();
  const bool withTriggers = HitsTriggers(triggers, impl_->settings);
  const uint32_t mask = static_cast<uint32_t>(layerMask);
  const Entry* best = nullptr;
  float bestT = maxDistance;
  Vector3 bestNormal;
  auto visit = [&](const Entry& e) {
    if ((e.isTrigger && !withTriggers) || !((mask >> (e.go->layer() & 31)) & 1u)) return;
    float t;
    Vector3 n;
    if (!RayEntry(e, origin, d, bestT, t, n)) return;
    if (best && (t > bestT || (t == bestT && e.id > best->id))) return;
    best = &e;
    bestT = t;
    bestNormal = n;
  };
  impl_->ForEachEntryOnRay(origin, d, bestT, visit);
  if (!best) return false;
  hit.collider = best->collider;
  hit.rigidbody = best->body ? best->body->rb : nullptr;
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : best->tf;
  hit.distance = bestT;
  hit.point = origin + d * bestT;
  hit.normal = bestNormal;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  Vector3 d;
  if (!ValidRay(origin, direction, maxDistance, d)) return out;
  impl_->RefreshForQueries();
  const bool withTriggers = HitsTriggers(triggers, impl_->settings);
  const uint32_t mask = static_cast<uint32_t>(layerMask);
  std::vector<std::pair<uint64_t, RaycastHit>> found;
  auto visit = [&](const Entry& e) {
    if ((e.isTrigger && !withTriggers) || !((mask >> (e.go->layer() & 31)) & 1u)) return;
    float t;
    Vector3 n;
    if (!RayEntry(e, origin, d, maxDistance, t, n)) return;
    RaycastHit h;
    h.collider = e.collider;
    h.rigidbody = e.body ? e.body->rb : nullptr;
    h.transform = h.rigidbody ? h.rigidbody->transform() : e.tf;
    h.distance = t;
    h.point = origin + d * t;
    h.normal = n;
    found.emplace_back(e.id, h);
  };
  float reach = maxDistance;
  impl_->ForEachEntryOnRay(origin, d, reach, visit);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  for (auto& [id, h] : found) out.push_back(h);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z) || !(radius >= 0)) return out;
  impl_->RefreshForQueries();
  const bool withTriggers = HitsTriggers(triggers, impl_->settings);
  const uint32_t mask = static_cast<uint32_t>(layerMask);
  std::vector<const Entry*> found;
  struct Box : btBroadphaseAabbCallback {
    std::vector<const Entry*>* found;
    bool process(const btBroadphaseProxy* proxy) override {
      if (ObjectRec* rec = RecOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
        for (Entry* e : rec->entries) found->push_back(e);
      return true;
    }
  } box;
  box.found = &found;
  btVector3 r(radius, radius, radius);
  impl_->broadphase.aabbTest(ToBt(center) - r, ToBt(center) + r, box);
  std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (const Entry* e : found) {
    if ((e->isTrigger && !withTriggers) || !((mask >> (e->go->layer() & 31)) & 1u)) continue;
    Vector3 c = ToLocal(*e, center - e->center);
    bool touches = false;
    switch (e->kind) {
      case ColliderShape::Box: touches = shapes::SphereTouchesBox(c, radius, e->halfExtents); break;
      case ColliderShape::Sphere: touches = shapes::SphereTouchesSphere(c, radius, e->radius); break;
      case ColliderShape::Capsule: touches = shapes::SphereTouchesCapsule(c, radius, e->radius, e->halfSegment, e->axis); break;
      case ColliderShape::Mesh: {
        Vector3 q{std::clamp(center.x, e->aabbMin.x, e->aabbMax.x), std::clamp(center.y, e->aabbMin.y, e->aabbMax.y),
                  std::clamp(center.z, e->aabbMin.z, e->aabbMax.z)};
        touches = (q - center).sqrMagnitude() <= radius * radius;
        break;
      }
    }
    if (touches) out.push_back(e->collider);
  }
  return out;
}

}  // namespace tiptoe
