#pragma once
// A small level built in code for the mechanism tests: a game manager in the running state, the
// spy (tagged body with its rigid body, joystick movement and tuning asset), and helpers for
// tagged bodies, guards and volumes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/transform.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/camera/camera_mgr.h"
#include "game/config/assets/env_config_asset.h"
#include "game/flow/my_game_manager.h"
#include "game/guards/police.h"
#include "game/levels/level_check.h"
#include "game/player/joy_move.h"
#include "game/player/player.h"
#include "game/progress/player_data.h"
#include "game/services/sdk_manager.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {

class MechanismWorld : public SceneFixture {
 protected:
  MechanismWorld() {
    PhysicsSettings::ReloadProject();
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    CameraMgr::s_bReturnFlag = false;
    MyGameManager::skipPrepare = false;
    manager = Make("GameManager")->AddComponent<MyGameManager>();
    spyObject = Make("Spy");
    spyObject->set_tag("Player");
    spyObject->transform()->set_position({0, 0, -50});
    spyBody = spyObject->AddComponent<Rigidbody>();
    spyBody->useGravity = false;
    spyCollider = spyObject->AddComponent<CapsuleCollider>();
    spyCollider->radius = 0.3f;
    spyCollider->height = 1.6f;
    joy = spyObject->AddComponent<JoyMove>();
    joy->rig = spyBody;
    spy = spyObject->AddComponent<Player>();
    spy->DefaultAvatar = Make("Avatar", spyObject);
    env = std::make_shared<EnvConfigAsset>();
    spy->TheEnvConfig = env;
  }
  ~MechanismWorld() override {
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
  }

  // Runs the first frame (every Start) and puts the level in play.
  void Begin() {
    Step();
    manager->SetState(GameState::Running);
  }

  // What the level checker says about a mechanism's wiring.
  std::vector<std::string> Faults(const Component& component) const { return WiringFaults(world, component); }

  // A trigger box at `position`.
  GameObject* Volume(const std::string& name, Vector3 position, Vector3 size = {2, 2, 2}) {
    GameObject* go = Make(name);
    go->transform()->set_position(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return go;
  }
  // A kinematic box body with `tag`, far away until placed.
  GameObject* TaggedBody(const std::string& name, const std::string& tag, Vector3 position = {0, 0, 50},
                         GameObject* parent = nullptr) {
    GameObject* go = Make(name, parent);
    go->set_tag(tag);
    go->transform()->set_position(position);
    go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* body = go->AddComponent<Rigidbody>();
    body->isKinematic = true;
    return go;
  }
  // A guard as levels build it: the root carries Police, the "Police"-tagged body is its child.
  struct Guard {
    Police* police;
    GameObject* body;
  };
  Guard MakeGuard(const std::string& name, Vector3 position = {0, 0, 50}) {
    GameObject* root = Make(name);
    GameObject* body = TaggedBody(name + "Body", "Police", position, root);
    auto* police = root->AddComponent<Police>();
    police->View = body;
    police->Rig = body->GetComponent<Rigidbody>();
    police->ViewModel = Make(name + "Figure", body);
    police->MoveSpeed = -1;     // stands still unless a test moves it
    police->CheckDistance = 0;  // and sees nobody, so that no catch ends the level
    return {police, body};
  }
  void PlaceSpy(Vector3 position) { spyObject->transform()->set_position(position); }
  Collider* ColliderOf(GameObject* go) { return go->GetComponent<Collider>(); }

  TempDataFolder data;
  MyGameManager* manager = nullptr;
  GameObject* spyObject = nullptr;
  Rigidbody* spyBody = nullptr;
  CapsuleCollider* spyCollider = nullptr;
  JoyMove* joy = nullptr;
  Player* spy = nullptr;
  std::shared_ptr<EnvConfigAsset> env;
};

}  // namespace tiptoe::testing
