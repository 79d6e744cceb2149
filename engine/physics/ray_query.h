#pragma once
// Ray queries that let the caller judge every hit: Physics::CastRay walks the colliders along a ray
// and hands each hit to a visitor, whose answer decides what the walk does next. Raycast, RaycastAll
// and RaycastFan are built on the same walk, so the layer mask and the trigger rule are applied the
// same way everywhere: a collider on a layer outside the mask, or a trigger volume when triggers are
// not wanted, never reaches the visitor.
//
// A guard's vision, for one, skips its own colliders and broken fragments by itself:
//
//   const int mask = ~LayerMask::GetMask({"Police", "IgnoreIndicatorRaycast"});
//   RaycastHit seen;
//   bool blocked = Physics::CastRay(eye, towardsSpy, distance, [&](const RaycastHit& hit) {
//     GameObject* go = hit.collider->gameObject();
//     if (go->CompareTag("Fragment") || go->transform()->parent() == guard->transform()) return RayHitAction::Filter;
//     seen = hit;
//     return RayHitAction::Clip;
//   }, mask);
//
// Rays that are no rays: a NaN or infinite origin or direction, or a NaN or negatively infinite
// length, is a caller's fault; the query writes one error line to the log and finds nothing. A
// length of +infinity means no limit (rays are cut at a million units). A direction of zero length
// and a negative (finite) length quietly find nothing. A direction need not be of unit length.
#include <type_traits>
#include <utility>

#include "engine/physics/raycast_hit.h"

namespace tiptoe {

// What the walk does after a hit.
enum class RayHitAction {
  // Ignore the hit: the ray keeps its length and the walk goes on.
  Filter,
  // End the walk now.
  Stop,
  // Shorten the ray to this hit and go on: later hits are only reported when they are at most this
  // far. Answering Clip to every hit leaves the nearest one last.
  Clip,
  // Keep the ray's length and go on.
  Continue,
};

// A borrowed callable `RayHitAction(const RaycastHit&)`: it is called during the query only, and
// must outlive it (a lambda written in the call does). Hits arrive nearest bounding box first, which
// is roughly but not exactly nearest hit first, at most once per collider. A hit at exactly the
// length the ray was clipped to is still reported. The visitor may run other queries; it must not
// add, remove, enable or change colliders.
class RayVisitor {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RayVisitor>>>
  RayVisitor(F&& f)  // NOLINT(google-explicit-constructor): written as a lambda in the call
      : object_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, const RaycastHit& hit) { return (*static_cast<std::remove_reference_t<F>*>(o))(hit); }) {}

  RayHitAction operator()(const RaycastHit& hit) const { return call_(object_, hit); }

 private:
  void* object_;
  RayHitAction (*call_)(void*, const RaycastHit&);
};

}  // namespace tiptoe
