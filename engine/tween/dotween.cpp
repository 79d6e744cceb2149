/*
 * Creates tweens and sequences and hands them to the current world's TweenManager, which is looked
 * up anew on every call. Value tweens pass from the typed ToValue overloads through MakeTo to
 * Launch, which registers the core and returns a handle. The calls on existing tweens forward
 * straight to the manager. Without a world, creation logs an error, while the other calls quietly
 * return 0 or false.
 */
#include "engine/tween/dotween.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweener.h"

namespace tiptoe {
namespace {
TweenManager* CurrentManager() {
  World* world = World::Current();
  return world ? &world->GetSystem<TweenManager>() : nullptr;
}

template <class T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  // Checked up front, since calling an empty std::function later, in the middle of a step, would
  // throw.
  if (!getter || !setter) {
    Log::Error("tween: DOTween.To needs both a getter and a setter");
    return {};
  }
  return detail::Launch(CurrentManager(),
                        detail::MakeValueTweener<T>(std::move(getter), std::move(setter), end, duration), nullptr,
                        "DOTween.To");
}
}  // namespace

namespace detail {
// The handle holds only a weak pointer, so keeping it does not keep the tween alive.
Tween Launch(TweenManager* manager, std::shared_ptr<TweenCore> core, Object* target, std::string_view what) {
  if (!manager) {
    Log::Error("tween: " + std::string(what) + " ignored: no world is running");
    return {};
  }
  if (target) core->SetTarget(target);
  // Has to be taken before the move below, which leaves `core` empty.
  std::weak_ptr<TweenCore> weak = core;
  manager->Add(std::move(core));
  return Tween(std::move(weak));
}

// These plain overloads let the header's To template reach MakeTo, which is visible in this file
// only.
Tween ToValue(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
  return MakeTo<float>(std::move(g), std::move(s), end, duration);
}
Tween ToValue(std::function<int()> g, std::function<void(int)> s, int end, float duration) {
  return MakeTo<int>(std::move(g), std::move(s), end, duration);
}
Tween ToValue(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
  return MakeTo<Vector2>(std::move(g), std::move(s), end, duration);
}
Tween ToValue(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
  return MakeTo<Vector3>(std::move(g), std::move(s), end, duration);
}
Tween ToValue(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
  return MakeTo<Color>(std::move(g), std::move(s), end, duration);
}
}  // namespace detail

namespace DOTween {

// The return type is qualified because inside this namespace Sequence names the function itself.
tiptoe::Sequence Sequence() {
  TweenManager* manager = CurrentManager();
  if (!manager) {
    Log::Error("tween: DOTween.Sequence ignored: no world is running");
    return {};
  }
  auto core = std::make_shared<detail::SequenceCore>();
  std::weak_ptr<detail::TweenCore> weak = core;
  manager->Add(std::move(core));
  return tiptoe::Sequence(std::move(weak));
}

int Kill(const Object* target, bool complete) {
  TweenManager* m = CurrentManager();
  return m ? m->Kill(target, complete) : 0;
}
int Pause(const Object* target) {
  TweenManager* m = CurrentManager();
  return m ? m->Pause(target) : 0;
}
int Play(const Object* target) {
  TweenManager* m = CurrentManager();
  return m ? m->Play(target) : 0;
}
int Restart(const Object* target) {
  TweenManager* m = CurrentManager();
  return m ? m->Restart(target) : 0;
}
int Complete(const Object* target) {
  TweenManager* m = CurrentManager();
  return m ? m->Complete(target) : 0;
}
int KillAll(bool complete) {
  TweenManager* m = CurrentManager();
  return m ? m->KillAll(complete) : 0;
}
bool IsTweening(const Object* target) {
  TweenManager* m = CurrentManager();
  // The null test comes first, so no world means false.
  return m && m->IsTweening(target);
}
int TotalActiveTweens() {
  TweenManager* m = CurrentManager();
  return m ? m->ActiveCount() : 0;
}

}  // namespace DOTween
}  // namespace tiptoe
