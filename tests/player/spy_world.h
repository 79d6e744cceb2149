#pragma once
// A small level built in code: a game manager, the scene's joystick, and a spy with its rigid
// body (no gravity, so velocities read back as set), joystick movement and the spy component.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/joystick.h"
#include "game/camera/camera_mgr.h"
#include "game/flow/my_game_manager.h"
#include "game/player/joy_move.h"
#include "game/player/player.h"
#include "game/progress/player_data.h"
#include "game/services/sdk_manager.h"
#include "tests/support/scene_fixture.h"

namespace tiptoe::testing {

class SpyWorld : public SceneFixture {
 protected:
  SpyWorld() {
    // The desktop service stand-ins report what they cannot deliver; keep that out of test output.
    Log::StartCapture();
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    Input::Reset();
    Input::state().SetGamepadConnected(true);
    CameraMgr::s_bReturnFlag = false;
    MyGameManager::skipPrepare = true;  // opens on the start screen, as after the play button
    manager = Make("GameManager")->AddComponent<MyGameManager>();
    joystick = Make("Joystick")->AddComponent<Joystick>();
    joystick->stickDeadZone = 0;
    spy = Make("Spy");
    spy->set_tag("Player");
    body = spy->AddComponent<Rigidbody>();
    body->useGravity = false;
    joy = spy->AddComponent<JoyMove>();
    joy->rig = body;
    avatar = Make("Avatar", spy);
    player = spy->AddComponent<Player>();
    player->DefaultAvatar = avatar;
  }
  ~SpyWorld() override {
    Input::Reset();
    PlayerData::ResetInstanceForTests();
    SDKManager::ResetInstanceForTests();
    Log::StopCapture();
  }

  // Holds the gamepad stick at (x, y) and lets the joystick read it, as the UI pass does.
  void Stick(float x, float y) {
    Input::state().SetGamepadAxis(GamepadAxis::LeftX, x);
    Input::state().SetGamepadAxis(GamepadAxis::LeftY, y);
    joystick->PollDevices(true);
  }
  void Release() { Stick(0, 0); }

  TempDataFolder data;
  MyGameManager* manager = nullptr;
  Joystick* joystick = nullptr;
  GameObject* spy = nullptr;
  GameObject* avatar = nullptr;
  Rigidbody* body = nullptr;
  JoyMove* joy = nullptr;
  Player* player = nullptr;
};

}  // namespace tiptoe::testing
