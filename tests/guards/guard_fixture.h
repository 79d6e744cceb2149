#pragma once
// A small level built in code: a game manager in Running, a spy, and guards made the way the
// guard prefab makes them (root with Police; View body with a ForwardPos ahead of it).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/config/assets/env_config_asset.h"
#include "game/flow/my_game_manager.h"
#include "game/guards/police.h"
#include "game/player/player.h"
#include "game/progress/player_data.h"
#include "game/services/sdk_manager.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {

class GuardWorld : public SceneFixture {
 protected:
  void SetUp() override {
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    manager = Make("GameManager")->AddComponent<MyGameManager>();
    GameObject* spyObject = Make("Spy");
    spyObject->set_tag("Player");
    spy = spyObject->AddComponent<Player>();
    env = std::make_shared<EnvConfigAsset>();
    env->config.PoliceCatchLoseDelay = 0.5f;
    spy->TheEnvConfig = env;
    PlaceSpy({0, 0, -50});  // far behind everyone until a test places it
    MyGameManager::skipPrepare = false;
    Step();  // the manager's first frame opens the level in Prepare
  }
  void TearDown() override {
    MyGameManager::skipPrepare = false;
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
  }

  // Starts the level: the first frame runs in Running.
  void Run() { manager->gameState = GameState::Running; }

  // A guard standing at `at`, looking along +z. The View is a body at the guard's eye height.
  Police* MakeGuard(Vector3 at, const std::vector<Vector3>& path = {}, bool physic = false) {
    GameObject* root = Make("Guard");
    GameObject* view = Make("View", root);
    view->set_tag("Police");
    view->transform()->set_position(at);
    GameObject* ahead = Make("ForwardPos", view);
    ahead->transform()->set_localPosition({0, 0, 1});
    GameObject* model = Make("ViewModel", view);
    GameObject* indicator = Make("Indicator", view);
    auto* police = root->AddComponent<Police>();
    police->View = view;
    police->ViewModel = model;
    police->ForwardPos = ahead->transform();
    police->Indicator = indicator;
    police->warning = Make("warning", view);
    police->EffectDizziness = Make("EffectDizziness", view);
    police->EffectShock = Make("EffectShock", view);
    police->EffectDizziness->SetActive(false);
    police->EffectShock->SetActive(false);
    for (size_t i = 0; i < path.size(); ++i) {
      GameObject* point = Make("Point" + std::to_string(i));
      point->transform()->set_position(path[i]);
      police->Path.push_back(point->transform());
    }
    if (physic) {
      auto* rig = view->AddComponent<Rigidbody>();
      rig->useGravity = false;
      police->Rig = rig;
      police->MoveSystem = ActionSystem::Physic;
    }
    return police;
  }

  // A box collider (a wall, a trigger volume ...). Defined apart: the collider header cannot share
  // a file with the mesh header.
  GameObject* MakeBox(const std::string& name, Vector3 at, Vector3 size, bool trigger = false);

  void PlaceSpy(Vector3 at) { spy->transform()->set_position(at); }
  static Vector3 BodyOf(const Police& police) { return police.View->transform()->position(); }

  TempDataFolder data;
  MyGameManager* manager = nullptr;
  Player* spy = nullptr;
  std::shared_ptr<EnvConfigAsset> env;
};

}  // namespace tiptoe::testing
