#include "game/services/comm_not_destroy.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(Comm_NotDestroy) {
  t.Field("btn_commTip", &Comm_NotDestroy::btn_commTip).Required();
  t.Field("label_commTip", &Comm_NotDestroy::label_commTip).Required();
  t.Field("goTransform", &Comm_NotDestroy::goTransform);
  t.Field("go", &Comm_NotDestroy::go);
  t.Method("showCommTip", static_cast<void (Comm_NotDestroy::*)()>(&Comm_NotDestroy::showCommTip));
  t.Method("hideCommTip", &Comm_NotDestroy::hideCommTip);
}

namespace {
constexpr float kRise = 200;
constexpr float kSeconds = 0.5f;
}  // namespace

void Comm_NotDestroy::Awake() {
  // One overlay per process; a scene that brings a second one keeps the first.
  if (Comm_NotDestroy* first = instance.get(); first && first != this) {
    Log::Error("Comm_NotDestroy: a tip overlay exists already on " + first->gameObject()->name() + "; the one on " +
               gameObject()->name() + " is removed");
    world()->Destroy(this);
    return;
  }
  instance.reset(this);
  world()->DontDestroyOnLoad(gameObject());
  if (GameObject* panel = btn_commTip.get()) {
    img_commTip.reset(panel->GetComponent<Image>());
    if (Image* image = img_commTip.get()) img_commTipColor = image->color();
  }
  if (GameObject* label = label_commTip.get()) {
    text_commTip.reset(label->GetComponent<Text>());
    if (Text* text = text_commTip.get()) text_commTipColor = text->color();
  }
  if (!img_commTip) Log::Error("Comm_NotDestroy: the tip panel has no Image; tips show without a background fade");
  if (!text_commTip) Log::Error("Comm_NotDestroy: the tip label has no Text; tips show without their text");
}

void Comm_NotDestroy::OnDestroy() {
  // The move's completion calls back into this overlay; the panel may outlive it.
  tweener.Kill(false);
  if (instance.get() == this) instance.reset();
}

void Comm_NotDestroy::showCommTip(const std::string& tip, float delayTime, Action _action) {
  action = std::move(_action);
  tipDetail = tip;
  CancelInvoke(kShow);
  Invoke(kShow, delayTime);
}

void Comm_NotDestroy::showCommTip() {
  GameObject* panel = btn_commTip.get();
  if (!panel) return;
  tweener.Kill(false);
  panel->SetActive(true);
  if (!tipDetail.empty() && panel->transform()->childCount() > 0)
    if (Text* label = panel->transform()->GetChild(0)->gameObject()->GetComponent<Text>()) label->set_text(tipDetail);
  panel->transform()->set_localPosition(Vector3(0, 0, 0));
  // The tip must move also while the game is slowed or stopped.
  tempScale = world()->timeScale();
  scaleSaved_ = true;
  world()->set_timeScale(1);
  tweener = DOLocalMoveY(panel->transform(), kRise, kSeconds).SetDelay(kSeconds);
  if (Image* image = img_commTip.get()) {
    DOKill(image);
    image->set_color(img_commTipColor);
    DOFade(image, 0, kSeconds).SetDelay(kSeconds);
  }
  if (Text* text = text_commTip.get()) {
    DOKill(text);
    text->set_color(text_commTipColor);
    DOFade(text, 0, kSeconds).SetDelay(kSeconds);
  }
  tweener.OnComplete([this] { hideCommTip(); });
}

void Comm_NotDestroy::hideCommTip() {
  CancelInvoke(kShow);
  // Only a displayed tip changed the time scale. A hide without one (a pending tip, a scene's
  // button) must not put back the 0 the saved scale starts as, which would stop the game.
  if (scaleSaved_) world()->set_timeScale(tempScale);
  scaleSaved_ = false;
  if (GameObject* panel = btn_commTip.get()) panel->SetActive(false);
  tweener.Kill(false);
  if (!action) return;
  // Taken out first: the continuation may ask for the next tip, whose continuation must stay.
  Action done = std::move(action);
  action = nullptr;
  done();
}

}  // namespace tiptoe
