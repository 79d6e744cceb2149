#pragma once
// The floating tip overlay: a short message that rises and fades above every screen, and may run
// a continuation once it has gone. It is created with the lasting services and outlives every
// scene; callers test that it exists before using it.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class Image;
class Text;
class Transform;

class Comm_NotDestroy : public Component {
  TIPTOE_COMPONENT(Comm_NotDestroy, Component)

 public:
  using Action = std::function<void()>;

  static inline Ref<Comm_NotDestroy> instance;

  // The delay every caller of the game passes.
  static constexpr float kTipDelay = 0.5f;

  void Awake() override;
  void OnDestroy() override;

  // Schedules `tip` to show after `delayTime` seconds; `_action` runs when it has gone. A tip that
  // is still pending or showing hands over its text and continuation to the new one.
  void showCommTip(const std::string& tip, float delayTime, Action _action);
  // The delayed step that shows the scheduled tip.
  void showCommTip();
  // Ends the tip and runs its continuation.
  void hideCommTip();

  // Scene data: the tip panel (its first child carries the label) and the label.
  Ref<GameObject> btn_commTip;
  Ref<GameObject> label_commTip;
  Ref<GameObject> goTransform;
  Ref<GameObject> go;

  Ref<Image> img_commTip;
  Color img_commTipColor;
  Ref<Text> text_commTip;
  Color text_commTipColor;
  Action action;
  float tempScale = 0;
  Tween tweener;
  // Empty: the label keeps the text it has.
  std::string tipDetail;

 private:
  static constexpr const char* kShow = "showCommTip";
  bool scaleSaved_ = false;
};

}  // namespace tiptoe
