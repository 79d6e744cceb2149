// The physics world in world snapshots. Kept: which colliders and bodies are in play (with their
// ids, which order every walk and every pair), each body's motion in Bullet (pose, velocities,
// forces, activation), the poses the queries read, and the contact pairs the callbacks report.
//
// Bullet's own caches (the broadphase trees, the overlapping pairs, the contact manifolds with
// their warm-start impulses) are not copied: a save and a restore both settle them the same way,
// every object taken out and put back in id order into an emptied broadphase, which leaves
// Bullet exactly as a restore leaves it. A run that saves on its way therefore goes on as a
// restored one does, bit for bit; a run that never saved differs from it only by the contact
// caches Bullet rebuilds within a step (which is why the solver checks each win it finds by
// playing it afresh).
#include <algorithm>
#include <set>

#include "engine/physics/physics_internal.h"

namespace tiptoe {
namespace {

struct BodyMotion {
  Vector3 comLocal;
  btTransform pose, interpolationPose;
  btVector3 linear, angular, interpolationLinear, interpolationAngular, force, torque;
  int activation;
  btScalar deactivationTime, hitFraction;
  Vector3 prePosition, contactVelocity;
  Quaternion preRotation;
  uint64_t stamp;
  bool needsRebuild;
};

struct EntryPose {
  uint64_t stamp;
  btTransform localInBody, worldPose, objectPose;
  Vector3 center, aabbMin, aabbMax;
  float rot[9];
};

struct PhysicsState final : SystemState {
  std::vector<std::pair<uint64_t, Ref<Collider>>> entries;
  std::vector<std::pair<uint64_t, Ref<Rigidbody>>> bodies;
  std::map<uint64_t, BodyMotion> motion;
  std::map<uint64_t, EntryPose> poses;
  std::map<PairKey, PairState> pairs;
  uint64_t nextId;
  int64_t refreshedFrame;
  bool membershipChanged;
  PhysicsSettings settings;
};

}  // namespace

// Every Bullet object out, the broadphase emptied, and back in id order.
void PhysicsWorld::Impl::SettleCaches() {
  std::vector<std::pair<uint64_t, ObjectRec*>> present;
  for (auto& [id, b] : bodies)
    if (b->object.inWorld) present.emplace_back(id, &b->object);
  for (auto& [id, e] : entries)
    if (e->ownObject && e->ownObject->inWorld) present.emplace_back(id, e->ownObject.get());
  std::sort(present.begin(), present.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [id, o] : present) RemoveObject(*o);
  broadphase.resetPool(&dispatcher);
  for (auto& [id, o] : present) AddObject(*o, o->body && o == &o->body->object);
}

std::unique_ptr<SystemState> PhysicsWorld::SaveState() {
  Impl& m = *impl_;
  m.SettleCaches();
  auto state = std::make_unique<PhysicsState>();
  for (auto& [id, e] : m.entries) {
    state->entries.emplace_back(id, e->ref);
    EntryPose p{};
    p.stamp = e->stamp;
    p.localInBody = e->localInBody;
    p.worldPose = e->worldPose;
    p.objectPose = e->object ? e->object->object->getWorldTransform() : btTransform::getIdentity();
    p.center = e->center;
    p.aabbMin = e->aabbMin;
    p.aabbMax = e->aabbMax;
    std::copy(std::begin(e->rot), std::end(e->rot), p.rot);
    state->poses.emplace(id, p);
  }
  for (auto& [id, b] : m.bodies) {
    state->bodies.emplace_back(id, b->ref);
    btRigidBody* r = b->bt();
    BodyMotion k{};
    k.comLocal = b->comLocal;
    k.pose = r->getWorldTransform();
    k.interpolationPose = r->getInterpolationWorldTransform();
    k.linear = r->getLinearVelocity();
    k.angular = r->getAngularVelocity();
    k.interpolationLinear = r->getInterpolationLinearVelocity();
    k.interpolationAngular = r->getInterpolationAngularVelocity();
    k.force = r->getTotalForce();
    k.torque = r->getTotalTorque();
    k.activation = r->getActivationState();
    k.deactivationTime = r->getDeactivationTime();
    k.hitFraction = r->getHitFraction();
    k.prePosition = b->prePosition;
    k.contactVelocity = b->contactVelocity;
    k.preRotation = b->preRotation;
    k.stamp = b->stamp;
    k.needsRebuild = b->needsRebuild;
    state->motion.emplace(id, k);
  }
  state->pairs = m.pairs;
  state->nextId = m.nextId;
  state->refreshedFrame = m.refreshedFrame;
  state->membershipChanged = m.membershipChanged;
  state->settings = m.settings;
  return state;
}

void PhysicsWorld::RestoreState(const SystemState& saved) {
  Impl& m = *impl_;
  const auto& state = static_cast<const PhysicsState&>(saved);
  // In play now but not then: out, colliders first (a body's leaving re-attaches its colliders).
  // Ids are given again after a restore, so an id of then may name another collider now.
  std::map<uint64_t, const Object*> then;
  for (const auto& [id, c] : state.entries) then.emplace(id, c.get());
  for (const auto& [id, b] : state.bodies) then.emplace(id, b.get());
  auto wasThen = [&then](uint64_t id, const Object* now) {
    auto it = then.find(id);
    return it != then.end() && it->second == now;
  };
  std::vector<Collider*> goneColliders;
  for (auto& [id, e] : m.entries)
    if (!wasThen(id, e->collider)) goneColliders.push_back(e->collider);
  for (Collider* c : goneColliders) m.RemoveCollider(c);
  std::vector<Rigidbody*> goneBodies;
  for (auto& [id, b] : m.bodies)
    if (!wasThen(id, b->rb)) goneBodies.push_back(b->rb);
  for (Rigidbody* rb : goneBodies) m.RemoveBody(rb);
  // Records come in under ids above every id of then and of now, and move to their old ones.
  m.nextId = std::max(m.nextId, state.nextId);
  // In play then but not now: back, under the ids they had. Bodies first, so that colliders find
  // them; each record is moved to its old id before the next comes in.
  auto rekey = [](auto& map, uint64_t from, uint64_t to) {
    auto node = map.extract(from);
    node.key() = to;
    node.mapped()->id = to;
    map.insert(std::move(node));
  };
  for (const auto& [id, ref] : state.bodies)
    if (!m.bodies.count(id) && ref) {
      const uint64_t made = m.nextId;
      m.AddBody(ref.get());
      if (m.nextId != made) rekey(m.bodies, made, id);
    }
  for (const auto& [id, ref] : state.entries)
    if (!m.entries.count(id) && ref) {
      const uint64_t made = m.nextId;
      m.AddCollider(ref.get());
      if (m.nextId != made) rekey(m.entries, made, id);
    }
  for (auto& [id, b] : m.bodies) {
    auto byId = [](const Entry* x, const Entry* y) { return x->id < y->id; };
    std::sort(b->solids.begin(), b->solids.end(), byId);
    std::sort(b->triggers.begin(), b->triggers.end(), byId);
  }
  m.settings = state.settings;
  m.nextId = state.nextId;
  // What the components say now (restored) may differ from what the records were built from.
  m.RefreshColliders();
  // A body built again here computed its colliders' places from the poses of now, which round
  // differently from the poses it was first built at: it is built again from the saved places.
  auto same = [](const btTransform& x, const btTransform& y) {
    return x.getOrigin() == y.getOrigin() && x.getBasis()[0] == y.getBasis()[0] && x.getBasis()[1] == y.getBasis()[1] &&
           x.getBasis()[2] == y.getBasis()[2];
  };
  for (auto& [id, b] : m.bodies) {
    auto it = state.motion.find(id);
    if (it == state.motion.end()) continue;
    bool differs = !(b->comLocal == it->second.comLocal);
    for (auto* list : {&b->solids, &b->triggers})
      for (Entry* e : *list) {
        auto p = state.poses.find(e->id);
        if (p == state.poses.end()) continue;
        differs = differs || !same(e->localInBody, p->second.localInBody);
        e->localInBody = p->second.localInBody;
      }
    if (!differs) continue;
    b->comLocal = it->second.comLocal;
    m.RebuildBody(*b, true);
  }
  for (auto& [id, b] : m.bodies) {
    auto it = state.motion.find(id);
    if (it == state.motion.end()) continue;
    const BodyMotion& s = it->second;
    btRigidBody* r = b->bt();
    r->setWorldTransform(s.pose);
    // Bullet keeps the inertia in world axes beside the pose.
    r->updateInertiaTensor();
    r->setInterpolationWorldTransform(s.interpolationPose);
    r->setLinearVelocity(s.linear);
    r->setAngularVelocity(s.angular);
    r->setInterpolationLinearVelocity(s.interpolationLinear);
    r->setInterpolationAngularVelocity(s.interpolationAngular);
    r->clearForces();
    r->applyCentralForce(s.force);
    r->applyTorque(s.torque);
    r->forceActivationState(s.activation);
    r->setDeactivationTime(s.deactivationTime);
    r->setHitFraction(s.hitFraction);
    b->prePosition = s.prePosition;
    b->preRotation = s.preRotation;
    b->contactVelocity = s.contactVelocity;
    b->stamp = s.stamp;
    b->needsRebuild = s.needsRebuild;
  }
  for (auto& [id, e] : m.entries) {
    auto it = state.poses.find(id);
    if (it == state.poses.end()) continue;
    const EntryPose& p = it->second;
    e->stamp = p.stamp;
    e->worldPose = p.worldPose;
    e->center = p.center;
    e->aabbMin = p.aabbMin;
    e->aabbMax = p.aabbMax;
    std::copy(std::begin(p.rot), std::end(p.rot), e->rot);
    if (e->ownObject) e->ownObject->object->setWorldTransform(p.objectPose);
  }
  m.pairs = state.pairs;
  m.refreshedFrame = state.refreshedFrame;
  m.membershipChanged = state.membershipChanged;
  m.delivering = false;
  m.SettleCaches();
}

}  // namespace tiptoe
