#pragma once
// The tweening library's front door: sequences, tweens of any value through a getter and a
// setter, and calls on every tween of a target. Everything works on the current world's tween
// manager (World::Current()); with no world running, the calls do nothing and the handles they
// return are empty.
//
// Values: float, int, Vector2, Vector3 and Color. The getter is read once, when the tween starts
// (see tween.h); the setter is called at every step. Int tweens step through the nearest whole
// numbers (halves away from zero), so a 0 -> 10 tween passes 5 at half its (eased) way.
//
// Tweens made here have no target: give them one with SetTarget(object) to let them die with it
// and to reach them with DOTween::Kill(object).
#include <functional>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace tiptoe {

class Object;

namespace detail {
Tween ToValue(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween ToValue(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
Tween ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
}  // namespace detail

namespace DOTween {

// An empty sequence, playing from the next tween step (build it before then).
tiptoe::Sequence Sequence();

// A tween of whatever `getter` reads, to `end`, over `duration` seconds. The value type is the
// getter's: To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.0f).
template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
Tween To(Getter getter, Setter setter, std::type_identity_t<T> end, float duration) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>,
                "DOTween::To tweens float, int, Vector2, Vector3 or Color values");
  return detail::ToValue(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end,
                         duration);
}

// Calls on the tweens tied to `target` (tweens inside sequences are left to their sequence);
// each returns how many tweens it reached.
int Kill(const Object* target, bool complete = false);
int Pause(const Object* target);
int Play(const Object* target);
int Restart(const Object* target);
int Complete(const Object* target);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);
int TotalActiveTweens();

}  // namespace DOTween

// The usual short form of DOTween::Kill for an object: DOKill(transform()).
inline int DOKill(const Object* target, bool complete = false) { return DOTween::Kill(target, complete); }

}  // namespace tiptoe
