#pragma once
// The end of a level as the player sees it until the full reward screen takes over: how the level
// ended, and the way on (the next level after a win, the same level again after a loss). Sits on the
// screen of the Finished state, so it reads the ending each time that screen opens.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tiptoe {

class Text;

class LevelEndScreen : public Component {
  TIPTOE_COMPONENT(LevelEndScreen, Component)

 public:
  void OnEnable() override;

  // The won level counts as passed and is saved before the next one loads.
  void OnNextClick();
  void OnRetryClick();

  // The headline for an ending of LevelOutcome and the level number.
  static std::string Headline(const std::string& outcome, int level);

  Ref<Text> Result;
  Ref<GameObject> NextButton;
  Ref<GameObject> RetryButton;
  // Shown with RetryButton: passing a lost level for an advert.
  Ref<GameObject> SkipButton;
};

}  // namespace tiptoe
