/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies. Solid colliders under
 * a body become children of that body's one compound; triggers, and colliders without a body, get
 * a collision object of their own. Attaching a solid collider only marks its body, so calls that
 * attach end with RebuildPending, which builds the compound, mass and poses anew. Bullet's hooks
 * find their way back to the records through user pointers on shapes and objects. A fixed step
 * syncs transforms in, simulates, writes poses back and then delivers contacts, in that order.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_internal.h"

namespace tiptoe {

namespace {

// BuildShape sets the user pointer on each collider shape. The compound and the placeholder sphere
// carry none, so they give null here.
Entry* EntryOfShape(const btCollisionShape* s) { return s ? static_cast<Entry*>(s->getUserPointer()) : nullptr; }

// Children of a compound body may sit on different layers than the colliders they meet.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  Entry* a = EntryOfShape(s0);
  Entry* b = EntryOfShape(s1);
  // A shape without an entry is let through, since there is no layer to judge it by.
  if (!a || !b) return true;
  return a->impl->settings.LayersCollide(a->layer, b->layer);
}

// A compound's child shape leads straight to its entry. A triangle of a mesh is a temporary shape
// without a user pointer, so the object's record answers instead, but only when it holds exactly
// one entry; with more, the collider would be ambiguous.
Entry* EntryOfWrapper(const btCollisionObjectWrapper* w) {
  if (Entry* e = EntryOfShape(w->getCollisionShape())) return e;
  ObjectRec* rec = RecOf(w->getCollisionObject());
  return rec && rec->entries.size() == 1 ? rec->entries[0] : nullptr;
}

// Friction and bounciness of a contact follow both colliders' materials.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
  Entry* a = EntryOfWrapper(w0);
  Entry* b = EntryOfWrapper(w1);
  if (!a || !b || !a->ref || !b->ref) return false;
  const PhysicMaterial& ma = a->collider->material;
  const PhysicMaterial& mb = b->collider->material;
  // These overwrite the values Bullet combined just before the hook. Bullet calls the hook only
  // for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which both object builders below set.
  cp.m_combinedFriction =
      PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
  cp.m_combinedRestitution = PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  return true;
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Sizes beyond this (100 km) are data errors; Bullet's boxes and trees would overflow with them.
constexpr float kLargestSize = 1e5f;
// The lower limit keeps a collider with a zero size or scale from becoming a degenerate shape: 0
// gives 0.0001.
float Size(float v) { return std::clamp(v, 1e-4f, kLargestSize); }

}  // namespace

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  ObjectRec* a = RecOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  ObjectRec* b = RecOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  // A body without solid colliders holds only the placeholder sphere, which must not meet
  // anything.
  if (!a || !b || a->entries.empty() || b->entries.empty()) return false;
  // Contacts need a body on at least one side; two colliders without one are not paired.
  if (!a->body && !b->body) return false;
  // A trigger's own object carries its body's record, so it is not paired with the compound of
  // that same body.
  if (a->body && a->body == b->body) return false;
  // Each round clears the lowest set bit: layers 0 and 2 give 5, then 4, then 0. One colliding
  // pair of layers admits the whole object; ChildPairAllowed then sorts out the single children.
  // Only the mask rows of a are read, so the answer is the same both ways round only for a
  // symmetric matrix.
  for (uint32_t bits = a->layerBits; bits; bits &= bits - 1) {
    int layer = __builtin_ctz(bits);
    if (impl->settings.collisionMasks[static_cast<size_t>(layer)] & b->layerBits) return true;
  }
  return false;
}

namespace {
// Bullet's default pools hold 4,096 contact manifolds and collision algorithms, 4.4 MB written
// through when the world is made; a level keeps a few dozen pairs touching. Past the pools Bullet
// allocates one at a time.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

PhysicsWorld::Impl::Impl(World& w)
    : world(w), settings(PhysicsSettings::Project()), config(SmallPools()), dispatcher(&config) {
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
  filter.impl = this;
  // This callback replaces Bullet's own group and mask test, so the default groups given when
  // objects are added play no part.
  dynamics->getPairCache()->setOverlapFilterCallback(&filter);
  dynamics->setGravity(ToBt(settings.gravity));
  // Bullet now refreshes boxes only for active objects at each step. Anything that moves a
  // sleeping static object must update its box itself.
  dynamics->setForceUpdateAllAabbs(false);
  // Bullet's hooks are plain function pointers without state; every world installs the same ones.
  gContactAddedCallback = &ContactAdded;
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

// The objects leave while the dynamics world still exists, and that world goes before the
// dispatcher, broadphase and solver it refers to.
PhysicsWorld::Impl::~Impl() {
  for (auto& [id, e] : entries)
    if (e->ownObject) RemoveObject(*e->ownObject);
  for (auto& [id, b] : bodies) RemoveObject(b->object);
  dynamics.reset();
}

// --- registration ------------------------------------------------------------------------------

BodyRec* PhysicsWorld::Impl::NearestBody(const Entry& e) const {
  // The search starts at the collider's own object and goes up through the parents. A Rigidbody
  // that is not registered is passed over, so a registered one further up can still take the
  // collider.
  for (Transform* t = e.tf; t; t = t->parent())
    for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>()) {
      auto it = bodyOf.find(rb);
      if (it != bodyOf.end()) return it->second;
    }
  return nullptr;
}

void PhysicsWorld::Impl::AddCollider(Collider* c) {
  // A repeated call returns without using up an id; RestoreState relies on that when it compares
  // nextId before and after.
  if (entryOf.count(c)) return;
  auto owned = std::make_unique<Entry>();
  Entry& e = *owned;
  // Ids only grow as things come into play, so walking the id-keyed maps follows the order of
  // registration.
  e.id = nextId++;
  e.impl = this;
  e.collider = c;
  e.ref.reset(c);
  e.go = c->gameObject();
  e.tf = c->transform();
  entries.emplace(e.id, std::move(owned));
  entryOf[c] = &e;
  membershipChanged = true;
  Attach(e);
  RebuildPending();
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c) {
  auto it = entryOf.find(c);
  if (it == entryOf.end()) return;
  Entry& e = *it->second;
  // The pairs are forgotten without any callback, so leaving play is silent for both sides.
  DropPairs(e.id);
  Detach(e);
  RebuildPending();
  // The entry owns the memory behind e, so the id is copied out before the erase destroys it.
  uint64_t id = e.id;
  membershipChanged = true;
  entryOf.erase(it);
  entries.erase(id);
}

void PhysicsWorld::Impl::AddBody(Rigidbody* rb) {
  if (bodyOf.count(rb)) return;
  auto owned = std::make_unique<BodyRec>();
  BodyRec& b = *owned;
  b.id = nextId++;
  b.rb = rb;
  b.ref.reset(rb);
  b.go = rb->gameObject();
  b.tf = rb->transform();
  // Bullet needs a shape on every rigid body. This small sphere stands in whenever the body has no
  // solid colliders.
  b.placeholder = std::make_unique<btSphereShape>(btScalar(0.01));
  // Mass and inertia are provisional; ApplyBodySettings replaces them in the rebuild at the end of
  // this method.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.placeholder.get(), btVector3(1, 1, 1));
  b.object.object = std::make_unique<btRigidBody>(info);
  b.object.object->setUserPointer(&b.object);
  b.object.body = &b;
  b.object.compound = true;
  bodies.emplace(b.id, std::move(owned));
  bodyOf[rb] = &b;
  membershipChanged = true;
  // The new body is already in bodyOf, so NearestBody can find it. Colliders at or below it move
  // over from the static world or from a body further up, and Detach rebuilds that former body at
  // once.
  for (auto& [id, e] : entries)
    if (NearestBody(*e) != e->body) {
      Detach(*e);
      Attach(*e);
    }
  // Set even if no collider moved over, because the rebuild is also what puts the body into
  // Bullet's world.
  b.needsRebuild = true;
  RebuildPending();
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* rb) {
  auto it = bodyOf.find(rb);
  if (it == bodyOf.end()) return;
  BodyRec& b = *it->second;
  RemoveObject(b.object);
  // Copied because both lists are cleared below, while the colliders still have to be attached
  // elsewhere.
  std::vector<Entry*> moved = b.solids;
  moved.insert(moved.end(), b.triggers.begin(), b.triggers.end());
  b.needsRebuild = false;
  // The links are cut by hand, since Detach would rebuild the dying body once for each solid
  // collider.
  for (Entry* e : moved) {
    if (e->ownObject) RemoveObject(*e->ownObject);
    e->ownObject.reset();
    e->object = nullptr;
    e->body = nullptr;
    e->childIndex = -1;
  }
  b.object.entries.clear();
  b.solids.clear();
  b.triggers.clear();
  // The compound refers to the colliders' shapes: let go of it before they are rebuilt.
  b.bt()->setCollisionShape(b.placeholder.get());
  b.compound.reset();
  uint64_t id = b.id;
  membershipChanged = true;
  // The body must be out of bodyOf before the colliders are attached again, or NearestBody would
  // return the record about to be destroyed.
  bodyOf.erase(it);
  bodies.erase(id);
  for (Entry* e : moved) Attach(*e);
  RebuildPending();
}

void PhysicsWorld::Impl::DropPairs(uint64_t entryId) {
  for (auto it = pairs.begin(); it != pairs.end();)
    if (it->first.a == entryId || it->first.b == entryId)
      it = pairs.erase(it);
    else
      ++it;
}

void PhysicsWorld::Impl::Attach(Entry& e) {
  e.geometry = e.collider->geometry();
  e.isTrigger = e.collider->isTrigger;
  e.layer = e.go->layer();
  e.scale = e.tf->lossyScale();
  e.stamp = e.tf->changeStamp();
  // The body has to be known before BuildShape, which picks a hull or a triangle mesh by whether
  // the body is dynamic.
  e.body = NearestBody(e);
  if (!BuildShape(e)) return;  // takes no part until its fields change
  if (e.body && !e.isTrigger) {
    auto& solids = e.body->solids;
    solids.push_back(&e);
    // Sorting by id makes the order of the compound's children independent of the order of
    // attaching, which keeps runs repeatable.
    std::sort(solids.begin(), solids.end(), [](const Entry* x, const Entry* y) { return x->id < y->id; });
    e.object = &e.body->object;
    // The collider's pose and bounds are not filled in yet; the caller's RebuildPending does that
    // through RebuildBody.
    e.body->needsRebuild = true;
    return;
  }
  if (e.body) {
    auto& triggers = e.body->triggers;
    triggers.push_back(&e);
    std::sort(triggers.begin(), triggers.end(), [](const Entry* x, const Entry* y) { return x->id < y->id; });
    // BuildOwnObject places the trigger from this local pose, so it must be set first.
    e.localInBody = BodyMassFrame(*e.body).inverse() * ShapeWorldFromTransform(e);
  }
  BuildOwnObject(e);
}

// Takes a collider out of Bullet but leaves its entry and contact pairs alone, so detaching and
// attaching again keeps the contact history. Only RemoveCollider drops the pairs.
void PhysicsWorld::Impl::Detach(Entry& e) {
  if (e.ownObject) {
    RemoveObject(*e.ownObject);
    e.ownObject.reset();
  }
  if (BodyRec* b = e.body) {
    auto drop = [&e](std::vector<Entry*>& list) { list.erase(std::remove(list.begin(), list.end(), &e), list.end()); };
    bool solid = std::find(b->solids.begin(), b->solids.end(), &e) != b->solids.end();
    drop(b->triggers);
    if (solid) {
      drop(b->solids);
      // Rebuild at once: the compound still points at this collider's shape.
      RebuildBody(*b);
    }
  }
  e.object = nullptr;
  e.body = nullptr;
  e.childIndex = -1;
  // Freed last, when neither an own object nor a compound points at the shape any more. The mesh
  // array follows because a triangle shape reads from it.
  e.shape.reset();
  e.meshArray.reset();
}

void PhysicsWorld::Impl::RebuildPending() {
  for (auto& [id, b] : bodies)
    if (b->needsRebuild) RebuildBody(*b);
}

// The pose holds no scale: TransformPoint scales the centre offset, and BuildShape has already put
// the scale into the shape's sizes.
btTransform PhysicsWorld::Impl::ShapeWorldFromTransform(const Entry& e) const {
  return MakeBt(e.tf->TransformPoint(e.geometry.center), e.tf->rotation());
}

// Bullet takes a body's origin to be its centre of mass. With position (0,5,0), no rotation, scale
// 2 and comLocal (0,1,0), the frame sits at (0,7,0). The scale is the one stored at the last
// rebuild.
btTransform PhysicsWorld::Impl::BodyMassFrame(const BodyRec& b) const {
  Quaternion r = b.tf->rotation();
  return MakeBt(b.tf->position() + r * Vector3::Scale(b.scale, b.comLocal), r);
}

Vector3 PhysicsWorld::Impl::AutoCenterOfMass(const BodyRec& b) const {
  float total = 0;
  Vector3 sum;
  // Averages the collider centres weighted by volume, as if all had one density. Volume 1 at x = 0
  // and volume 3 at x = 4 give 12 / 4 = 3.
  for (const Entry* e : b.solids) {
    float v = 0;
    switch (e->kind) {
      case ColliderShape::Box:
        v = 8 * e->halfExtents.x * e->halfExtents.y * e->halfExtents.z;
        break;
      case ColliderShape::Sphere:
        v = 4.18879f * e->radius * e->radius * e->radius;
        break;
      case ColliderShape::Capsule:
        // A cylinder between the cap centres plus the two half spheres.
        v = 3.14159265f * e->radius * e->radius * 2 * e->halfSegment + 4.18879f * e->radius * e->radius * e->radius;
        break;
      case ColliderShape::Mesh: {
        btVector3 lo, hi;
        e->shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 d = hi - lo;
        v = static_cast<float>(d.x() * d.y() * d.z());
        break;
      }
    }
    // Keeps very small colliders from vanishing out of the average: a box at the smallest size has
    // a volume of 8e-12, which is raised to 1e-9.
    v = std::max(v, 1e-9f);
    // Taken into the body's local space before its scale, the form BodyMassFrame expects.
    sum += b.tf->InverseTransformPoint(e->tf->TransformPoint(e->geometry.center)) * v;
    total += v;
  }
  return total > 0 ? sum / total : Vector3{};
}

bool PhysicsWorld::Impl::BuildShape(Entry& e) {
  e.shape.reset();
  e.meshArray.reset();
  const ColliderGeometry& g = e.geometry;
  Vector3 s = AbsScale(e.scale);
  e.kind = g.shape;
  switch (g.shape) {
    case ColliderShape::Box: {
      Vector3 h = Vector3::Scale(g.size, s) * 0.5f;
      h = {Size(h.x), Size(h.y), Size(h.z)};
      e.halfExtents = h;
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // The margin is a quarter of the smallest half extent, at most 0.04: a half extent of 0.1
      // gives 0.025, one of 0.2 gives 0.04. A fixed 0.04 would swallow thin boxes. The outer size
      // stays the same.
      box->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
      e.shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere: {
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,2,3)
      // becomes 1.5.
      e.radius = Size(g.radius * std::max({s.x, s.y, s.z}));
      e.shape = std::make_unique<btSphereShape>(e.radius);
      break;
    }
    case ColliderShape::Capsule: {
      e.axis = g.direction;
      float axisScale = s[g.direction];
      float across = g.direction == 0 ? MaxAbs(s.y, s.z) : g.direction == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
      e.radius = Size(g.radius * across);
      // The height includes both caps: height 2 and radius 0.5 leave a half segment of 0.5. A
      // height below twice the radius gives 0, which is a sphere.
      e.halfSegment = std::clamp(g.height * axisScale * 0.5f - e.radius, 0.0f, kLargestSize);
      btScalar seg = 2 * e.halfSegment;
      if (g.direction == 0)
        e.shape = std::make_unique<btCapsuleShapeX>(e.radius, seg);
      else if (g.direction == 2)
        e.shape = std::make_unique<btCapsuleShapeZ>(e.radius, seg);
      else
        e.shape = std::make_unique<btCapsuleShape>(e.radius, seg);
      break;
    }
    case ColliderShape::Mesh: {
      auto* mesh = static_cast<const MeshCollider*>(g.mesh);
      std::string problem = mesh->Validate();
      if (!problem.empty()) {
        // Reported once, until the mesh validates again. The false return leaves the collider
        // without a shape or object.
        if (!e.meshErrorShown) Log::Error("MeshCollider on " + e.go->name() + ": " + problem + "; it takes no part");
        e.meshErrorShown = true;
        return false;
      }
      e.meshErrorShown = false;
      e.meshVertices.clear();
      for (const Vector3& v : mesh->vertices) {
        // Uses the signed scale, unlike the other shapes, so a mirrored mesh stays mirrored.
        Vector3 p = Vector3::Scale(v, e.scale);
        p = {std::clamp(p.x, -kLargestSize, kLargestSize), std::clamp(p.y, -kLargestSize, kLargestSize),
             std::clamp(p.z, -kLargestSize, kLargestSize)};
        e.meshVertices.insert(e.meshVertices.end(), {p.x, p.y, p.z});
      }
      bool dynamicBody = e.body && !e.body->rb->isKinematic;
      if (mesh->convex || dynamicBody) {
        if (!mesh->convex)
          Log::Error("MeshCollider on " + e.go->name() + ": a dynamic rigid body uses the convex hull of its mesh");
        auto hull = std::make_unique<btConvexHullShape>(e.meshVertices.data(), static_cast<int>(mesh->vertices.size()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        hull->setMargin(0.01f);
        e.shape = std::move(hull);
      } else {
        e.meshIndices = mesh->triangles;
        // Bullet keeps pointers into meshVertices and meshIndices, not copies. Neither may change
        // or be freed while this shape lives; the hull above copies its points.
        e.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mesh->vertices.size()), e.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true);
      }
      break;
    }
  }
  // The bound is a radius around the shape's centre that encloses it: half extents (3,4,12) give
  // 13. A mesh gets 0, which must not be read as a size.
  switch (e.kind) {
    case ColliderShape::Box:
      e.bound = e.halfExtents.magnitude();
      break;
    case ColliderShape::Sphere:
      e.bound = e.radius;
      break;
    case ColliderShape::Capsule:
      e.bound = e.radius + e.halfSegment;
      break;
    case ColliderShape::Mesh:
      e.bound = 0;
      break;
  }
  e.shape->setUserPointer(&e);
  return true;
}

// Keeps plain float copies of pose, rotation (row by row) and box beside Bullet's own. It has to
// run after every change of pose, since ColliderBounds answers from these copies. The entry must
// have a shape.
void PhysicsWorld::Impl::UpdateEntryWorld(Entry& e, const btTransform& t) {
  e.worldPose = t;
  e.center = FromBt(t.getOrigin());
  const btMatrix3x3& m = t.getBasis();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) e.rot[r * 3 + c] = static_cast<float>(m[r][c]);
  btVector3 lo, hi;
  e.shape->getAabb(t, lo, hi);
  e.aabbMin = FromBt(lo);
  e.aabbMax = FromBt(hi);
}

void PhysicsWorld::Impl::AddObject(ObjectRec& o, bool rigid) {
  // The flag makes adding and removing harmless to repeat, so callers need not know whether an
  // object is in.
  if (o.inWorld) return;
  if (rigid)
    dynamics->addRigidBody(static_cast<btRigidBody*>(o.object.get()));
  else
    dynamics->addCollisionObject(o.object.get());
  o.inWorld = true;
}

void PhysicsWorld::Impl::RemoveObject(ObjectRec& o) {
  if (!o.inWorld) return;
  if (auto* rigid = btRigidBody::upcast(o.object.get()))
    dynamics->removeRigidBody(rigid);
  else
    dynamics->removeCollisionObject(o.object.get());
  o.inWorld = false;
}

void PhysicsWorld::Impl::BuildOwnObject(Entry& e) {
  auto rec = std::make_unique<ObjectRec>();
  rec->object = std::make_unique<btCollisionObject>();
  rec->object->setCollisionShape(e.shape.get());
  // The record lives on the heap, so this address stays good when ownership moves into the entry
  // below.
  rec->object->setUserPointer(rec.get());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Bullet still finds the overlaps of a trigger but does not push anything apart.
  if (e.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= e.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  rec->object->setCollisionFlags(flags);
  // Static colliders "sleep": Bullet then leaves their boxes alone at every step (they are updated
  // when they move), which keeps them in the broadphase's fixed tree. They still meet bodies.
  rec->object->forceActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  btTransform pose = e.body ? BodyMassFrame(*e.body) * e.localInBody : ShapeWorldFromTransform(e);
  rec->object->setWorldTransform(pose);
  rec->body = e.body;
  rec->entries = {&e};
  rec->layerBits = 1u << (e.layer & 31);
  e.object = rec.get();
  e.ownObject = std::move(rec);
  UpdateEntryWorld(e, pose);
  AddObject(*e.ownObject, false);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody* body = b.bt();
  b.isKinematic = rb.isKinematic;
  b.mass = rb.mass;
  // Bullet's world gravity is turned off for the body, so changing it on the dynamics world does
  // not reach the body by itself.
  body->setFlags(BT_DISABLE_WORLD_GRAVITY);
  if (b.isKinematic) {
    body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btScalar mass = std::max(rb.mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    // Reads the compound and the entry list, so RebuildBody fills both before it calls this.
    // Without colliders each axis gets a tenth of the mass: mass 10 gives 1.
    if (b.compound && !b.object.entries.empty())
      b.compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    body->setMassProps(mass, inertia);
  }
  // After the mass: Bullet marks a body of mass 0 static, and a static body would not sweep.
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.object.entries.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body->setCollisionFlags(flags);
  // The world inertia depends on the rotation, so the body's pose must already be set.
  body->updateInertiaTensor();
  // Bodies are kept from sleeping.
  body->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b, bool keepFrames) {
  // The shape is about to change, and taking the body out also clears the pairs and contacts
  // Bullet cached for the old one.
  RemoveObject(b.object);
  Rigidbody& rb = *b.rb;
  b.scale = AbsScale(b.tf->lossyScale());
  for (Entry* e : b.solids) e->scale = e->tf->lossyScale();
  b.comSet = rb.centerOfMassSet_;
  // With keepFrames the centre of mass and the local poses stay as they are. RestoreState needs
  // this, because computing them again would round differently from the saved run.
  if (!keepFrames) b.comLocal = b.comSet ? rb.centerOfMass_ : AutoCenterOfMass(b);
  btTransform frame = BodyMassFrame(b);
  btTransform toBody = frame.inverse();

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
  b.object.entries.clear();
  uint32_t bits = 0;
  for (Entry* e : b.solids) {
    // Expressed relative to the centre of mass: a mass frame at x = 2 and a shape at x = 5 give 3,
    // without rotation.
    if (!keepFrames) e->localInBody = toBody * ShapeWorldFromTransform(*e);
    e->childIndex = compound->getNumChildShapes();
    compound->addChildShape(e->localInBody, e->shape.get());
    b.object.entries.push_back(e);
    bits |= 1u << (e->layer & 31);
  }
  b.object.layerBits = bits;
  btRigidBody* body = b.bt();
  // The body is pointed at the new shape before the old compound is freed two statements on.
  body->setCollisionShape(b.object.entries.empty() ? static_cast<btCollisionShape*>(b.placeholder.get())
                                                   : static_cast<btCollisionShape*>(compound.get()));
  b.compound = std::move(compound);
  body->setWorldTransform(frame);
  // Bullet derives a kinematic body's velocity from the gap between these two poses, so setting
  // both avoids a false jump.
  body->setInterpolationWorldTransform(frame);
  ApplyBodySettings(b);
  for (Entry* e : b.solids) UpdateEntryWorld(*e, frame * e->localInBody);
  for (Entry* e : b.triggers) {
    if (!keepFrames) e->localInBody = toBody * ShapeWorldFromTransform(*e);
    btTransform t = frame * e->localInBody;
    e->object->object->setWorldTransform(t);
    UpdateEntryWorld(*e, t);
  }
  // Added only now, because Bullet sorts a body by its flags and shape as it comes in.
  AddObject(b.object, true);
  // Remembers which state of the transform this build reflects, so a later change shows as a
  // different stamp.
  b.stamp = b.tf->changeStamp();
  b.needsRebuild = false;
}

// --- the system --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {}

// Defined here, where Impl is complete; the header only declares it.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  impl_->settings.SetLayersCollide(layer1, layer2, !ignore);
  // Pairs already found stay until their objects are put back in the world.
  std::vector<Entry*> all;
  for (auto& [id, e] : impl_->entries) all.push_back(e.get());
  for (Entry* e : all)
    if (e->layer == layer1 || e->layer == layer2) {
      // Taking the objects out and in makes Bullet ask the layer filter again for their pairs.
      impl_->Detach(*e);
      impl_->Attach(*e);
    }
  impl_->RebuildPending();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  return !impl_->settings.LayersCollide(layer1, layer2);
}

Vector3 PhysicsWorld::gravity() const { return impl_->settings.gravity; }
void PhysicsWorld::set_gravity(Vector3 g) {
  impl_->settings.gravity = g;
  impl_->dynamics->setGravity(ToBt(g));
}

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() {
  // A caller must not find bodies whose compounds are still waiting to be built.
  impl_->RebuildPending();
  return impl_->dynamics.get();
}

void PhysicsWorld::RegisterCollider(Collider* collider) { impl_->AddCollider(collider); }
void PhysicsWorld::UnregisterCollider(Collider* collider) { impl_->RemoveCollider(collider); }
void PhysicsWorld::RegisterBody(Rigidbody* body) { impl_->AddBody(body); }
void PhysicsWorld::UnregisterBody(Rigidbody* body) { impl_->RemoveBody(body); }

Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider* collider) const {
  auto it = impl_->entryOf.find(collider);
  if (it == impl_->entryOf.end()) return nullptr;
  BodyRec* b = it->second->body;
  // Without a recorded body the hierarchy is searched as it is now.
  if (!b) b = impl_->NearestBody(*it->second);
  return b ? b->rb : nullptr;
}

bool PhysicsWorld::ColliderBounds(const Collider* collider, Bounds& out) const {
  auto it = impl_->entryOf.find(collider);
  // A collider without a usable shape has no object and so no bounds. Otherwise the box is the one
  // from its last pose update.
  if (it == impl_->entryOf.end() || !it->second->object) return false;
  const Entry& e = *it->second;
  out.center = (e.aabbMin + e.aabbMax) * 0.5f;
  out.extents = (e.aabbMax - e.aabbMin) * 0.5f;
  return true;
}

Vector3 PhysicsWorld::AutomaticCenterOfMass(const Rigidbody* body) const {
  auto it = impl_->bodyOf.find(body);
  return it == impl_->bodyOf.end() ? Vector3{} : impl_->AutoCenterOfMass(*it->second);
}

void PhysicsWorld::FixedStep(float dt) {
  impl_->SyncBeforeStep();
  // With 0 substeps Bullet advances exactly once by dt, with no time carried over and no
  // interpolated poses.
  impl_->dynamics->stepSimulation(dt, 0, dt);
  impl_->WriteBackAfterStep();
  impl_->CollectAndDeliverContacts();
}

void PhysicsWorld::SyncTransforms() { impl_->SyncBeforeStep(); }

void PhysicsWorld::PrepareQueries() { impl_->RefreshForQueries(); }

}  // namespace tiptoe
