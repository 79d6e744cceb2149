#pragma once
// A button that trades a rewarded advert for a reward. Its kind decides the reward, prepared once
// on the button's first frame: a later change of the tables or of ad removal shows only after the
// scene reloads. Players who bought ad removal get the reward at once (the hub's rewarded gate).
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"

namespace tiptoe {

class Text;

// The numbers are scene data: they never change.
enum class ADButtonType : int32_t {
  REWARD_GOLD = 0,
  OFFLINE_MULTIPLE = 1,
  LEVEL_MULTIPLE = 2,
  CHANCE = 3,
  LUCK_SKIN = 4,
  SKIP_FLOOR = 5,
  FAIL_SKIP_FLOOR = 6,
};

class ADbutton : public Component {
  TIPTOE_COMPONENT(ADbutton, Component)

 public:
  void Start() override;
  void OnClick();

  ADButtonType type = ADButtonType::REWARD_GOLD;
  // The label written on the first frame, for the kinds that show an amount.
  Ref<Text> value;
  // The button's two looks, for the kinds that may be unavailable (SKIP_FLOOR: a level bringing a
  // new item is not skipped): `available` shows while it can be pressed, `unavailable` (which says
  // why it cannot) while it cannot. Either may be missing.
  Ref<GameObject> available;
  Ref<GameObject> unavailable;
  // The reward, prepared on the first frame; none when it cannot be given.
  std::function<void()> action;

 private:
  void PrepareSkipFloor();
  void ShowAdvertLook();
};

}  // namespace tiptoe

TIPTOE_ENUM_NAMES(tiptoe::ADButtonType, {tiptoe::ADButtonType::REWARD_GOLD, "REWARD_GOLD"},
                  {tiptoe::ADButtonType::OFFLINE_MULTIPLE, "OFFLINE_MULTIPLE"},
                  {tiptoe::ADButtonType::LEVEL_MULTIPLE, "LEVEL_MULTIPLE"}, {tiptoe::ADButtonType::CHANCE, "CHANCE"},
                  {tiptoe::ADButtonType::LUCK_SKIN, "LUCK_SKIN"}, {tiptoe::ADButtonType::SKIP_FLOOR, "SKIP_FLOOR"},
                  {tiptoe::ADButtonType::FAIL_SKIP_FLOOR, "FAIL_SKIP_FLOOR"});
