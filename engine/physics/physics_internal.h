#pragma once
// The physics world's insides, shared by its .cpp files only. Bullet's headers stop here.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace tiptoe {

struct BodyRec;
struct ObjectRec;

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
inline Vector3 AbsScale(Vector3 s) {
  auto f = [](float v) { return std::max(std::fabs(v), 1e-6f); };
  return {f(s.x), f(s.y), f(s.z)};
}
inline btTransform MakeBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q.normalized()), ToBt(p)); }

// One collider in play.
struct Entry {
  uint64_t id = 0;
  PhysicsWorld::Impl* impl = nullptr;
  Collider* collider = nullptr;
  Ref<Collider> ref;
  GameObject* go = nullptr;
  Transform* tf = nullptr;

  // What the shape was built from; a difference means a rebuild.
  ColliderGeometry geometry;
  bool isTrigger = false;
  int layer = 0;
  Vector3 scale{1, 1, 1};
  uint64_t stamp = 0;

  BodyRec* body = nullptr;               // the rigid body it moves with
  ObjectRec* object = nullptr;           // the Bullet object that carries its shape (none: unusable shape)
  std::unique_ptr<ObjectRec> ownObject;  // static colliders and triggers have their own object
  int childIndex = -1;                   // in the body's compound (solid colliders of a body)
  btTransform localInBody = btTransform::getIdentity();  // shape frame in the body's mass frame

  std::unique_ptr<btCollisionShape> shape;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  bool meshErrorShown = false;

  // Scaled dimensions for the exact queries.
  ColliderShape kind = ColliderShape::Box;
  Vector3 halfExtents;
  float radius = 0;
  float halfSegment = 0;
  int axis = 1;
  float bound = 0;  // radius of a sphere around the shape frame's origin that holds the shape
  // World pose of the shape frame: centre, and the rotation as a matrix (rows of world-from-local).
  Vector3 center;
  float rot[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  btTransform worldPose = btTransform::getIdentity();
  Vector3 aabbMin, aabbMax;
};

// One Bullet collision object: a static collider, a trigger, or a rigid body's compound.
struct ObjectRec {
  std::unique_ptr<btCollisionObject> object;
  BodyRec* body = nullptr;
  bool compound = false;
  std::vector<Entry*> entries;  // compound children in child order, or the one collider
  uint32_t layerBits = 0;
  bool inWorld = false;
};

struct BodyRec {
  uint64_t id = 0;
  Rigidbody* rb = nullptr;
  Ref<Rigidbody> ref;
  GameObject* go = nullptr;
  Transform* tf = nullptr;
  ObjectRec object;  // object.object is the btRigidBody
  btRigidBody* bt() const { return static_cast<btRigidBody*>(object.object.get()); }
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;
  std::vector<Entry*> solids;
  std::vector<Entry*> triggers;
  bool needsRebuild = true;

  // What the body was built from.
  float mass = 1;
  bool isKinematic = false;
  Vector3 comLocal;
  bool comSet = false;
  Vector3 scale{1, 1, 1};
  uint64_t stamp = 0;
  // Applied each step.
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vector3 prePosition;  // the pose the step started from
  Quaternion preRotation;
  Vector3 contactVelocity;  // what contacts of the step report: the velocity going into the step
};

struct PairKey {
  uint64_t a, b;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct PairState {
  bool trigger = false;
};

struct Touch {
  Entry* a = nullptr;
  Entry* b = nullptr;
  bool trigger = false;
  // Contact points with normals pointing from b towards a.
  std::vector<ContactPoint> points;
};

struct PhysicsWorld::Impl {
  explicit Impl(World& w);
  ~Impl();

  World& world;
  PhysicsSettings settings;

  // Bullet.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  struct Filter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  } filter;

  // In the order they came into play (ids grow), so that every walk is repeatable.
  std::map<uint64_t, std::unique_ptr<Entry>> entries;
  std::map<uint64_t, std::unique_ptr<BodyRec>> bodies;
  std::unordered_map<const Collider*, Entry*> entryOf;
  std::unordered_map<const Rigidbody*, BodyRec*> bodyOf;
  uint64_t nextId = 1;

  std::map<PairKey, PairState> pairs;  // touching at the end of the last step
  bool delivering = false;

  // --- registration (physics_world.cpp) ---
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  BodyRec* NearestBody(const Entry& e) const;
  // Puts the entry on its nearest body (or makes it static) and builds its shape.
  void Attach(Entry& e);
  // Takes the entry off its body or out of the world; forgets its pairs when asked to.
  void Detach(Entry& e);
  void DropPairs(uint64_t entryId);
  void RebuildPending();
  // `keepFrames`: the colliders' places in the body and its centre of mass stay as they are (a
  // snapshot's restore puts back the ones they were built with).
  void RebuildBody(BodyRec& b, bool keepFrames = false);
  bool BuildShape(Entry& e);
  void BuildOwnObject(Entry& e);
  void RemoveObject(ObjectRec& o);
  void AddObject(ObjectRec& o, bool rigid);
  Vector3 AutoCenterOfMass(const BodyRec& b) const;
  void UpdateEntryWorld(Entry& e, const btTransform& shapeWorld);
  btTransform BodyMassFrame(const BodyRec& b) const;
  btTransform ShapeWorldFromTransform(const Entry& e) const;
  void ApplyBodySettings(BodyRec& b);

  // --- the step (physics_sync.cpp) ---
  // Colliders whose fields, layer, scale or rigid body changed are built again; static colliders
  // follow their transforms.
  void RefreshColliders();
  // Before queries: refreshes once a frame, and after colliders came into or left play.
  void RefreshForQueries();
  int64_t refreshedFrame = -1;
  bool membershipChanged = false;
  void SyncBeforeStep();
  void WriteBackAfterStep();

  // --- snapshots (physics_snapshot.cpp) ---
  void SettleCaches();

  // --- contacts (physics_contacts.cpp) ---
  void CollectAndDeliverContacts();
  Entry* EntryAt(const btCollisionObject* o, int index) const;

  // --- queries (physics_queries.cpp) ---
  // The walks over Bullet's broadphase trees. The visitors return false to end the walk.
  template <class F>
  void ForEachEntryOnRay(Vector3 origin, Vector3 direction, const float& reach, F&& f);
  template <class F>
  void ForEachLeafInBox(const btDbvtAabbMm& box, F&& f);
  // Reused by the box walk and the fan, so that a frame of queries allocates nothing (the ray walk
  // keeps its stack in itself).
  std::vector<const btDbvtNode*> boxStack;
  std::vector<Vector3> fanDirections;
  std::vector<const std::vector<Entry*>*> fanLeaves;  // the entries of each leaf the fan reaches
  std::vector<float> fanBoxes;                        // their boxes, as FanBoxes in physics_queries.cpp lays out
  std::vector<std::pair<float, uint32_t>> fanOrder;
};

// The Impl of an object's world (user pointers lead back to our records).
inline ObjectRec* RecOf(const btCollisionObject* o) {
  return o ? static_cast<ObjectRec*>(o->getUserPointer()) : nullptr;
}

}  // namespace tiptoe
