/*
 * Keeps small screen elements in step with the game by three routes. The running screen's guide
 * and the gold text react to events, and both subscribe on enable and unsubscribe on disable. The
 * floor and title texts are written once in Start, from the level that is current then. The
 * follower recomputes its place every LateUpdate. Each of them tolerates an unset reference by
 * doing nothing, and the text labels first look for a Text on their own object.
 */
#include "game/screens/hud_labels.h"

#include <string>

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/core/world_events.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/config/string_util.h"
#include "game/play/level_events.h"
#include "game/play/level_flow.h"
#include "game/progress/player_data.h"
#include "game/screens/ui_manager.h"
#include "game/services/sdk_manager.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(GameRunState) {
  t.Field("guide", &GameRunState::guide);
  t.Method("OnGameStateChange", &GameRunState::OnGameStateChange);
}
TIPTOE_DEFINE_COMPONENT(FloorLabel) { t.Field("value", &FloorLabel::value); }
TIPTOE_DEFINE_COMPONENT(LevelTitle) { t.Field("value", &LevelTitle::value); }
TIPTOE_DEFINE_COMPONENT(GoldLabel) {
  t.Field("value", &GoldLabel::value);
  t.Method("UpdateGold", &GoldLabel::UpdateGold);
}
TIPTOE_DEFINE_COMPONENT(HUDUI) {
  t.Field("gameplayObject", &HUDUI::gameplayObject);
  t.Field("posOffset", &HUDUI::posOffset);
}

// --- GameRunState --------------------------------------------------------------------------------
void GameRunState::OnEnable() {
  // Without a guide nothing is subscribed and the flag stays false, so OnDisable has nothing to
  // undo. A guide assigned while this is already enabled gets no events until the next enable.
  if (!guide) return;
  world()->GetSystem<WorldEvents>().Of<GameStateChanged>().Subscribe(this, &GameRunState::Heard);
  subscribed_ = true;
}

void GameRunState::OnDisable() {
  // The same pair that was subscribed, even if the guide was cleared meanwhile.
  if (!subscribed_) return;
  world()->GetSystem<WorldEvents>().Of<GameStateChanged>().Unsubscribe(this, &GameRunState::Heard);
  subscribed_ = false;
}

// Running hides the guide and reports "start"; Start shows it again. Other states leave it as it
// is. The report depends on the guide too, since the early return comes first.
void GameRunState::OnGameStateChange(GameState state) {
  if (!guide) return;
  if (state == GameState::Running) {
    SDKManager::instance().sendGameActEvent("start");
    guide->SetActive(false);
  } else if (state == GameState::Start) {
    guide->SetActive(true);
  }
}

// --- FloorLabel, LevelTitle, GoldLabel -----------------------------------------------------------

void FloorLabel::Awake() {
  // A Text assigned beforehand wins; the lookup only fills an empty reference.
  if (!value) value.reset(GetComponent<Text>());
}

void FloorLabel::Start() {
  if (value) value->set_text(std::to_string(LevelFlow::CurrentLevel()) + " FLOOR");
}

void LevelTitle::Awake() {
  if (!value) value.reset(GetComponent<Text>());
}

void LevelTitle::Start() {
  if (value) value->set_text("Level " + std::to_string(LevelFlow::CurrentLevel()));
}

void GoldLabel::Awake() {
  if (!value) value.reset(GetComponent<Text>());
}

void GoldLabel::OnEnable() {
  UIManager::onGoldChangedHandler.Subscribe(this, &GoldLabel::UpdateGold);
  // Gold may have changed while the label was disabled and unsubscribed, so the text is refreshed
  // at once instead of waiting for the next change.
  UpdateGold();
}

void GoldLabel::OnDisable() { UIManager::onGoldChangedHandler.Unsubscribe(this, &GoldLabel::UpdateGold); }

void GoldLabel::Start() { UpdateGold(); }

void GoldLabel::UpdateGold() {
  if (value) value->set_text(StringUtil::GetGoldString(PlayerData::Instance().GetGold()));
}

// --- HUDUI ---------------------------------------------------------------------------------------

void HUDUI::LateUpdate() { Follow(); }

// Works in LateUpdate so that movement made in the frame's ordinary updates is already included.
// On a false return the element keeps its last position.
bool HUDUI::Follow() {
  if (!gameplayObject) return false;
  Camera* camera = Camera::main(*world());
  if (!camera) return false;
  // Screen canvases are laid out in window pixels, so a screen point is the element's position.
  const Vector3 screen = camera->WorldToScreenPoint(gameplayObject->position() + posOffset);
  // Only x and y are taken from the projection; z is fixed at 0, so the object's distance does not
  // move the element in depth.
  transform()->set_position(Vector3{screen.x, screen.y, 0});
  return true;
}

}  // namespace tiptoe
