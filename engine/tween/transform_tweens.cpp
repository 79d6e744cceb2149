/*
 * Builds tweens that drive a transform's position, rotation, scale or jump arc. The public
 * functions at the end choose world or local space, an axis index and the name used in error
 * lines, then hand over to the helpers in the unnamed namespace. Those turn away a null transform,
 * wrap the rest in getter and setter lambdas or in one of the two tweener classes, and pass the
 * result to Start, which launches it with the transform as its target. The tweener classes take
 * the starting pose in Startup and compute each later pose from it in Apply, so Startup has to
 * come first.
 */
#include "engine/tween/transform_tweens.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweener.h"

namespace tiptoe {
namespace {
using detail::TweenerCore;

// Prefers the transform's own world and falls back to the current one; the result is null when
// there is neither. It dereferences t, so callers must have checked it.
TweenManager* ManagerOf(Transform* t) {
  World* world = t->world();
  if (!world) world = World::Current();
  return world ? &world->GetSystem<TweenManager>() : nullptr;
}

// The transform serves twice here: it selects the manager, and it becomes the tween's target. The
// tweens hold it as a raw pointer, so that tie is what ends them once the transform is destroyed.
Tween Start(Transform* t, std::shared_ptr<detail::TweenCore> core, const char* what) {
  return detail::Launch(ManagerOf(t), std::move(core), t, what);
}

Tween NoTransform(const char* what) {
  Log::Error(std::string("tween: ") + what + " ignored: no transform");
  return {};
}

// The transform's pose in the tween's space: world or local.
struct Pose {
  Transform* t;
  bool local;
  Vector3 position() const { return local ? t->localPosition() : t->position(); }
  // The setters are const because they change the transform, not the Pose; the lambdas that
  // capture a Pose by value can only call const members on it.
  void set_position(Vector3 p) const { local ? t->set_localPosition(p) : t->set_position(p); }
  Quaternion rotation() const { return local ? t->localRotation() : t->rotation(); }
  void set_rotation(Quaternion q) const { local ? t->set_localRotation(q) : t->set_rotation(q); }
};

Tween Move(Transform* t, bool local, Vector3 end, float duration, const char* what) {
  if (!t) return NoTransform(what);
  Pose pose{t, local};
  return Start(t,
               detail::MakeValueTweener<Vector3>([pose] { return pose.position(); },
                                                 [pose](Vector3 p) { pose.set_position(p); }, end, duration),
               what);
}

Tween MoveAxis(Transform* t, bool local, int axis, float end, float duration, const char* what) {
  if (!t) return NoTransform(what);
  Pose pose{t, local};
  return Start(t,
               detail::MakeValueTweener<float>([pose, axis] { return pose.position()[axis]; },
                                               [pose, axis](float v) {
                                                 // The transform takes only whole vectors, so the
                                                 // current one is read at this step and one component
                                                 // replaced. Reusing a vector saved at the start
                                                 // would undo what a tween of another axis has
                                                 // written since.
                                                 Vector3 p = pose.position();
                                                 p[axis] = v;
                                                 pose.set_position(p);
                                               },
                                               end, duration),
               what);
}

Tween ScaleAxis(Transform* t, int axis, float end, float duration, const char* what) {
  if (!t) return NoTransform(what);
  return Start(t,
               detail::MakeValueTweener<float>([t, axis] { return t->localScale()[axis]; },
                                               [t, axis](float v) {
                                                 Vector3 s = t->localScale();
                                                 s[axis] = v;
                                                 t->set_localScale(s);
                                               },
                                               end, duration),
               what);
}

class RotateTweener final : public TweenerCore {
  TIPTOE_TWEEN_STATE(RotateTweener)

 public:
  RotateTweener(Pose pose, Vector3 end, RotateMode mode, float duration)
      : TweenerCore(duration), pose_(pose), end_(end), mode_(mode) {}

 protected:
  void Startup() override {
    startRotation_ = pose_.rotation();
    start_ = startRotation_.eulerAngles();
    if (mode_ == RotateMode::Fast || mode_ == RotateMode::FastBeyond360) {
      // The offset must be added before the wrap below. From 350 to 10, DeltaAngle gives 20 and
      // end_ becomes 370, so Apply passes 360 halfway. A relative 270 from 0 is wrapped too and
      // turns -90. The two AxisAdd modes skip this block, as their angles are offsets already.
      if (relative) end_ = start_ + end_;
      if (mode_ == RotateMode::Fast)
        for (int i = 0; i < 3; ++i) end_[i] = start_[i] + Mathf::DeltaAngle(start_[i], end_[i]);
    }
  }
  void Apply(float /*raw*/, float eased) override {
    switch (mode_) {
      case RotateMode::Fast:
      case RotateMode::FastBeyond360:
        pose_.set_rotation(Quaternion::Euler(start_ + (end_ - start_) * eased));
        break;
      case RotateMode::LocalAxisAdd:
        // Multiplying on the right turns about the transform's own axes, on the left (below) about
        // those of the pose's space. Scaling the angles before the conversion keeps full turns:
        // 360 at half progress is 180. Starting from startRotation_ each time means steps add up
        // no error and may run backwards.
        pose_.set_rotation(startRotation_ * Quaternion::Euler(end_ * eased));
        break;
      case RotateMode::WorldAxisAdd:
        pose_.set_rotation(Quaternion::Euler(end_ * eased) * startRotation_);
        break;
    }
  }

 private:
  Pose pose_;
  // Target angles in the Fast modes, the turn to add in the other two.
  Vector3 end_;
  RotateMode mode_;
  Vector3 start_;
  Quaternion startRotation_;
};

class JumpTweener final : public TweenerCore {
  TIPTOE_TWEEN_STATE(JumpTweener)

 public:
  // A non-finite power would put NaN into the position even where the arc is zero, so it becomes
  // 0, a plain move. At least one jump keeps jumps_ - 1 a valid hop index.
  JumpTweener(Pose pose, Vector3 end, float power, int jumps, float duration)
      : TweenerCore(duration),
        pose_(pose),
        end_(end),
        power_(std::isfinite(power) ? power : 0.0f),
        jumps_(jumps < 1 ? 1 : jumps) {}

 protected:
  void Startup() override {
    start_ = pose_.position();
    if (relative) end_ = start_ + end_;
  }
  void Apply(float raw, float eased) override {
    Vector3 p = start_ + (end_ - start_) * eased;
    // With 3 jumps, power 2 and raw 0.25, x is 0.75, so hop is 0, u is 0.75 and the lift is 2 * 4
    // * 0.75 * 0.25 = 1.5.
    const float x = raw * static_cast<float>(jumps_);
    // At raw 1, floor(x) equals jumps_, one past the last hop; the clamp stays in the last hop
    // with u = 1, where the lift is zero again.
    const int hop = std::min(static_cast<int>(std::floor(x)), jumps_ - 1);
    const float u = x - static_cast<float>(hop);
    p.y += power_ * 4.0f * u * (1.0f - u);
    pose_.set_position(p);
  }

 private:
  Pose pose_;
  Vector3 end_;
  float power_;
  int jumps_;
  Vector3 start_;
};

Tween Rotate(Transform* t, bool local, Vector3 end, float duration, RotateMode mode, const char* what) {
  if (!t) return NoTransform(what);
  return Start(t, std::make_shared<RotateTweener>(Pose{t, local}, end, mode, duration), what);
}

Tween Jump(Transform* t, bool local, Vector3 end, float power, int jumps, float duration, const char* what) {
  if (!t) return NoTransform(what);
  return Start(t, std::make_shared<JumpTweener>(Pose{t, local}, end, power, jumps, duration), what);
}
}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration) { return Move(t, false, end, duration, "DOMove"); }
Tween DOMoveX(Transform* t, float end, float duration) { return MoveAxis(t, false, 0, end, duration, "DOMoveX"); }
Tween DOMoveY(Transform* t, float end, float duration) { return MoveAxis(t, false, 1, end, duration, "DOMoveY"); }
Tween DOMoveZ(Transform* t, float end, float duration) { return MoveAxis(t, false, 2, end, duration, "DOMoveZ"); }
Tween DOLocalMove(Transform* t, Vector3 end, float duration) { return Move(t, true, end, duration, "DOLocalMove"); }
Tween DOLocalMoveX(Transform* t, float end, float duration) {
  return MoveAxis(t, true, 0, end, duration, "DOLocalMoveX");
}
Tween DOLocalMoveY(Transform* t, float end, float duration) {
  return MoveAxis(t, true, 1, end, duration, "DOLocalMoveY");
}
Tween DOLocalMoveZ(Transform* t, float end, float duration) {
  return MoveAxis(t, true, 2, end, duration, "DOLocalMoveZ");
}

Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotate(t, false, endEuler, duration, mode, "DORotate");
}
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotate(t, true, endEuler, duration, mode, "DOLocalRotate");
}

// The null check is left to the vector overload.
Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }
Tween DOScale(Transform* t, Vector3 end, float duration) {
  if (!t) return NoTransform("DOScale");
  return Start(t,
               detail::MakeValueTweener<Vector3>([t] { return t->localScale(); },
                                                 [t](Vector3 s) { t->set_localScale(s); }, end, duration),
               "DOScale");
}
Tween DOScaleX(Transform* t, float end, float duration) { return ScaleAxis(t, 0, end, duration, "DOScaleX"); }
Tween DOScaleY(Transform* t, float end, float duration) { return ScaleAxis(t, 1, end, duration, "DOScaleY"); }
Tween DOScaleZ(Transform* t, float end, float duration) { return ScaleAxis(t, 2, end, duration, "DOScaleZ"); }

Tween DOJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
  return Jump(t, false, end, jumpPower, numJumps, duration, "DOJump");
}
Tween DOLocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
  return Jump(t, true, end, jumpPower, numJumps, duration, "DOLocalJump");
}

}  // namespace tiptoe
