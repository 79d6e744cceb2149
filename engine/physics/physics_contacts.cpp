// Turning Bullet's contact manifolds into enter, stay and exit callbacks per pair of colliders.
#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace tiptoe {

namespace {

// Solid shapes count as touching from this gap on, and keep touching until the gap grows past the
// second one, so that a body resting on a floor does not flicker between enter and exit.
constexpr btScalar kTouchGap = 0.01f;
// A solid pair at a gap of 0.02 does not begin to touch, but one that was already touching goes on
// doing so until the gap passes 0.03.
constexpr btScalar kPartGap = 0.03f;

enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// One callback waiting to be delivered. It holds ids and Refs rather than Entry pointers, because
// callbacks delivered earlier may remove the entries in the meantime.
struct Event {
  Kind kind;
  uint64_t idA, idB;
  Ref<Collider> a, b;
  std::vector<ContactPoint> points;  // normals towards a
};

}  // namespace

// Finds the collider entry behind one side of a contact point. A body with a single shape has one
// entry and the index is ignored; for a compound the index is the child's number, so entries must
// stay in the order of the children.
Entry* PhysicsWorld::Impl::EntryAt(const btCollisionObject* o, int index) const {
  ObjectRec* rec = RecOf(o);
  if (!rec || rec->entries.empty()) return nullptr;
  if (!rec->compound) return rec->entries[0];
  if (index < 0 || static_cast<size_t>(index) >= rec->entries.size()) return nullptr;
  return rec->entries[static_cast<size_t>(index)];
}

namespace {

struct Found {
  Touch touch;
  btScalar closest = BT_LARGE_FLOAT;
};

// Every pair of colliders Bullet found in contact this step, with its closest distance and, for
// solid pairs, its contact points (normals towards the collider of the lower id).
std::map<PairKey, Found> GatherTouches(PhysicsWorld::Impl& impl) {
  std::map<PairKey, Found> found;
  const int manifolds = impl.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = impl.dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Entry* a = impl.EntryAt(m->getBody0(), pt.m_index0);
      Entry* b = impl.EntryAt(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      bool trigger = a->isTrigger || b->isTrigger;
      if (trigger && pt.getDistance() > 0) continue;
      Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from b towards a
      if (a->id > b->id) {
        std::swap(a, b);
        normal = -normal;
      }
      Found& f = found[{a->id, b->id}];
      f.touch.a = a;
      f.touch.b = b;
      f.touch.trigger = trigger;
      f.closest = std::min(f.closest, pt.getDistance());
      if (!trigger) {
        ContactPoint cp;
        cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
        cp.normal = normal;
        cp.separation = static_cast<float>(pt.getDistance());
        f.touch.points.push_back(cp);
      }
    }
  }
  return found;
}

// This step's touches against the pairs that touched after the last one: the enters and stays,
// the exits, and the pairs that touch from now on.
void ComparePairs(PhysicsWorld::Impl& impl, std::map<PairKey, Found>& found, std::vector<Event>& exits,
                  std::vector<Event>& enters) {
  std::map<PairKey, PairState> now;
  for (auto& [key, f] : found) {
    auto before = impl.pairs.find(key);
    bool wasTouching = before != impl.pairs.end() && before->second.trigger == f.touch.trigger;
    if (!f.touch.trigger && f.closest > (wasTouching ? kPartGap : kTouchGap)) continue;
    now[key] = PairState{f.touch.trigger};
    Event ev{Kind::TriggerEnter, key.a, key.b, f.touch.a->ref, f.touch.b->ref, std::move(f.touch.points)};
    if (f.touch.trigger) {
      ev.kind = wasTouching ? Kind::TriggerStay : Kind::TriggerEnter;
      enters.push_back(std::move(ev));
    } else if (!wasTouching) {
      ev.kind = Kind::CollisionEnter;
      enters.push_back(std::move(ev));
    }
  }
  for (auto& [key, state] : impl.pairs) {
    auto n = now.find(key);
    if (n != now.end() && n->second.trigger == state.trigger) continue;
    auto ea = impl.entries.find(key.a), eb = impl.entries.find(key.b);
    if (ea == impl.entries.end() || eb == impl.entries.end()) continue;
    exits.push_back(Event{
        state.trigger ? Kind::TriggerExit : Kind::CollisionExit, key.a, key.b, ea->second->ref, eb->second->ref, {}});
  }
  impl.pairs = std::move(now);
}

// Callbacks may take colliders out of play: each delivery checks that both sides are still in it.
bool InPlay(const PhysicsWorld::Impl& impl, uint64_t id, const Ref<Collider>& c) {
  if (!c) return false;
  auto it = impl.entries.find(id);
  return it != impl.entries.end() && it->second->collider == c.get();
}

// The collision as one side sees it: the other collider, its body and object, the contact points
// with normals towards this side, and the other side's velocity relative to this one.
Collision CollisionSeenBy(const Entry& self, const Entry& other, const Event& ev, bool sideA) {
  Collision collision;
  collision.collider = other.collider;
  collision.rigidbody = other.body ? other.body->rb : nullptr;
  collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject() : other.go;
  collision.transform = collision.gameObject->transform();
  for (const ContactPoint& p : ev.points) {
    ContactPoint cp = p;
    if (!sideA) cp.normal = -cp.normal;
    cp.thisCollider = self.collider;
    cp.otherCollider = other.collider;
    collision.contacts.push_back(cp);
  }
  Vector3 vs = self.body ? self.body->contactVelocity : Vector3{};
  Vector3 vo = other.body ? other.body->contactVelocity : Vector3{};
  collision.relativeVelocity = vo - vs;
  return collision;
}

// One side of an event, to the components of its collider's object and of its body's object.
void Deliver(const PhysicsWorld::Impl& impl, const Event& ev, bool sideA) {
  uint64_t selfId = sideA ? ev.idA : ev.idB, otherId = sideA ? ev.idB : ev.idA;
  Ref<Collider> selfRef = sideA ? ev.a : ev.b, otherRef = sideA ? ev.b : ev.a;
  if (!InPlay(impl, selfId, selfRef) || !InPlay(impl, otherId, otherRef)) return;
  Entry* self = impl.entries.at(selfId).get();
  Entry* other = impl.entries.at(otherId).get();

  Collision collision;
  if (ev.kind == Kind::CollisionEnter || ev.kind == Kind::CollisionExit)
    collision = CollisionSeenBy(*self, *other, ev, sideA);

  std::vector<GameObject*> targets{self->go};
  if (self->body && self->body->go != self->go) targets.push_back(self->body->go);
  std::vector<Ref<Component>> receivers;
  for (GameObject* go : targets)
    for (auto& c : go->components()) receivers.emplace_back(c.get());
  Collider* otherCollider = other->collider;
  for (auto& r : receivers) {
    if (!InPlay(impl, selfId, selfRef) || !InPlay(impl, otherId, otherRef)) return;
    Component* c = r.get();
    if (!c) continue;
    switch (ev.kind) {
      case Kind::TriggerEnter:
        c->OnTriggerEnter(otherCollider);
        break;
      case Kind::TriggerStay:
        c->OnTriggerStay(otherCollider);
        break;
      case Kind::TriggerExit:
        c->OnTriggerExit(otherCollider);
        break;
      case Kind::CollisionEnter:
        c->OnCollisionEnter(collision);
        break;
      case Kind::CollisionExit:
        c->OnCollisionExit(collision);
        break;
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::CollectAndDeliverContacts() {
  std::map<PairKey, Found> found = GatherTouches(*this);
  std::vector<Event> exits, enters;
  ComparePairs(*this, found, exits, enters);
  // Exits first, so that a pair which changed from solid to trigger leaves before it enters again.
  delivering = true;
  for (const Event& ev : exits) {
    Deliver(*this, ev, true);
    Deliver(*this, ev, false);
  }
  for (const Event& ev : enters) {
    Deliver(*this, ev, true);
    Deliver(*this, ev, false);
  }
  delivering = false;
}

}  // namespace tiptoe
