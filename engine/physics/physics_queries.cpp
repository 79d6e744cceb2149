// Raycasts and overlaps: Bullet's broadphase tree finds the candidates, exact tests decide.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/ray_shapes.h"
#include "engine/physics/ray_walk_stack.h"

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

// Meshes go through Bullet's triangle ray test; they are few, and kept out of the walk's inlined code.
[[gnu::noinline]] bool RayMesh(const Entry& e, Vector3 o, Vector3 d, float maxT, float& t, Vector3& normal) {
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

// Called for every collider whose box the ray enters, so it is inlined into the walks.
inline bool RayEntry(const Entry& e, Vector3 o, Vector3 d, float maxT, float& t, Vector3& normal) {
  if (e.kind == ColliderShape::Mesh) return RayMesh(e, o, d, maxT, t, normal);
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
    case ColliderShape::Box:
      hit = shapes::RayBox(lo, ld, e.halfExtents, limit, t, ln);
      break;
    case ColliderShape::Sphere:
      hit = shapes::RaySphere(lo, ld, e.radius, limit, t, ln);
      break;
    case ColliderShape::Capsule:
      hit = shapes::RayCapsule(lo, ld, e.radius, e.halfSegment, e.axis, limit, t, ln);
      break;
    case ColliderShape::Mesh:
      break;
  }
  if (!hit) return false;
  t += shift;
  if (t > maxT) return false;
  normal = ToWorld(e, ln);
  return true;
}

// The layer mask and the trigger rule of every query.
struct QueryFilter {
  QueryFilter(int layerMask, QueryTriggerInteraction triggers, const PhysicsSettings& settings)
      : mask(static_cast<uint32_t>(layerMask)),
        withTriggers(triggers == QueryTriggerInteraction::Collide ||
                     (triggers == QueryTriggerInteraction::UseGlobal && settings.queriesHitTriggers)) {}
  bool Admits(const Entry& e) const { return (!e.isTrigger || withTriggers) && ((mask >> (e.go->layer() & 31)) & 1u); }
  uint32_t mask;
  bool withTriggers;
};

// A ray ready for the walks: unit direction, length at most kLongestRay.
struct Ray {
  Vector3 origin, direction;
  float length = 0;
};

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(Vector3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

// What makes a ray faulty, or empty for a usable one.
std::string FaultOf(Vector3 origin, Vector3 direction, float length) {
  if (!Finite(origin)) return "its origin " + Describe(origin) + " is not finite";
  if (!Finite(direction)) return "its direction " + Describe(direction) + " is not finite";
  // +infinity is the "no limit" the queries default to.
  if (std::isnan(length) || length == -std::numeric_limits<float>::infinity())
    return "its length " + std::to_string(length) + " is neither a number nor +infinity (no limit)";
  return {};
}

// MakeRay for the rays its quick path leaves: faulty ones, tiny or huge directions, negative lengths.
[[gnu::noinline, gnu::cold]] bool MakeUnusualRay(const char* query, Vector3 origin, Vector3 direction, float length,
                                                 Ray& ray) {
  if (!Finite(origin) || !Finite(direction) || !(length >= 0)) {
    std::string fault = FaultOf(origin, direction, length);
    if (!fault.empty()) Log::Error(std::string(query) + ": a ray that finds nothing, because " + fault);
    return false;
  }
  // Tiny or huge but finite: scale by the largest component first, so the square does not under- or
  // overflow.
  float largest = std::max({std::fabs(direction.x), std::fabs(direction.y), std::fabs(direction.z)});
  if (largest == 0) return false;
  direction = direction / largest;
  const float len = direction.magnitude();
  ray.origin = origin;
  ray.direction = direction / len;
  ray.length = std::min(length, kLongestRay);
  return true;
}

// False for a ray that finds nothing: a faulty one (with an error line naming `query`), one of zero
// direction or of negative length. Every query starts here, so the usual ray takes a short way.
inline bool MakeRay(const char* query, Vector3 origin, Vector3 direction, float length, Ray& ray) {
  if (Finite(origin) && Finite(direction) && length >= 0) {
    const float len = direction.magnitude();
    if (len > 1e-12f && len <= std::numeric_limits<float>::max()) {
      ray.origin = origin;
      ray.direction = direction / len;
      ray.length = std::min(length, kLongestRay);
      return true;
    }
  }
  return MakeUnusualRay(query, origin, direction, length, ray);
}

RaycastHit MakeHit(const Entry& e, const Ray& ray, float t, Vector3 normal) {
  RaycastHit hit;
  hit.collider = e.collider;
  hit.rigidbody = e.body ? e.body->rb : nullptr;
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : e.tf;
  hit.distance = t;
  hit.point = ray.origin + ray.direction * t;
  hit.normal = normal;
  return hit;
}

// The entry test of a ray against the broadphase's boxes. The boxes are tested a little longer than
// the ray: the exact shape tests decide at the far end.
class RaySlabs {
 public:
  static constexpr float kSlack = 1e-3f;

  RaySlabs(Vector3 o, Vector3 d) {
    auto inverse = [](float v) { return 1.0f / (v != 0.0f ? v : 1e-30f); };
#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
    o4_ = _mm_set_ps(0, o.z, o.y, o.x);
    inv4_ = _mm_set_ps(0, inverse(d.z), inverse(d.y), inverse(d.x));
#else
    o_ = o;
    inv_ = {inverse(d.x), inverse(d.y), inverse(d.z)};
#endif
  }

  // Whether the ray, `reach` long, enters the box; `t` is where.
  bool Enter(const btDbvtVolume& box, float reach, float& t) const {
#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
    // Four lanes at once; the fourth lane is made harmless (0 - 0) * 0 and left out of the reductions.
    __m128 lo = _mm_and_ps(_mm_loadu_ps(box.Mins().m_floats), kXyzMask());
    __m128 hi = _mm_and_ps(_mm_loadu_ps(box.Maxs().m_floats), kXyzMask());
    __m128 a = _mm_mul_ps(_mm_sub_ps(lo, o4_), inv4_);
    __m128 b = _mm_mul_ps(_mm_sub_ps(hi, o4_), inv4_);
    __m128 mn = _mm_min_ps(a, b), mx = _mm_max_ps(a, b);
    __m128 mnY = _mm_shuffle_ps(mn, mn, _MM_SHUFFLE(1, 1, 1, 1)), mnZ = _mm_shuffle_ps(mn, mn, _MM_SHUFFLE(2, 2, 2, 2));
    __m128 mxY = _mm_shuffle_ps(mx, mx, _MM_SHUFFLE(1, 1, 1, 1)), mxZ = _mm_shuffle_ps(mx, mx, _MM_SHUFFLE(2, 2, 2, 2));
    float near = _mm_cvtss_f32(_mm_max_ss(_mm_max_ss(mn, mnY), _mm_max_ss(mnZ, _mm_setzero_ps())));
    float far = _mm_cvtss_f32(_mm_min_ss(_mm_min_ss(mx, mxY), mxZ));
#else
    const btVector3& lo = box.Mins();
    const btVector3& hi = box.Maxs();
    float ax = (static_cast<float>(lo.x()) - o_.x) * inv_.x, bx = (static_cast<float>(hi.x()) - o_.x) * inv_.x;
    float ay = (static_cast<float>(lo.y()) - o_.y) * inv_.y, by = (static_cast<float>(hi.y()) - o_.y) * inv_.y;
    float az = (static_cast<float>(lo.z()) - o_.z) * inv_.z, bz = (static_cast<float>(hi.z()) - o_.z) * inv_.z;
    float near = std::max({std::min(ax, bx), std::min(ay, by), std::min(az, bz), 0.0f});
    float far = std::min({std::max(ax, bx), std::max(ay, by), std::max(az, bz)});
#endif
    t = near;
    return near <= far + kSlack && near <= reach + kSlack;
  }

 private:
#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
  __m128 o4_, inv4_;
#else
  Vector3 o_, inv_;
#endif
};

// The nearest hit; of hits at the same distance, the collider put in play first, whatever order
// the walk finds them in.
struct NearestHit {
  const Entry* entry = nullptr;
  float t = 0;
  Vector3 normal;

  RayHitAction operator()(const Entry& e, float hitT, Vector3 hitNormal) {
    if (entry && (hitT > t || (hitT == t && e.id > entry->id))) return RayHitAction::Filter;
    entry = &e;
    t = hitT;
    normal = hitNormal;
    return RayHitAction::Clip;
  }
};

// Fans whose box takes in more leaves than this are cast ray by ray: testing every leaf against
// every ray would cost more than the trees' pruning.
constexpr size_t kMostFanLeaves = 48;

// The boxes of a fan's leaves, tested against one ray four at a time: group g holds leaves 4g to
// 4g + 3 as six lanes of four floats, min x, y, z and max x, y, z.
class FanBoxes {
 public:
  static constexpr size_t kGroup = 24;

  static void Fill(std::vector<float>& boxes, size_t k, const btDbvtVolume& v) {
    if (k % 4 == 0) boxes.resize(boxes.size() + kGroup, 0.0f);
    float* g = &boxes[k / 4 * kGroup + k % 4];
    for (int axis = 0; axis < 3; ++axis) {
      g[4 * axis] = static_cast<float>(v.Mins()[axis]);
      g[4 * (axis + 3)] = static_cast<float>(v.Maxs()[axis]);
    }
  }

  // Appends (entry distance, leaf index) for each of the `count` leaves the ray enters within
  // `reach`, by the same test as RaySlabs::Enter.
  static void Enter(const std::vector<float>& boxes, size_t count, Vector3 o, Vector3 d, float reach,
                    std::vector<std::pair<float, uint32_t>>& out) {
    auto inverse = [](float v) { return 1.0f / (v != 0.0f ? v : 1e-30f); };
    const float inv[3] = {inverse(d.x), inverse(d.y), inverse(d.z)};
    const float org[3] = {o.x, o.y, o.z};
    const float slack = RaySlabs::kSlack;
#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
    const __m128 zero = _mm_setzero_ps(), slack4 = _mm_set1_ps(slack), reach4 = _mm_set1_ps(reach + slack);
    for (size_t first = 0; first < count; first += 4) {
      const float* g = &boxes[first / 4 * kGroup];
      __m128 near = zero, far = _mm_set1_ps(std::numeric_limits<float>::infinity());
      for (int axis = 0; axis < 3; ++axis) {
        const __m128 o4 = _mm_set1_ps(org[axis]), inv4 = _mm_set1_ps(inv[axis]);
        __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(g + 4 * axis), o4), inv4);
        __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(g + 4 * (axis + 3)), o4), inv4);
        near = _mm_max_ps(near, _mm_min_ps(a, b));
        far = _mm_min_ps(far, _mm_max_ps(a, b));
      }
      __m128 in = _mm_and_ps(_mm_cmple_ps(near, _mm_add_ps(far, slack4)), _mm_cmple_ps(near, reach4));
      int bits = _mm_movemask_ps(in);
      if (!bits) continue;
      alignas(16) float t[4];
      _mm_store_ps(t, near);
      for (size_t lane = 0; lane < 4 && first + lane < count; ++lane)
        if (bits & (1 << lane)) out.emplace_back(t[lane], static_cast<uint32_t>(first + lane));
    }
#else
    for (size_t k = 0; k < count; ++k) {
      const float* g = &boxes[k / 4 * kGroup + k % 4];
      float near = 0, far = std::numeric_limits<float>::infinity();
      for (int axis = 0; axis < 3; ++axis) {
        float a = (g[4 * axis] - org[axis]) * inv[axis], b = (g[4 * (axis + 3)] - org[axis]) * inv[axis];
        near = std::max(near, std::min(a, b));
        far = std::min(far, std::max(a, b));
      }
      if (near <= far + slack && near <= reach + slack) out.emplace_back(near, static_cast<uint32_t>(k));
    }
#endif
  }
};

}  // namespace

// Walks Bullet's broadphase trees (moving and fixed proxies) nearest box first, skipping boxes that
// start beyond `reach`, which the visitor may shorten as it finds hits.
template <class F>
void PhysicsWorld::Impl::ForEachEntryOnRay(Vector3 o, Vector3 d, const float& reach, F&& f) {
  const RaySlabs slabs(o, d);
  const float slack = RaySlabs::kSlack;
  RayWalkStack<btDbvtNode> stack;
  for (const btDbvt* tree : {&broadphase.m_sets[0], &broadphase.m_sets[1]}) {
    float t;
    if (!tree->m_root || !slabs.Enter(tree->m_root->volume, reach, t)) continue;
    stack.clear();
    stack.push(tree->m_root, t);
    while (!stack.empty()) {
      auto [node, tEnter] = stack.pop();
      if (tEnter > reach + slack) continue;
      // Straight down the nearer child, the farther one left for later: the visitor runs only at
      // leaves, so the nearer child's entry still lies within reach and needs no second look.
      while (node && !node->isleaf()) {
        const btDbvtNode* c0 = node->childs[0];
        const btDbvtNode* c1 = node->childs[1];
        float t0, t1;
        const bool h0 = slabs.Enter(c0->volume, reach, t0), h1 = slabs.Enter(c1->volume, reach, t1);
        if (h0 && h1) {
          if (t0 <= t1) {
            stack.push(c1, t1);
            node = c0;
          } else {
            stack.push(c0, t0);
            node = c1;
          }
        } else {
          node = h0 ? c0 : h1 ? c1 : nullptr;
        }
      }
      if (!node) continue;
      auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
      if (ObjectRec* rec = RecOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
        for (Entry* e : rec->entries)
          if (!f(*e)) return;
    }
  }
}

// Every leaf of both trees whose box overlaps `box`.
template <class F>
void PhysicsWorld::Impl::ForEachLeafInBox(const btDbvtAabbMm& box, F&& f) {
  for (const btDbvt* tree : {&broadphase.m_sets[0], &broadphase.m_sets[1]}) {
    if (!tree->m_root) continue;
    boxStack.clear();
    boxStack.push_back(tree->m_root);
    while (!boxStack.empty()) {
      const btDbvtNode* node = boxStack.back();
      boxStack.pop_back();
      if (!Intersect(node->volume, box)) continue;
      if (node->isleaf()) {
        if (!f(node)) return;
        continue;
      }
      boxStack.push_back(node->childs[1]);
      boxStack.push_back(node->childs[0]);
    }
  }
}

namespace {

const std::vector<Entry*>* EntriesOfLeaf(const btDbvtNode* leaf) {
  auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
  ObjectRec* rec = RecOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return rec ? &rec->entries : nullptr;
}

// The one walk under every ray query: each collider the filter admits and the ray hits goes to
// `visit` (const Entry&, distance, normal), whose answer steers the walk.
template <class Visit>
void CastAlong(PhysicsWorld::Impl& impl, const Ray& ray, const QueryFilter& filter, Visit&& visit) {
  float reach = ray.length;
  impl.ForEachEntryOnRay(ray.origin, ray.direction, reach, [&](const Entry& e) {
    if (!filter.Admits(e)) return true;
    float t;
    Vector3 n;
    if (!RayEntry(e, ray.origin, ray.direction, reach, t, n)) return true;
    switch (visit(e, t, n)) {
      case RayHitAction::Filter:
      case RayHitAction::Continue:
        return true;
      case RayHitAction::Stop:
        return false;
      case RayHitAction::Clip:
        reach = t;
        return true;
    }
    return true;
  });
}

// The colliders the filter admits that touch the sphere, each once per leaf it is found in.
template <class Visit>
void OverlapAlong(PhysicsWorld::Impl& impl, Vector3 center, float radius, const QueryFilter& filter, Visit&& visit) {
  btVector3 r(radius, radius, radius);
  btDbvtAabbMm box = btDbvtAabbMm::FromMM(ToBt(center) - r, ToBt(center) + r);
  impl.ForEachLeafInBox(box, [&](const btDbvtNode* leaf) {
    const std::vector<Entry*>* entries = EntriesOfLeaf(leaf);
    if (!entries) return true;
    for (const Entry* e : *entries) {
      if (!filter.Admits(*e)) continue;
      Vector3 c = ToLocal(*e, center - e->center);
      bool touches = false;
      switch (e->kind) {
        case ColliderShape::Box:
          touches = shapes::SphereTouchesBox(c, radius, e->halfExtents);
          break;
        case ColliderShape::Sphere:
          touches = shapes::SphereTouchesSphere(c, radius, e->radius);
          break;
        case ColliderShape::Capsule:
          touches = shapes::SphereTouchesCapsule(c, radius, e->radius, e->halfSegment, e->axis);
          break;
        case ColliderShape::Mesh: {
          Vector3 q{std::clamp(center.x, e->aabbMin.x, e->aabbMax.x), std::clamp(center.y, e->aabbMin.y, e->aabbMax.y),
                    std::clamp(center.z, e->aabbMin.z, e->aabbMax.z)};
          touches = (q - center).sqrMagnitude() <= radius * radius;
          break;
        }
      }
      if (touches && !visit(*e)) return false;
    }
    return true;
  });
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  Ray ray;
  if (!MakeRay("Physics.Raycast", origin, direction, maxDistance, ray)) return false;
  impl_->RefreshForQueries();
  NearestHit nearest;
  CastAlong(*impl_, ray, QueryFilter(layerMask, triggers, impl_->settings), nearest);
  if (!nearest.entry) return false;
  hit = MakeHit(*nearest.entry, ray, nearest.t, nearest.normal);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  Ray ray;
  if (!MakeRay("Physics.RaycastAll", origin, direction, maxDistance, ray)) return out;
  impl_->RefreshForQueries();
  std::vector<std::pair<uint64_t, RaycastHit>> found;
  CastAlong(*impl_, ray, QueryFilter(layerMask, triggers, impl_->settings), [&](const Entry& e, float t, Vector3 n) {
    found.emplace_back(e.id, MakeHit(e, ray, t, n));
    return RayHitAction::Continue;
  });
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  out.reserve(found.size());
  for (auto& [id, h] : found) out.push_back(h);
  return out;
}

bool PhysicsWorld::CastRay(Vector3 origin, Vector3 direction, float maxDistance, RayVisitor visitor, int layerMask,
                           QueryTriggerInteraction triggers) {
  Ray ray;
  if (!MakeRay("Physics.CastRay", origin, direction, maxDistance, ray)) return false;
  impl_->RefreshForQueries();
  bool accepted = false;
  CastAlong(*impl_, ray, QueryFilter(layerMask, triggers, impl_->settings), [&](const Entry& e, float t, Vector3 n) {
    RayHitAction action = visitor(MakeHit(e, ray, t, n));
    accepted = accepted || action != RayHitAction::Filter;
    return action;
  });
  return accepted;
}

int PhysicsWorld::RaycastFan(Vector3 origin, std::span<const Vector3> directions, std::vector<RaycastHit>& hits,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  hits.assign(directions.size(), RaycastHit{});
  if (directions.empty()) return 0;
  // Unit directions, zero for rays that find nothing; all rays share origin and length.
  std::vector<Vector3>& unit = impl_->fanDirections;
  unit.assign(directions.size(), Vector3{});
  float length = 0;
  size_t faulty = 0, firstFaulty = 0;
  std::string fault;
  bool any = false;
  btVector3 lo = ToBt(origin), hi = lo;
  const bool sharedPartsSound = FaultOf(origin, Vector3{}, maxDistance).empty();
  for (size_t i = 0; i < directions.size(); ++i) {
    if (!sharedPartsSound || !Finite(directions[i])) {
      if (faulty++ == 0) {
        firstFaulty = i;
        fault = FaultOf(origin, directions[i], maxDistance);
      }
      continue;
    }
    Ray ray;
    if (!MakeRay("Physics.RaycastFan", origin, directions[i], maxDistance, ray)) continue;
    any = true;
    unit[i] = ray.direction;
    length = ray.length;
    btVector3 end = ToBt(ray.origin + ray.direction * ray.length);
    lo.setMin(end);
    hi.setMax(end);
  }
  if (faulty)
    Log::Error("Physics.RaycastFan: " + std::to_string(faulty) + " of " + std::to_string(directions.size()) +
               " rays find nothing, because they are faulty; the first, ray " + std::to_string(firstFaulty) + ": " +
               fault);
  if (!any) return 0;

  impl_->RefreshForQueries();
  const QueryFilter filter(layerMask, triggers, impl_->settings);
  // The leaves any ray of the fan can reach lie in the box around the origin and the rays' ends.
  const btVector3 margin(RaySlabs::kSlack, RaySlabs::kSlack, RaySlabs::kSlack);
  std::vector<const std::vector<Entry*>*>& leaves = impl_->fanLeaves;
  std::vector<float>& boxes = impl_->fanBoxes;
  leaves.clear();
  boxes.clear();
  bool compact = true;
  impl_->ForEachLeafInBox(btDbvtAabbMm::FromMM(lo - margin, hi + margin), [&](const btDbvtNode* leaf) {
    const std::vector<Entry*>* entries = EntriesOfLeaf(leaf);
    if (!entries || std::none_of(entries->begin(), entries->end(), [&](const Entry* e) { return filter.Admits(*e); }))
      return true;
    FanBoxes::Fill(boxes, leaves.size(), leaf->volume);
    leaves.push_back(entries);
    compact = leaves.size() <= kMostFanLeaves;
    return compact;
  });

  int hitCount = 0;
  std::vector<std::pair<float, uint32_t>>& order = impl_->fanOrder;
  for (size_t i = 0; i < directions.size(); ++i) {
    if (unit[i].x == 0 && unit[i].y == 0 && unit[i].z == 0) continue;  // a ray that finds nothing
    const Ray ray{origin, unit[i], length};
    NearestHit nearest;
    if (!compact) {
      CastAlong(*impl_, ray, filter, nearest);
    } else {
      // The trees' walk, nearest box first, over the fan's own few leaves.
      order.clear();
      FanBoxes::Enter(boxes, leaves.size(), ray.origin, ray.direction, ray.length, order);
      std::sort(order.begin(), order.end());
      float reach = ray.length;
      for (auto [tEnter, k] : order) {
        if (tEnter > reach + RaySlabs::kSlack) break;
        for (const Entry* e : *leaves[k]) {
          if (!filter.Admits(*e)) continue;
          float t;
          Vector3 n;
          if (RayEntry(*e, ray.origin, ray.direction, reach, t, n) && nearest(*e, t, n) == RayHitAction::Clip)
            reach = t;
        }
      }
    }
    if (!nearest.entry) continue;
    hits[i] = MakeHit(*nearest.entry, ray, nearest.t, nearest.normal);
    ++hitCount;
  }
  return hitCount;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (!Finite(center) || std::isnan(radius)) {
    Log::Error("Physics.OverlapSphere: a sphere that finds nothing, because its centre " + Describe(center) +
               " or radius " + std::to_string(radius) + " is not finite");
    return out;
  }
  if (!(radius >= 0)) return out;
  impl_->RefreshForQueries();
  std::vector<const Entry*> found;
  OverlapAlong(*impl_, center, radius, QueryFilter(layerMask, triggers, impl_->settings), [&](const Entry& e) {
    found.push_back(&e);
    return true;
  });
  // In the order the colliders came into play, as the walk's order depends on the trees' shape.
  std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.reserve(found.size());
  for (const Entry* e : found) out.push_back(e->collider);
  return out;
}

}  // namespace tiptoe
