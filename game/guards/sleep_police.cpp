/*
 * Plays a sleeping guard's single wake-up and turns it into a lost level if the spy can be caught
 * at its end. A body entering the trigger, or a direct call, reaches WakeUp, which builds one
 * tween sequence: turn, jump, then a callback to OnJumpEnd. The spy is tested twice, at waking for
 * the alarm and after the jump for the loss.
 */
#include "game/guards/sleep_police.h"

#include "engine/core/codecs.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "game/flow/my_game_manager.h"
#include "game/player/player.h"

namespace tiptoe {

TIPTOE_DEFINE_COMPONENT(SleepPolice) {
  t.Field("PoliceActionRoot", &SleepPolice::PoliceActionRoot).Required();
  t.Field("SleepEffect", &SleepPolice::SleepEffect);
  t.Field("warning", &SleepPolice::warning);
  t.Field("IsRunning", &SleepPolice::IsRunning);
  t.Method("OnJumpEnd", &SleepPolice::OnJumpEnd);
  t.Method("WakeUp", &SleepPolice::WakeUp);
}

namespace {
bool SpyCatchable() {
  Player* spy = Player::Instance();
  return spy && spy->CanBeCatched();
}
}  // namespace

void SleepPolice::OnTriggerEnter(Collider* /*other*/) { WakeUp(); }

void SleepPolice::WakeUp() {
  if (!IsRunning) return;
  // Cleared before the sequence is built, so a second body entering during the turn or jump cannot
  // restart it.
  IsRunning = false;
  if (SleepEffect) SleepEffect->SetActive(false);
  // Shrunk to nothing first: the mark stays hidden unless the spy is catchable below.
  if (warning) warning->transform()->set_localScale(Vector3{});
  seq.Kill();
  seq = DOTween::Sequence();
  if (Transform* figure = PoliceActionRoot ? PoliceActionRoot->transform() : nullptr) {
    seq.Append(DOLocalRotate(figure, Vector3{0, 90, 0}, kTurnSeconds));
    // The jump ends at the figure's local origin, so an offset it was placed with is gone after
    // waking.
    seq.Append(DOLocalJump(figure, Vector3{}, 2.0f, 1, kJumpSeconds));
  } else {
    // A guard without its figure still takes the time of waking up.
    seq.AppendInterval(kTurnSeconds + kJumpSeconds);
  }
  if (SpyCatchable()) {
    if (warning) seq.Join(DOScale(warning->transform(), Vector3{0.5f, 0.5f, 0.5f}, kJumpSeconds));
    // The figure raises the alarm with the mark; a disguised spy wakes a guard that only stands up.
    if (Animator* pose = PoliceActionRoot ? PoliceActionRoot->GetComponentInChildren<Animator>() : nullptr)
      pose->SetBool("alarm", true);
  }
  // Runs 0.5 + 0.5 = 1 second after waking. The callback holds a bare pointer to this component,
  // which is why OnDestroy kills the sequence.
  seq.AppendCallback([this] { OnJumpEnd(); });
  seq.SetTarget(gameObject());
}

void SleepPolice::OnJumpEnd() {
  // Asked afresh, because a spy may have put on or lost a disguise since the guard woke.
  if (!SpyCatchable()) return;
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager) return;
  // A level already decided (the spy reached the stairs during the wake-up) keeps its result.
  if (manager->gameState == GameState::Finished) return;
  manager->OnGameLose(LossCause::Caught);
}

void SleepPolice::OnDestroy() { seq.Kill(); }

void SleepPolice::CheckWiring(const World& /*world*/, std::vector<std::string>& problems) const {
  bool volume = false;
  // One trigger among the colliders on this very object is enough; those on child objects are not
  // counted.
  for (Collider* collider : gameObject()->GetComponents<Collider>())
    if (collider->isTrigger) volume = true;
  if (!volume) problems.push_back("SleepPolice: no trigger collider on its object, so nothing ever wakes the guard");
  if (!SleepEffect)
    problems.push_back("SleepPolice: SleepEffect is not set, so the guard does not show that it sleeps");
  if (!IsRunning)
    problems.push_back("SleepPolice: IsRunning is false, so the guard is awake from the start and never wakes");
  if (PoliceActionRoot && PoliceActionRoot.get() == gameObject())
    problems.push_back("SleepPolice: PoliceActionRoot is the guard's own object, so its volume jumps with the figure");
}

}  // namespace tiptoe
