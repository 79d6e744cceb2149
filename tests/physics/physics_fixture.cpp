/*
 * Builds small scenes in the fixture's world and notes the contacts they cause. Box and Sphere
 * create an object with its collider, Body adds a rigid body to it, and Steps ticks the world.
 * Callbacks that reach a ContactLog during those ticks all go through Add, and tests read them
 * back with Count and Kinds.
 */
#include "tests/physics/physics_fixture.h"

#include "engine/core/codecs.h"
#include "engine/core/transform.h"

namespace tiptoe::testing {

TIPTOE_DEFINE_COMPONENT(ContactLog) {}
TIPTOE_DEFINE_COMPONENT(Driver) { t.Field("velocity", &Driver::velocity); }

int ContactLog::Count(std::string_view kind, std::string_view other) const {
  int n = 0;
  // An empty `other` matches whatever was touched, so Count("TriggerEnter") counts that kind
  // across all objects.
  for (const Record& r : records)
    if (r.kind == kind && (other.empty() || r.other == other)) ++n;
  return n;
}

std::vector<std::string> ContactLog::Kinds() const {
  std::vector<std::string> out;
  for (const Record& r : records) out.push_back(r.kind);
  return out;
}

void ContactLog::OnCollisionEnter(const Collision& c) { Add("CollisionEnter", c.collider, &c); }
void ContactLog::OnCollisionExit(const Collision& c) { Add("CollisionExit", c.collider, &c); }

// Names are copied as strings, so a record stays readable after its objects are gone. The record
// is stored before `then` runs, and the hook gets the local copy, which stays valid even if the
// hook makes `records` grow.
void ContactLog::Add(const char* kind, Collider* c, const Collision* collision) {
  Record r{kind, c->gameObject()->name(), collision ? collision->gameObject->name() : std::string()};
  records.push_back(r);
  if (then) then(r, c);
}

void Driver::FixedUpdate() {
  if (auto* rb = GetComponent<Rigidbody>()) rb->set_velocity(velocity);
}

int Layer(std::string_view name) {
  int layer = LayerMask::NameToLayer(name);
  EXPECT_GE(layer, 0) << "no layer " << name << " in the project's physics settings";
  return layer;
}

GameObject* PhysicsTest::Box(std::string name, Vector3 position, Vector3 size, bool trigger, std::string_view layer) {
  GameObject* go = world.CreateGameObject(std::move(name));
  if (!layer.empty()) go->set_layer(Layer(layer));
  go->transform()->set_position(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

GameObject* PhysicsTest::Sphere(std::string name, Vector3 position, float radius, bool trigger,
                                std::string_view layer) {
  GameObject* go = world.CreateGameObject(std::move(name));
  if (!layer.empty()) go->set_layer(Layer(layer));
  go->transform()->set_position(position);
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->radius = radius;
  sphere->isTrigger = trigger;
  return go;
}

Rigidbody* PhysicsTest::Body(GameObject* go, bool kinematic, bool gravity) {
  auto* rb = go->AddComponent<Rigidbody>();
  rb->isKinematic = kinematic;
  rb->useGravity = gravity;
  return rb;
}

void PhysicsTest::Steps(int n) {
  // Fixed ticks of 0.02 s make Steps(50) one second of game time.
  for (int i = 0; i < n; ++i) world.Tick(0.02f);
}

}  // namespace tiptoe::testing
