#pragma once
// The start screen's strip of fifteen floors: the block of fifteen levels the current one belongs
// to, passed floors filled, the current one blinking, item unlocks and boss floors marked, and a
// pulse running from the first bar to the current one.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"

namespace tiptoe {

class GameObject;
class Image;
class Text;

enum class LevelState : int32_t { LEVEL_PASS = 0, LEVEL_CURRENT = 1, LEVEL_NOCOMPLETE = 2 };

class LevelBar : public Component {
  TIPTOE_COMPONENT(LevelBar, Component)

 public:
  static constexpr float kMarkedHeight = 40;

  void SetState(LevelState levelState, int unlockItem, bool isBoss);

  Ref<GameObject> line;
  Ref<Image> bg;
  Ref<Image> pass;
  Ref<GameObject> itemInfo;
  Ref<GameObject> boss;
  float blinkTime = 1;
};

class LevelInfo : public Component {
  TIPTOE_COMPONENT(LevelInfo, Component)

 public:
  static constexpr int kBars = 15;

  void Start() override;
  // The first floor of the strip that shows `level`.
  static int FirstOfStrip(int level);

  Ref<Text> leftLevel;
  Ref<Text> rightLevel;
  Ref<GameObject> levels;
  float intervalTime = 0.02f;
  float scaleTime = 0.14f;
  float waitTime = 1;
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::LevelState, {tiptoe::LevelState::LEVEL_PASS, "LEVEL_PASS"},
                  {tiptoe::LevelState::LEVEL_CURRENT, "LEVEL_CURRENT"},
                  {tiptoe::LevelState::LEVEL_NOCOMPLETE, "LEVEL_NOCOMPLETE"});
