#pragma once
// Small scenes for the physics tests: boxes, spheres and bodies built in code, and a component that
// writes down every contact callback it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace tiptoe::testing {

class ContactLog : public Component {
  TIPTOE_COMPONENT(ContactLog, Component)

 public:
  struct Record {
    std::string kind;
    std::string other;      // the other collider's object
    std::string otherBody;  // collisions: the other body's object (or collider's object)
  };
  std::vector<Record> records;
  // Runs after a record is written, with it.
  std::function<void(const Record&, Collider*)> then;

  int Count(std::string_view kind, std::string_view other = {}) const;
  std::vector<std::string> Kinds() const;

  void OnTriggerEnter(Collider* c) override { Add("TriggerEnter", c, nullptr); }
  void OnTriggerStay(Collider* c) override { Add("TriggerStay", c, nullptr); }
  void OnTriggerExit(Collider* c) override { Add("TriggerExit", c, nullptr); }
  void OnCollisionEnter(const Collision& c) override;
  void OnCollisionExit(const Collision& c) override;

 private:
  void Add(const char* kind, Collider* c, const Collision* collision);
};

// Sets a rigid body's velocity at every physics step.
class Driver : public Component {
  TIPTOE_COMPONENT(Driver, Component)

 public:
  Vector3 velocity;
  void FixedUpdate() override;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { PhysicsSettings::ReloadProject(); }

  GameObject* Box(std::string name, Vector3 position, Vector3 size, bool trigger = false, std::string_view layer = {});
  GameObject* Sphere(std::string name, Vector3 position, float radius, bool trigger = false,
                     std::string_view layer = {});
  Rigidbody* Body(GameObject* go, bool kinematic = false, bool gravity = false);
  void Steps(int n);

  World world;
};

int Layer(std::string_view name);

}  // namespace tiptoe::testing
