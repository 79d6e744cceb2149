#pragma once
// Small pieces of the level screens that show progress: the running screen's guide, the floor and
// gold labels, and the element that follows a level object on the screen.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/play/game_state.h"
#include "game/play/level_events.h"
#include "game/states/as_state.h"

namespace tiptoe {

class GameObject;
class Text;

// The running screen: its guide shows while the level is starting and hides once play runs.
class GameRunState : public UIState {
  TIPTOE_COMPONENT(GameRunState, UIState)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnGameStateChange(GameState state);
  void Heard(const GameStateChanged& changed) { OnGameStateChange(changed.state); }

  Ref<GameObject> guide;

 private:
  bool subscribed_ = false;
};

// "<level> FLOOR".
class FloorLabel : public Component {
  TIPTOE_COMPONENT(FloorLabel, Component)

 public:
  void Awake() override;
  void Start() override;

  Ref<Text> value;
};

// "Level <level>": the title of the level being played.
class LevelTitle : public Component {
  TIPTOE_COMPONENT(LevelTitle, Component)

 public:
  void Awake() override;
  void Start() override;

  Ref<Text> value;
};

// The player's gold in its short form, following every change.
class GoldLabel : public Component {
  TIPTOE_COMPONENT(GoldLabel, Component)

 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void UpdateGold();

  Ref<Text> value;
};

// Keeps its screen element over a level object (plus a world offset), as the main camera sees it.
class HUDUI : public Component {
  TIPTOE_COMPONENT(HUDUI, Component)

 public:
  void LateUpdate() override;
  // Places the element now; false when there is no object to follow or no main camera.
  bool Follow();

  Ref<Transform> gameplayObject;
  Vector3 posOffset;
};

}  // namespace tiptoe
