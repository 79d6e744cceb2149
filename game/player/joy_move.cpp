#include "game/player/joy_move.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/joystick.h"
#include "game/camera/camera_mgr.h"
#include "game/flow/my_game_manager.h"
#include "game/player/player.h"
#include "game/progress/player_data.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(JoyMove) {
  t.Field("rig", &JoyMove::rig).Required();
  t.Field("runSpeed", &JoyMove::runSpeed).Min(0);
  t.Field("speedFactor", &JoyMove::speedFactor).Min(0);
  t.Field("running", &JoyMove::running);
  t.Method("OnMoveStart", &JoyMove::OnMoveStart);
  t.Method("OnMoveEnd", &JoyMove::OnMoveEnd);
}

namespace {
// Below this on both axes the stick counts as at rest.
constexpr float kStickRest = 0.001f;
}  // namespace

void JoyMove::Start() {
  joystick_.reset(Joystick::Instance());
  if (!joystick_) return;
  joystick_->onMoveStart.Subscribe(this, &JoyMove::OnMoveStart);
  joystick_->onMoveEnd.Subscribe(this, &JoyMove::OnMoveEnd);
}

void JoyMove::OnDestroy() {
  // The joystick may outlive the spy (it sits on the screen canvas): leave no pair behind.
  if (!joystick_) return;
  joystick_->onMoveStart.Unsubscribe(this, &JoyMove::OnMoveStart);
  joystick_->onMoveEnd.Unsubscribe(this, &JoyMove::OnMoveEnd);
}

Vector3 JoyMove::WindVelocity() const {
  Player* player = Player::Instance();
  return player ? player->VelocityByWind() : Vector3{};
}

bool JoyMove::LevelInPlay() const {
  const MyGameManager* manager = MyGameManager::Instance();
  return !manager || manager->gameState == GameState::Running;
}

void JoyMove::OnMoveStart() {
  MyGameManager* manager = MyGameManager::Instance();
  // Only the start screen waits for the first move. On the title screen, on the end-of-level
  // screen or under an advert over it, a press must not put a decided level back into play.
  if (manager && manager->gameState == GameState::Start) {
    manager->SetState(GameState::Running);
    if (CameraMgr* camera = CameraMgr::Instance()) camera->DoStartPlayAnim();
  }
  tiptoe::PlayerData* record = manager && manager->PlayerData ? manager->PlayerData : &PlayerData::Instance();
  speedFactor = 1.0f + record->GetSkillBonus(SkillType::SPEED_BONUS);
  UpdateVelocityValue = WindVelocity();
  UpdateVelocity = true;
}

void JoyMove::OnMoveEnd() {
  // Leaves only the wind. Without this the body would carry on with its last steered velocity,
  // since Update prepares nothing while the stick rests.
  UpdateVelocityValue = WindVelocity();
  UpdateVelocity = true;
}

void JoyMove::ChagneVelocity(Vector3 v, bool updateImm) {
  UpdateVelocityValue = v;
  // The value also waits for the next physics step, even when the body gets it at once; steering
  // in Update may replace it before then.
  UpdateVelocity = true;
  if (updateImm && rig) rig->set_velocity(v);
}

void JoyMove::Update() {
  if (!running || !joystick_) return;
  const float h = joystick_->Horizontal();
  const float v = joystick_->Vertical();
  if (std::fabs(h) <= kStickRest && std::fabs(v) <= kStickRest) return;
  const float vertical = rig ? rig->velocity().y : 0.0f;
  if (!LevelInPlay()) {
    // Before play starts and once the level is decided the stick holds the spy where it stands:
    // it must not walk onto the stairs from the title screen or off the end-of-level screen.
    UpdateVelocityValue = Vector3{0, vertical, 0} + WindVelocity();
    UpdateVelocity = true;
    return;
  }
  if (!BulletInFlight) {
    const Quaternion facing = Quaternion::LookRotation(Vector3{h, 0, v});
    transform()->set_rotation(Quaternion::SlerpUnclamped(transform()->rotation(), facing, 0.5f));
  }
  const float speed = runSpeed * speedFactor;
  UpdateVelocityValue = Vector3{h * speed, vertical, v * speed} + WindVelocity();
  UpdateVelocity = true;
}

void JoyMove::FixedUpdate() {
  if (!rig) return;
  if (UpdateVelocity) {
    rig->set_velocity(UpdateVelocityValue);
    // Cleared so that a prepared velocity is applied once, even if several physics steps run
    // before the next frame.
    UpdateVelocity = false;
  } else {
    rig->set_velocity(rig->velocity() + WindVelocity());
  }
}

}  // namespace tiptoe
